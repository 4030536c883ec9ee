#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/ui/headless.h"
#include "platform/ui/layout.h"

namespace {

using namespace platform::ui;

// A screen built from the sample files, the way screens use panels: show, fill, bind, answer.
TEST(Headless, ADialogFromDataIsFilledAnsweredAndClosed) {
    headless_ui ui;
    view& dialog = ui.templates.instantiate("sample_dialog", ui.canvas());
    EXPECT_FALSE(ui.is_shown("sample_dialog/Image/yesbt"));
    dialog.show();
    dialog.at("Image/Text").set_text("<color=#aa0000>准奏</color>？");
    int yes = 0;
    dialog.at("Image/yesbt").button()->bind_click([&] {
        ++yes;
        dialog.hide();
    });
    EXPECT_EQ(ui.text_of("sample_dialog/Image/Text"), "<color=#aa0000>准奏</color>？");
    EXPECT_EQ(ui.tap("sample_dialog/Image/yesbt"), &dialog.at("Image/yesbt"));
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(dialog.shown());
    EXPECT_THROW(ui.click("sample_dialog/Image/yesbt"), game_error);
    EXPECT_THROW(ui.text_of("sample_dialog/Image/nothing"), game_error);

    // The fade of the panel plays from data and ends on its own.
    std::string ended;
    dialog.show();
    dialog.at("fade").animation_player()->bind_end([&](const std::string& s) { ended = s; });
    dialog.at("fade").animation_player()->play("mask");
    ui.advance_seconds(0.5);
    EXPECT_EQ(ended, "mask");
    EXPECT_FLOAT_EQ(dialog.at("fade").alpha, 0.0f);
}

TEST(Headless, TypingIntoAnInputAndMovingASlider) {
    headless_ui ui;
    ui.templates.instantiate("sample_form", ui.canvas());
    ui.type_into("sample_form/input0/InputField", "诸葛亮");
    EXPECT_EQ(ui.text_of("sample_form/input0/InputField"), "诸葛");  // the sample limits to 2 characters
    EXPECT_EQ(ui.text_of("sample_form/input0/InputField/Text"), "诸葛");
    EXPECT_FALSE(ui.is_shown("sample_form/input0/InputField/Placeholder"));
    float hue = -1;
    ui.find("sample_form/Slider").slider()->bind_changed([&](float v) { hue = v; });
    ui.move_slider("sample_form/Slider", 90);
    EXPECT_FLOAT_EQ(hue, 90.0f);
    EXPECT_FLOAT_EQ(ui.find("sample_form/Slider/Handle").rect.anchor_min.x, 0.25f);
}

TEST(Headless, AListFromDataGrowsWithItsEntriesAndScrolls) {
    headless_ui ui;
    view& list = ui.templates.instantiate("sample_list", ui.canvas());
    view& content = list.at("content");
    for (int i = 0; i < 12; ++i) {
        view& row = ui.templates.instantiate("sample_button", content);
        row.set_name("bt" + std::to_string(i));
    }
    // A fitter as screens write them: keep the content as tall as its list, every frame.
    struct fit_height : view_component {
        void update(view& v, double) override { v.set_height(v.layout_group()->preferred_height()); }
    };
    content.add_component<fit_height>();
    ui.step_frames(1);
    EXPECT_FLOAT_EQ(content.height(), 10 + 12 * 48 + 11 * 4 + 10);
    EXPECT_FLOAT_EQ(ui.find("sample_list/content/bt1").width(), 580.0f);  // expanded to the list's width
    ui.scroll_to("sample_list", {0, 0});
    EXPECT_FLOAT_EQ(list.scroll_view()->vertical_position(), 0.0f);
    EXPECT_FLOAT_EQ(content.position().y, content.height() - 400);
    // The last row is now in view and takes a tap; the first is scrolled out and clipped.
    int last = 0;
    ui.find("sample_list/content/bt11").button()->bind_click([&] { ++last; });
    ui.step_frames(1);
    EXPECT_NE(ui.tap("sample_list/content/bt11"), nullptr);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(ui.tap("sample_list/content/bt0"), nullptr);
}

}  // namespace

namespace {

using namespace platform::ui;

// A component that runs a few frames, then takes itself off its view.
struct countdown : view_component {
    int& starts;
    int& updates;
    countdown(int& s, int& u) : starts(s), updates(u) {}
    void start(view&) override { ++starts; }
    void update(view& v, double) override {
        if (++updates == 3) v.remove_component<countdown>();
    }
};

TEST(Headless, ComponentsStartOnceRunWhileShownAndMayRemoveThemselves) {
    headless_ui ui;
    view& v = ui.canvas().add_child("live");
    int starts = 0;
    int updates = 0;
    v.add_component<countdown>(starts, updates);
    v.hide();
    ui.step_frames(5);
    EXPECT_EQ(updates, 0);
    v.show();
    ui.step_frames(10);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(v.component<countdown>(), nullptr);
}

}  // namespace

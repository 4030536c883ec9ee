// The editor's back key closes the panel on top and quits from the form, asking first when work is unsaved; Save
// says on screen what it did; an unreadable cast says so at the start.
#include <gtest/gtest.h>

#include "editor_stage.h"

namespace {

struct back_key {
    editor_stage& s;
    int quits = 0;
    void press() {
        addp::onbackkey([this] { ++quits; });
        s.ui.step_frames(1);
    }
    bool shown(const char* panel) { return s.ui.is_shown(editor_stage::at(panel)); }
};

TEST(editor_back_key, closes_the_panel_on_top_first_then_quits_asking_only_when_work_is_unsaved) {
    editor_stage s;
    s.cast(3);
    s.start();
    back_key b{s};
    s.click("bt1");  // the feelings list
    EXPECT_EQ(s.text("list/savebt/Text"), addp::af.at("addp_writefeel"));
    s.type("list/rect/content/bt3/InputField", "55");
    s.click("jobbt");  // the office map, over it
    s.click("face/bt1");  // the face panel, under both
    b.press();
    EXPECT_FALSE(b.shown("jobmap"));
    EXPECT_TRUE(b.shown("list"));
    b.press();
    EXPECT_FALSE(b.shown("list"));
    EXPECT_EQ(dns::person_at(1).loyalty.find(3), nullptr) << "a list closed by the back key writes nothing";
    EXPECT_TRUE(b.shown("creatface"));
    b.press();
    EXPECT_FALSE(b.shown("creatface"));
    EXPECT_EQ(b.quits, 0);
    s.click("bt5");  // a picker's list only closes
    EXPECT_EQ(s.text("list/savebt/Text"), addp::af.at("addp_close"));
    b.press();
    b.press();
    EXPECT_EQ(b.quits, 1) << "nothing unsaved: at once";

    for (const char* edit : {"form", "record"}) {
        SCOPED_TRACE(edit);
        if (std::string(edit) == "form")
            s.type("text3/InputField", "61");
        else
            s.click("bt0");  // a random name, in the record at once
        const int before = b.quits;
        b.press();
        ASSERT_TRUE(b.shown("ask"));
        EXPECT_EQ(s.text("ask/Text"), addp::af.at("addp_askquit"));
        b.press();  // the question is on top: no
        EXPECT_FALSE(b.shown("ask"));
        b.press();
        s.click("ask/yesbt");
        EXPECT_EQ(b.quits, before + 1);
        s.click("savebt");
        b.press();
        EXPECT_EQ(b.quits, before + 2) << "saved: nothing to ask";
    }
}

// Closing the window is no back key: whatever panel is open, it quits at once or, with work unsaved, asks.
TEST(editor_close, quits_from_any_panel_asking_only_when_work_is_unsaved) {
    editor_stage s;
    s.cast(3);
    s.start();
    int quits = 0;
    auto close = [&] {
        addp::onclose([&] { ++quits; });
        s.ui.step_frames(1);
    };
    s.click("jobbt");  // the office map open
    close();
    EXPECT_EQ(quits, 1);
    s.type("text3/InputField", "61");
    s.click("bt1");  // the feelings list open over the unsaved form
    close();
    ASSERT_TRUE(s.ui.is_shown(editor_stage::at("ask")));
    EXPECT_EQ(s.text("ask/Text"), addp::af.at("addp_askquit"));
    EXPECT_EQ(quits, 1);
    s.click("ask/yesbt");
    EXPECT_EQ(quits, 2);
}

TEST(editor_save, says_on_screen_that_it_saved_or_why_not) {
    struct row {
        const char* path;
        std::string value;
        std::string said;
    };
    editor_stage s;
    s.cast(1);
    s.start();
    const std::string typed_name = s.text("text1/InputField");
    const row rows[] = {
        {"text1/InputField", "不是姓", addp::af.at("addp_nonamel") + "不是姓"},
        {"text2/InputField", "不是名", addp::af.at("addp_nonamef") + "不是名"},
        {"text3/InputField", "3x", addp::af.at("addp_age") + addp::af.at("addp_badnumber")},
        {"text6/InputField", "高", addp::af.at("addp_pre") + addp::af.at("addp_badnumber")},
        {"text1/InputField", typed_name, addp::af.at("addp_saved")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.value);
        const std::string files_before = s.file("/fperson.txt");
        const std::string shown = s.text(r.path);
        s.type(r.path, r.value);
        s.click("savebt");
        EXPECT_EQ(s.text("msg"), r.said);
        if (r.said != addp::af.at("addp_saved")) {
            EXPECT_EQ(s.file("/fperson.txt"), files_before);
            s.type(r.path, shown);
        }
    }
}

TEST(editor_save, a_cast_that_cannot_be_read_says_so_at_the_start_and_at_every_save) {
    editor_stage s;
    s.files->write_text("/fperson.txt", "not a cast");
    s.start();
    ASSERT_TRUE(s.ui.is_shown(editor_stage::at("ask")));
    EXPECT_EQ(s.text("ask/Text"), addp::af.at("addp_castunread"));
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("ask/nobt")));
    s.click("ask/yesbt");
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("ask")));
    EXPECT_EQ(s.text("msg"), addp::af.at("addp_notwritable"));
    s.click("addp0");  // a new person, so that Save has a form
    s.type("text1/InputField", s.text("text1/InputField"));
    s.ui.find(editor_stage::at("msg")).set_text("");
    s.click("savebt");
    EXPECT_EQ(s.text("msg"), addp::af.at("addp_notwritable"));
    EXPECT_EQ(s.file("/fperson.txt"), "not a cast");
}

}  // namespace

/*
 * Opens the game's message panels through root, clicks them in a staged scene and compares the
 * calls that come back under registered names with the ones asked for. A table of eight panels
 * feeds the checks they share, while further tests take up reopening, emptied content, tip paging
 * and skip mode, whose waits run on the stage's simulated clock. The sound and click-helper tests
 * work without a scene and read a recording audio device instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "faces/face_camera.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/text_layout.h"
#include "shell/dialog_variants.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "world/dns.h"

namespace {

// Every call that reached one of the test's names, in order, with its argument.
struct answers {
    std::vector<std::pair<std::string, root::callarg>> got;
    // Each handler keeps this object's address, so an instance must stay where it was built for as
    // long as its names are registered.
    explicit answers(std::initializer_list<const char*> names) : names_(names) {
        for (const char* n : names_)
            root::register_call(n, [this, n](const root::callarg& a) { got.emplace_back(n, a); });
    }
    // The handlers write into got, so they have to be gone before it is; a later call by one of
    // these names would otherwise reach a destroyed vector.
    ~answers() {
        for (const char* n : names_) root::unregister_call(n);
    }
    // Counts since got was last cleared, not since the last click, so a test that opens several
    // panels sees the number add up.
    int count(const std::string& name) const {
        int c = 0;
        for (auto& g : got) c += g.first == name;
        return c;
    }

private:
    // Holds the pointers only, so the names must outlive the object; string literals do.
    std::vector<const char*> names_;
};

class Dialogs : public ::testing::Test {
protected:
    world_builder w;
    scene_stage s;
    // Declared last and therefore destroyed first: the names are unregistered while the scene and
    // the world still exist.
    answers a{"t_yes", "t_no", "t_first", "t_next"};
};

// One row per panel: how it is opened with yes "t_yes" (argument 5 where it takes one), and the path of its yes.
struct opening {
    // Path below this1, also used to label failures.
    const char* panel;
    std::function<void()> open;
    // The view to click, again below this1; for the tip this is the whole panel, which has no
    // separate button.
    const char* yes;
    // When false the call must arrive with an empty argument (monostate), not with a zero or a
    // leftover value.
    bool passes_argument;
    bool asks;              // plays "ask" when opened
    const char* label_key;  // the yes button's label (the tip has none)
};

// The lambdas run after this function has returned, so those that need the segments capture them
// by value.
std::vector<opening> openings() {
    const textsegments text{"一段文字"};
    return {
        {"enter", [] { root::showenter("消息", "t_yes", 5); }, "enter/Image/bt", true, true, "enterbt"},
        {"yesorno", [] { root::showask("问", "t_yes", 5, "t_no", {}); }, "yesorno/Image/yesbt", true, false, "yesbt"},
        {"yesornowithrect", [] { root::showaskwithrect("问", "t_yes", 5, "t_no", {}); }, "yesornowithrect/Image/yesbt",
         true, false, "yesbt"},
        {"yesornowithbt", [text] { root::showaskwithbt(text, "t_yes", 5, "t_no", {}); }, "yesornowithbt/Image/yesbt",
         true, true, "yesbt"},
        {"enterwithbt", [text] { root::showenterwithbt(text, "t_yes", 5); }, "enterwithbt/Image/enterbt", true, true, "enterbt"},
        {"enterwithrect", [] { root::showenterwithrect("长文", "t_yes"); }, "enterwithrect/Image/enterbt", false, false, "enterbt"},
        {"yesornowithchild", [text] { root::showaskwithchild(text, 1, "t_yes", 5, "t_no", {}); },
         "yesornowithchild/Image/yesbt", true, true, "yesbt"},
        {"helps", [] { root::showtip("提示", "t_yes"); }, "helps", false, false, nullptr},
    };
}

// Checks the whole path of an answer for each row: panel open, click sound, panel hidden, one call
// with the right argument.
TEST_F(Dialogs, AnAnswerPlaysTheClickHidesThePanelAndSendsItsCallOnce) {
    for (const auto& o : openings()) {
        SCOPED_TRACE(o.panel);
        // One recorder serves all rows, so it is emptied to let each row expect exactly one call.
        a.got.clear();
        o.open();
        ASSERT_TRUE(s.shown(o.panel));
        // The play count runs on through the rows, so the click is measured as a difference from
        // here.
        const int clicks = s.audio.plays("se1");
        s.click(o.yes);
        EXPECT_FALSE(s.shown(o.panel));
        EXPECT_EQ(s.audio.plays("se1"), clicks + 1);
        EXPECT_EQ(s.audio.clip("se1"), "se/bt");
        // An assertion that stops the test, because the lines after it index got[0].
        ASSERT_EQ(a.got.size(), 1u);
        EXPECT_EQ(a.got[0].first, "t_yes");
        if (o.passes_argument)
            EXPECT_EQ(std::get<int>(a.got[0].second), 5);
        else
            EXPECT_TRUE(std::holds_alternative<std::monostate>(a.got[0].second));
    }
}

TEST_F(Dialogs, ButtonsCarryTheirLabelsAndTheAskSoundPlaysWhereThePanelWantsIt) {
    for (const auto& o : openings()) {
        SCOPED_TRACE(o.panel);
        // The question sound uses channel "se" and the click "se1", so the answer that ends each
        // row does not disturb this count.
        const int before = s.audio.plays("se");
        o.open();
        EXPECT_EQ(s.audio.plays("se"), before + (o.asks ? 1 : 0));
        // The clip is compared only for panels that ask; for the others the channel may still hold
        // the clip of an earlier row.
        if (o.asks) {
            EXPECT_EQ(s.audio.clip("se"), "se/ask");
        }
        if (o.label_key) {
            EXPECT_EQ(s.ui.text_of(s.in_this1(std::string(o.yes) + "/Text")), dns::af.at(o.label_key));
        }
        // Answers the panel so that it is closed before the next row opens its own.
        s.click(o.yes);
    }
}

TEST_F(Dialogs, TouchesReachTheButtonsThroughTheArtAndTheTipAnywhere) {
    for (const auto& o : openings()) {
        SCOPED_TRACE(o.panel);
        a.got.clear();
        o.open();
        // The returned address tells which view took the touch. It must be the button itself, not
        // a picture or label lying over it.
        EXPECT_EQ(s.ui.tap(s.in_this1(o.yes)), &s.panel(o.yes));
        EXPECT_EQ(a.count("t_yes"), 1);
    }
    root::showtip("提示", "t_yes");
    EXPECT_EQ(s.ui.tap(s.in_this1("helps/Image/Text")), &s.panel("helps"));  // the frame and its text pass it on
    root::showask("问", "t_yes", {}, "", {});
    EXPECT_EQ(s.ui.tap(s.in_this1("yesorno/Image/Text")), nullptr);  // a question's backdrop takes the touch
}

TEST_F(Dialogs, NoSendsItsOwnCallOrOnlyCloses) {
    // The arguments run yes call, yes argument, no call, no argument. A string is passed here to
    // show that the no side carries its own value and type.
    root::showask("问", "t_yes", {}, "t_no", std::string("why"));
    EXPECT_EQ(s.ui.text_of(s.in_this1("yesorno/Image/nobt/Text")), dns::af.at("nobt"));
    s.click("yesorno/Image/nobt");
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0].first, "t_no");
    EXPECT_EQ(std::get<std::string>(a.got[0].second), "why");

    a.got.clear();
    const textsegments text{"婴孩"};
    for (auto open : std::vector<std::function<void()>>{
             [] { root::showask("问", "t_yes", {}, "", {}); },
             [] { root::showaskwithrect("问", "t_yes", {}, "", {}); },
             [text] { root::showaskwithbt(text, "t_yes", {}, "", {}); },
             [text] { root::showaskwithchild(text, 1, "t_yes", {}, "", {}); },
         }) {
        // All four questions are open together before the first is answered, so each no must close
        // its own panel.
        open();
    }
    for (const char* panel : {"yesorno", "yesornowithrect", "yesornowithbt", "yesornowithchild"}) {
        SCOPED_TRACE(panel);
        s.click(std::string(panel) + "/Image/nobt");
        EXPECT_FALSE(s.shown(panel));
    }
    // With an empty no name nothing is sent, and the yes call must not be sent in its place.
    EXPECT_TRUE(a.got.empty());
}

TEST_F(Dialogs, AReopenedPanelNeverSendsTheFirstOpeningsAnswer) {
    // The first question uses t_first for both answers, so a handler left over from it would be
    // noticed whichever button kept it.
    root::showask("第一问", "t_first", {}, "t_first", {});
    root::showask("第二问", "t_next", {}, "", {});
    EXPECT_EQ(s.ui.text_of(s.in_this1("yesorno/Image/Text")), "第二问");
    s.click("yesorno/Image/yesbt");
    EXPECT_EQ(a.count("t_first"), 0);
    EXPECT_EQ(a.count("t_next"), 1);

    root::showenterwithbt({"第一件事"}, "t_first");
    root::showenterwithbt({"第二件事"}, "t_next");
    s.click("enterwithbt/Image/enterbt");
    EXPECT_EQ(a.count("t_first"), 0);
    // Two in total: one from the question above and one from this panel, since got was not cleared
    // between them.
    EXPECT_EQ(a.count("t_next"), 2);
}

TEST_F(Dialogs, MessagesAreEmptiedAndNameButtonsGoWhenAnswered) {
    person& child = w.add(4, 0);
    root::showenter("消息", "t_yes");
    s.click("enter/Image/bt");
    EXPECT_EQ(s.ui.text_of(s.in_this1("enter/Image/Text")), "");

    root::showaskwithrect("很长的问题", "t_yes", {}, "", {});
    s.click("yesornowithrect/Image/nobt");
    EXPECT_EQ(s.ui.text_of(s.in_this1("yesornowithrect/Image/Text/content")), "");

    root::showaskwithbt({"召见", link_piece(child.id()), "一叙"}, "t_yes", {}, "", {});
    EXPECT_GT(s.panel("yesornowithbt/Image/Text").child_count(), 0u);
    s.click("yesornowithbt/Image/yesbt");
    // The name buttons are counted one frame after the answer, so their removal need not be
    // complete when the click returns.
    s.ui.step_frames(1);
    EXPECT_EQ(s.panel("yesornowithbt/Image/Text").child_count(), 0u);

    root::showaskwithchild({"新生"}, child.id(), "t_yes", {}, "", {});
    // Opening the panel must have queued the child's portrait with the face camera.
    ASSERT_EQ(root::facecamera0.facelist.back(), child.id());
    // Gives the portrait a width of 1, so that the 0 expected below proves the answer emptied it
    // and not that it was never drawn.
    s.panel("yesornowithchild/Image/Image").raw_image()->set_pixels(1, 1, {1, 2, 3, 4});
    s.click("yesornowithchild/Image/nobt");
    s.ui.step_frames(1);
    EXPECT_EQ(s.panel("yesornowithchild/Image/Image").raw_image()->width(), 0);
    EXPECT_EQ(s.panel("yesornowithchild/Image/Text").child_count(), 0u);
    // The face camera is shared by all tests, so the queued portrait is removed before the next
    // one runs.
    root::facecamera0.clear();
}

TEST_F(Dialogs, ALongTextScrollsAndANewOneStartsAtItsTop) {
    // Long enough to overflow the frame, which the height comparison below confirms; without
    // overflow the scroll position would prove nothing.
    std::string text;
    for (int i = 0; i < 800; ++i) text += "账";
    root::showenterwithrect(text, "");
    platform::ui::view& content = s.panel("enterwithrect/Image/Text/content");
    platform::ui::view& frame = s.panel("enterwithrect/Image/Text");
    EXPECT_EQ(content.height(), content.text()->preferred_height());
    EXPECT_GT(content.height(), frame.height());
    // Position 0 is the bottom and 1 the top. Scrolling down first means a position kept from the
    // last opening would show up as 0 after reopening.
    frame.scroll_view()->set_vertical_position(0.0f);
    s.click("enterwithrect/Image/enterbt");  // an empty callback only closes
    EXPECT_FALSE(s.shown("enterwithrect"));
    EXPECT_EQ(content.text_value(), "");
    root::showenterwithrect(text, "");
    EXPECT_FLOAT_EQ(frame.scroll_view()->vertical_position(), 1.0f);
}

TEST_F(Dialogs, AnUnknownCallbackClosesThePanelAndIsOnlyLogged) {
    platform::log_capture log;
    // The name is looked up when the answer is sent, so opening the panel succeeds and the failure
    // appears only in the log after the click.
    root::showenter("消息", "no_such_method");
    s.click("enter/Image/bt");
    EXPECT_FALSE(s.shown("enter"));
    EXPECT_TRUE(log.contains("no_such_method"));
    EXPECT_TRUE(a.got.empty());
}

TEST_F(Dialogs, QuitIsReachedByName) {
    // This name is not one of the recorder's four, so the result is read from the application's
    // count of quit requests.
    root::showask("退出？", "quitgame", {}, "", {});
    s.click("yesorno/Image/yesbt");
    EXPECT_EQ(s.app.quit_requests, 1);
}

TEST_F(Dialogs, TheMaskRestartsOnlyWhileItShows) {
    platform::ui::view& mask = root::canvas2->at("mask");
    // Stopped beforehand, so that a playing animation can only come from showmask; on a hidden
    // mask the call must leave it stopped.
    mask.animation_player()->stop();
    mask.hide();
    root::showmask();
    EXPECT_FALSE(mask.animation_player()->playing());
    mask.show();
    root::showmask();
    EXPECT_TRUE(mask.animation_player()->playing());
    EXPECT_EQ(mask.animation_player()->current_state(), "mask");
}

// --- the tip's pages ---

class Tips : public Dialogs {
protected:
    // A text of n lines of full-width characters at the tip label's width.
    std::string lines(int n) {
        // A full-width character is taken to be as wide as the font size, and the division rounds
        // down: a label 310 wide at size 30 holds 10 characters, so three lines need 30.
        platform::ui::view& label = s.panel("helps/Image/Text");
        const int per_line = static_cast<int>(label.width() / static_cast<float>(label.text()->font_size()));
        std::string out;
        for (int i = 0; i < n * per_line; ++i) out += (i % 2 ? "国" : "家");
        return out;
    }
    int lines_per_screen() {
        platform::ui::view& label = s.panel("helps/Image/Text");
        const float line = platform::ui::current_text_metrics().line_height({"", label.text()->font_size()});
        // The 40 is what the frame adds to the height of its text. With a screen 640 high and
        // lines of 30, (640 - 40) / 30 gives 20 lines; a fraction is dropped because a cut line
        // does not fit.
        return static_cast<int>(std::floor((root::self->height() - 40.0f) / line));
    }
    std::string shown_text() { return s.ui.text_of(s.in_this1("helps/Image/Text")); }
};

TEST_F(Tips, ATipThatJustFitsIsOnePageAndOneLineMoreIsPaged) {
    // Exactly full: the frame may reach the screen's height but not pass it.
    const std::string fits = lines(lines_per_screen());
    root::showtip(fits, "t_yes");
    EXPECT_EQ(shown_text(), fits);
    EXPECT_FLOAT_EQ(s.panel("helps/Image").height(), s.panel("helps/Image/Text").text()->preferred_height() + 40);
    EXPECT_LE(s.panel("helps/Image").height(), root::self->height());
    s.click("helps");
    EXPECT_EQ(a.count("t_yes"), 1);

    // Every line is already full, so this single character starts a new one and pushes the tip
    // over the limit.
    root::showtip(fits + "多", "t_yes");
    EXPECT_NE(shown_text(), fits + "多");
}

TEST_F(Tips, ALongTipRunsPageAfterPageAndSendsItsCallOnceAtTheEnd) {
    // One line short of three full pages: at 20 lines a page, 59 lines split into 20, 20 and 19.
    const std::string text = lines(lines_per_screen() * 3 - 1);
    root::showtip(text, "t_yes");
    std::string seen;
    int pages = 0;
    // The bound of ten ends the loop even if the tip never closes, so such a failure is reported
    // instead of hanging the run.
    while (s.shown("helps") && pages < 10) {
        const std::string page = shown_text();
        EXPECT_LE(s.panel("helps/Image").height(), root::self->height());
        seen += page;
        ++pages;
        // Checked before each click, so the call may come only from the click that leaves the last
        // page.
        EXPECT_EQ(a.count("t_yes"), 0);
        s.click("helps");
    }
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(seen, text);  // each page starts where the one before ended
    EXPECT_EQ(a.count("t_yes"), 1);
}

TEST_F(Tips, TheTutorialsCueRunsAtTheLastPageOfATipWithoutCallback) {
    dns::flags.set("ontutor", true);
    dns::flags.set("tutor280", true);
    platform::log_capture log;
    // Two lines more than fit, so there are two pages and the first click only turns to the
    // second. The empty callback is the case in which the cue runs.
    root::showtip(lines(lines_per_screen() + 2), "");
    s.click("helps");
    EXPECT_FALSE(dns::flags["tutor29"]);  // a middle page is not the end
    s.click("helps");
    EXPECT_TRUE(dns::flags["tutor29"]);
    EXPECT_TRUE(log.contains("29"));
    // The cue opens a tip of its own in the same panel, so helps is showing again right after the
    // click that ended the first tip.
    EXPECT_EQ(shown_text(), dns::af.at("tutor29"));
    s.click("helps");  // its answer goes on to the tutorial's next step, and the cue does not come again
    EXPECT_FALSE(s.shown("helps"));
}

// --- skip mode ---

TEST_F(Tips, SkipModeClosesATipAfterThreeSecondsWithOnlyItsFirstPage) {
    root::onskip = true;
    // Two full pages, yet one wait closes the tip and sends its call: the second page is never
    // shown in skip mode.
    root::showtip(lines(lines_per_screen() * 2), "t_yes");
    // The button is locked during the wait, so a click cannot send the follow-up a second time.
    EXPECT_FALSE(s.panel("helps").button()->interactable());
    s.ui.advance_seconds(2.9);
    EXPECT_TRUE(s.shown("helps"));
    EXPECT_EQ(a.count("t_yes"), 0);
    // Brings the total to 3.1 s, just past the limit, after 2.9 s was just short of it.
    s.ui.advance_seconds(0.2);
    EXPECT_FALSE(s.shown("helps"));
    EXPECT_EQ(a.count("t_yes"), 1);
}

TEST_F(Dialogs, SkipModeClosesTheOneButtonPanelsButNeverAQuestion) {
    root::onskip = true;
    person& p = w.add();
    root::showenterwithbt({"事件", link_piece(p.id())}, "t_yes");
    root::showenterwithrect("账目", "t_next");
    // The question and the plain message both use t_no for their answer, so a count of 0 shows
    // that neither closed by itself. The plain message has one button but waits all the same.
    root::showask("问", "t_no", {}, "", {});
    root::showenter("消息", "t_no");
    EXPECT_FALSE(s.panel("enterwithbt/Image/enterbt").button()->interactable());
    s.ui.advance_seconds(3.1);
    EXPECT_FALSE(s.shown("enterwithbt"));
    EXPECT_FALSE(s.shown("enterwithrect"));
    EXPECT_TRUE(s.shown("yesorno"));
    EXPECT_TRUE(s.shown("enter"));
    EXPECT_EQ(a.count("t_yes"), 1);
    EXPECT_EQ(a.count("t_next"), 1);
    EXPECT_EQ(a.count("t_no"), 0);
    // The event page's names stay until the panel is laid out again.
    EXPECT_GT(s.panel("enterwithbt/Image/Text").child_count(), 0u);

    root::onskip = false;
    // Reopening outside skip mode must unlock the button that the earlier opening locked.
    root::showenterwithbt({"事件"}, "t_yes");
    EXPECT_TRUE(s.panel("enterwithbt/Image/enterbt").button()->interactable());
}

// Each opening's follow-up is sent once, at its own 3 s (a chain such as the event queue must not lose a step);
// the earlier wait leaves the panel open while it shows the newer text.
TEST_F(Dialogs, TwoOpeningsInSkipModeCloseInTurnWithTheirOwnFollowUps) {
    // A null text_path skips the comparison of the text on screen.
    struct row { const char* panel; std::function<void(const char*, const char*)> open; const char* text_path; };
    const row rows[] = {
        {"enterwithbt", [](const char* t, const char* f) { root::showenterwithbt({t}, f); }, nullptr},
        {"helps", [](const char* t, const char* f) { root::showtip(t, f); }, "helps/Image/Text"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.panel);
        a.got.clear();
        root::onskip = true;
        r.open("第一件事", "t_first");
        // The first opening is due at 3 s and the second, made at 2 s, at 5 s. The checks at 3.1 s
        // and 5.1 s therefore each fall just after one of them.
        s.ui.advance_seconds(2.0);
        r.open("第二件事", "t_next");
        s.ui.advance_seconds(1.1);  // 3.1 s after the first
        EXPECT_EQ(a.count("t_first"), 1);
        EXPECT_EQ(a.count("t_next"), 0);
        EXPECT_TRUE(s.shown(r.panel)) << "the newer text stays";
        if (r.text_path) {
            EXPECT_EQ(s.panel(r.text_path).text_value(), "第二件事");
        }
        s.ui.advance_seconds(2.0);  // 3.1 s after the second
        EXPECT_FALSE(s.shown(r.panel));
        EXPECT_EQ(a.count("t_first"), 1);
        EXPECT_EQ(a.count("t_next"), 1);
        // Runs well past both due times to catch a wait that would fire again.
        s.ui.advance_seconds(5.0);
        EXPECT_EQ(a.got.size(), 2u) << "each follow-up once";
    }
}

// Skip mode ending hands the panel's answer to its button; a replaced opening's follow-up is still sent.
TEST_F(Dialogs, EndingSkipModeKeepsThePanelButSendsAReplacedFollowUp) {
    root::onskip = true;
    root::showtip("第一件事", "t_first");
    s.ui.advance_seconds(1.0);
    root::showtip("第二件事", "t_next");
    root::onskip = false;
    // The panel now waits for a click: its button is unlocked and its own timed close no longer
    // applies.
    root::panel_kit::keep_self_closing_panels();
    // Moves the clock from 1 s to 5 s, past both due times of 3 s and 4 s, so the missing t_next
    // means it was held back and not merely late.
    s.ui.advance_seconds(4.0);
    EXPECT_EQ(a.count("t_first"), 1);
    EXPECT_EQ(a.count("t_next"), 0);
    EXPECT_TRUE(s.shown("helps"));
    EXPECT_TRUE(s.panel("helps").button()->interactable());
    s.click("helps");
    EXPECT_EQ(a.count("t_next"), 1);
}

// Uses no fixture, so no stage is set up; the tip's text must end up in the log, and the call must
// return normally.
TEST(DialogsWithoutScene, APanelWithoutASceneIsOnlyLogged) {
    platform::log_capture log;
    root::showtip("无处可显", "t_yes");
    EXPECT_TRUE(log.contains("无处可显"));
}

// --- sound ---

TEST(Sound, EachChannelHoldsOneClipAndTheClickNeverCutsAnEffect) {
    platform::recording_audio audio;
    platform::install_audio(&audio);
    root::playse("ask");
    // Same channel as the sound before it, so this clip replaces that one.
    root::playse("win");
    EXPECT_EQ(audio.clip("se"), "se/win");
    root::playsebt();
    EXPECT_TRUE(audio.playing("se"));
    EXPECT_EQ(audio.clip("se"), "se/win");
    root::playbgm("bgm0");
    root::stopbgm();
    EXPECT_FALSE(audio.playing("bgm"));
    // Takes no name: the channel remembers its clip through the stop.
    root::replaybgm();
    EXPECT_TRUE(audio.playing("bgm"));
    EXPECT_EQ(audio.clip("bgm"), "se/bgm0");
    // The device is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    platform::install_audio(nullptr);
}

// Every sounding button of the game is bound through this one helper.
TEST(PanelKit, AClickSoundsBeforeItsWorkReplacesEarlierHandlersAndNeedsAButton) {
    platform::recording_audio audio;
    platform::install_audio(&audio);
    platform::ui::view bt("bt");
    bt.add_button();
    std::vector<int> clicks_heard_by_the_work;
    // An earlier handler that would leave a -1 in the list if on_click added to it instead of
    // replacing it.
    bt.button()->bind_click([&] { clicks_heard_by_the_work.push_back(-1); });
    // The work notes how many click sounds it has heard so far. A first value of 1, not 0, proves
    // that the sound comes before the work.
    root::panel_kit::on_click(bt, [&] { clicks_heard_by_the_work.push_back(audio.plays("se1")); });
    bt.button()->click();
    bt.button()->click();
    EXPECT_EQ(clicks_heard_by_the_work, (std::vector<int>{1, 2}));
    EXPECT_EQ(audio.clip("se1"), "se/bt");
    platform::ui::view label("label");
    // A view without a button is refused with an exception, so a wrong path cannot pass as a
    // silent button.
    EXPECT_THROW(root::panel_kit::on_click(label, [] {}), game_error);
    platform::install_audio(nullptr);
}

TEST(Sound, TheSettingsSetTheVolumesAndAMutedChannelStillPlays) {
    platform::recording_audio audio;
    platform::install_audio(&audio);
    // In these settings "1" mutes and "0" gives a volume of 0.5; the "se" setting governs both
    // effect channels.
    dns::sf.set("music", "1");
    dns::sf.set("se", "1");
    root::apply_music_setting();
    root::apply_se_setting();
    root::playbgm("bgm2");
    root::playsebt();
    EXPECT_EQ(audio.volume("bgm"), 0.0f);
    EXPECT_EQ(audio.volume("se"), 0.0f);
    EXPECT_EQ(audio.volume("se1"), 0.0f);
    EXPECT_EQ(audio.clip("bgm"), "se/bgm2");
    EXPECT_EQ(audio.plays("se1"), 1);
    dns::sf.set("music", "0");
    dns::sf.set("se", "0");
    // Only the volume changes: the music started while muted is still the channel's clip and need
    // not be started again.
    root::apply_music_setting();
    root::apply_se_setting();
    EXPECT_EQ(audio.volume("bgm"), 0.5f);
    EXPECT_EQ(audio.volume("se1"), 0.5f);
    EXPECT_EQ(audio.clip("bgm"), "se/bgm2");
    // The settings are global, so they are emptied for the tests that follow.
    dns::sf.clear();
    platform::install_audio(nullptr);
}

}  // namespace

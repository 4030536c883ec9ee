/*
 * Checks the queue of short notices and the line that shows them. Notices enter root::lotexts
 * through addchangelo, or through setloyalty on a person; after showchangelo has started the
 * ticker, it takes one from the front each half second, turns it into words with relotext and
 * writes them to the lotexta panel. The queue stands still while dns::ongame is false or a panel
 * covers the main screen. Time moves only when a test advances the stage.
 */
#include <gtest/gtest.h>

#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "shell/month_log.h"
#include "shell/notices.h"
#include "world/dns.h"
#include "world/names.h"

namespace {

class Notices : public ::testing::Test {
protected:
    world_builder w;
    scene_stage s;
    void SetUp() override {
        // The queue and dns::ongame are globals shared by the tests of this binary, so both are
        // set before and after each test here.
        root::lotexts.clear();
        dns::ongame = true;
    }
    void TearDown() override {
        root::lotexts.clear();
        dns::ongame = true;
    }
    std::string line() { return s.ui.text_of(s.in_this1("lotexta")); }
};

TEST_F(Notices, EachKindHasItsWords) {
    person& king = w.ruler();
    person& official = w.official(12, 2);
    const std::string who = official.rejobints(false) + dns::rename(official.id());
    struct row {
        noticerecord notice;
        std::string text;
    };
    // In the first four rows the third number is a person's id and the fourth the figure shown.
    // Kinds 41 and 42 have no person: the second number picks kingdom0 or kingdom1 and the third
    // is the figure, so {41, 1, 12} ends in "12". An unknown kind and an empty record give an
    // empty text instead of throwing.
    const std::vector<row> rows{
        {{16, 0, official.id(), 5}, who + dns::af.at("eventt160") + "5"},
        {{39, 0, official.id(), 5}, who + dns::af.at("eventt160") + "5"},
        {{17, 0, official.id(), 8}, who + dns::af.at("eventt170") + "8"},
        {{40, 0, official.id(), 8}, who + dns::af.at("eventt170") + "8"},
        {{41, 1, 12}, dns::af.at("kingdom1") + dns::af.at("eventt410") + "12"},
        {{42, 0, 3}, dns::af.at("kingdom0") + dns::af.at("eventt420") + "3"},
        {{99, 1, 2}, ""},
        {{}, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(root::relotext(r.notice), r.text);
    EXPECT_THROW(root::relotext({16, 0, king.id()}), game_error);  // too short for its kind
    EXPECT_THROW(root::relotext({17, 0, 999, 1}), game_error);     // nobody
}

TEST_F(Notices, TenNoticesTakeFiveSecondsOldestFirst) {
    root::showchangelo();
    for (int k = 1; k <= 10; ++k) root::addchangelo({41, 0, k});
    // The first notice appears after half a second, not at once, so number k is due at k/2
    // seconds. At 4.9 seconds nine have left the queue, and the tenth goes at 5.0.
    s.ui.advance_seconds(0.5);
    EXPECT_EQ(line(), dns::af.at("kingdom0") + dns::af.at("eventt410") + "1");
    EXPECT_EQ(s.panel("lotexta").animation_player()->current_state(), "lotexta");
    s.ui.advance_seconds(4.4);
    EXPECT_EQ(root::lotexts.size(), 1u);
    s.ui.advance_seconds(0.1);
    EXPECT_TRUE(root::lotexts.empty());
    // An empty queue does not blank the line: the last notice's words stay in it.
    EXPECT_EQ(line(), dns::af.at("kingdom0") + dns::af.at("eventt410") + "10");
}

TEST_F(Notices, NoticesWaitWhileTheGameIsBusyAndABadOneIsDropped) {
    root::showchangelo();
    dns::ongame = false;
    root::addchangelo({42, 1, 4});
    s.ui.advance_seconds(3);
    EXPECT_EQ(root::lotexts.size(), 1u);
    EXPECT_EQ(line(), "");
    dns::ongame = true;
    platform::log_capture log;
    // Put straight at the front, so that the record naming nobody is read before the good one. It
    // uses up a turn of its own, and the good notice follows half a second later.
    root::lotexts.insert(root::lotexts.begin(), noticerecord{16, 0, 999, 1});
    s.ui.advance_seconds(0.5);
    EXPECT_EQ(root::lotexts.size(), 1u);  // the bad one is gone, logged
    EXPECT_TRUE(log.contains("showchangelo"));
    s.ui.advance_seconds(0.5);
    EXPECT_EQ(line(), dns::af.at("kingdom1") + dns::af.at("eventt420") + "4");
}

TEST_F(Notices, NoticesWaitWhileAPanelCoversTheMainScreen) {
    root::showchangelo();
    root::addchangelo({41, 0, 7});
    s.ui.find("Canvas/apply").show();  // the people list, whose top the line would cover
    s.ui.advance_seconds(2);
    EXPECT_EQ(root::lotexts.size(), 1u);
    EXPECT_EQ(line(), "");
    s.ui.find("Canvas/apply").hide();
    s.ui.find("Canvas/top").show();  // the main screen's own parts do not hold it
    s.ui.advance_seconds(0.5);
    EXPECT_TRUE(root::lotexts.empty());
    EXPECT_EQ(line(), dns::af.at("kingdom0") + dns::af.at("eventt410") + "7");
}

TEST_F(Notices, ANoticeStillShowingGoesWhenTheMonthLogOpensOverIt) {
    root::showchangelo();
    root::addchangelo({41, 0, 7});
    s.ui.advance_seconds(0.7);  // shown, and well into its fade-in
    platform::ui::view& ticker = s.panel("lotexta");
    // Makes sure the notice was really visible, or the zero alpha below would prove nothing.
    ASSERT_GT(ticker.alpha, 0.5f);
    root::showallhistory();
    ASSERT_TRUE(s.ui.is_shown("Canvas/alllog"));
    s.ui.step_frames(1);
    EXPECT_EQ(ticker.alpha, 0.0f) << "not drawn over the log's first line";
    s.ui.advance_seconds(1.0);
    EXPECT_EQ(ticker.alpha, 0.0f);
    // Once the log is gone the next notice shows as ever.
    s.ui.find("Canvas/alllog").hide();
    // The log was hidden directly, without its close button, so the flag that lets notices run is
    // set by hand.
    dns::ongame = true;
    root::addchangelo({41, 0, 8});
    s.ui.advance_seconds(0.7);
    EXPECT_GT(ticker.alpha, 0.5f);
    EXPECT_EQ(line(), dns::af.at("kingdom0") + dns::af.at("eventt410") + "8");
}

TEST_F(Notices, HiddenLoyaltyFiguresQueueNothing) {
    person& king = w.ruler();
    person& official = w.official(12, 2);
    // SetUp and TearDown leave this flag alone, so the test puts it back itself at the end.
    dns::root0 = true;
    dns::flags.set("rm", true);
    official.setloyalty(king.id(), 10, false, false);
    root::addchangelo({41, 0, 1});
    EXPECT_TRUE(root::lotexts.empty());
    dns::flags.set("rm", false);
    // A value other than the 10 set above, so this call is a change too. The one entry in the
    // queue is its notice: nothing was kept from the hidden time.
    official.setloyalty(king.id(), 20, false, false);
    EXPECT_EQ(root::lotexts.size(), 1u);
    dns::root0 = false;
}

}  // namespace

#include "turn/endings.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "platform/ui/view.h"
#include "shell/settings.h"
#include "turn/event_screen.h"
#include "turn_world.h"
#include "world/holders.h"

namespace {

// Taps through the story; the number of pages shown.
int tap_through(turn_world& t) {
    int pages = 0;
    while (t.s.ui.is_shown("Canvas/eventwithbt") && pages < 20) {
        ++pages;
        t.s.ui.click("Canvas/eventwithbt");
    }
    return pages;
}

// The closing picture on screen, or "" when none is shown.
std::string picture(turn_world& t) {
    platform::ui::view& bg = t.s.ui.find("Canvas/bgimage");
    return bg.shown() && bg.image() ? bg.image()->sprite.resource : "";
}

// person x loves the ruler with love (the ruler's mirror map, as the love rules keep it).
void loves(turn_world& t, person& x, int love) {
    x.love.set(t.king.id(), love);
    t.king.relove.set(x.id(), love);
}

TEST(Endings, TheGeneralStoryFollowsTheCompanionsScheming) {
    struct row {
        int blacknum, pages;
        const char* cg;
        int companion_record, ruler_record;
    };
    for (const row& r : {row{69, 6, "bg/cg1", 867, 870}, row{70, 9, "bg/cg0", 868, 869}}) {
        turn_world t;
        person& c = t.w.add(3, 30);
        c.blacknum(r.blacknum);
        loves(t, c, 75);
        person& cold = t.w.add(3, 30);
        loves(t, cold, 69);
        dns::cliveperson(true);
        root::gameover0();
        EXPECT_EQ(root::gameovernum, 0);
        EXPECT_FALSE(dns::ongame);
        EXPECT_EQ(tap_through(t), r.pages) << r.blacknum;
        EXPECT_EQ(picture(t), r.cg) << r.blacknum;
        EXPECT_EQ(history_of_type(c, r.companion_record).front(),
                  (std::vector<int>{r.companion_record, t.king.id()}));
        EXPECT_EQ(history_of_type(t.king, r.ruler_record).front(),
                  (std::vector<int>{r.ruler_record, c.rejobint(false), c.id()}));
        // The picture stays 3 seconds, the black screen 1, then the reign is over and a new game begins.
        t.s.ui.loop.advance_seconds(3.0);
        EXPECT_TRUE(t.s.shown("blackevent"));
        EXPECT_EQ(picture(t), r.cg);
        platform::log_capture log;
        t.s.ui.loop.advance_seconds(1.0);
        EXPECT_FALSE(t.s.shown("blackevent"));
        EXPECT_EQ(picture(t), "");
        EXPECT_TRUE(log.contains("newgame0"));
        EXPECT_TRUE(dns::ongame);
    }
}

TEST(Endings, OutsideCompanionsAndTheirFallbacks) {
    struct row {
        const char* what;
        int type, k;
        int ruler_love, general_love, loving_courtier;  // love of the outside ruler / general, -1 none
        int pages;
        const char* cg;
    };
    const row rows[] = {
        {"conqueror in love", 3, 1, 70, 0, -1, 4, "bg/cg0"},
        {"conqueror at 69, general in love", 3, 0, 69, 90, -1, 4, "bg/cg0"},
        {"both at 69: the general ending", 3, 0, 69, 69, 0, 6, "bg/cg1"},
        {"rebel leader in love", 2, 1, 80, 0, -1, 4, "bg/cg0"},
        {"rebel rank not held: the general ending", 2, 0, -1, 0, 0, 6, "bg/cg1"},
        {"nobody loves the ruler: no story", 2, 0, -1, 0, -1, 0, ""},
    };
    for (const auto& r : rows) {
        turn_world t;
        const int lead_rank = r.type == 3 ? 80 + 10 * r.k : 20 + r.k;
        person* leader = nullptr;
        if (r.ruler_love >= 0) {
            leader = r.type == 3 ? t.kings[r.k] : &t.w.add(3, 40);
            if (r.type == 2) world_builder::hold_rank(*leader, lead_rank);
            loves(t, *leader, r.ruler_love);
        }
        if (r.type == 3) {
            person& general = dns::person_at(dns::repjobp(83 + 10 * r.k));
            loves(t, general, r.general_love);
        }
        if (r.loving_courtier >= 0) loves(t, t.w.add(3, 30), 80);
        dns::cliveperson(true);
        root::tempcid = r.k;
        platform::log_capture log;
        root::gameover(r.type);
        EXPECT_EQ(tap_through(t), r.pages) << r.what;
        EXPECT_EQ(picture(t), r.cg) << r.what;
        if (r.pages == 0) {
            // The reign goes to the archive's chooser; its cancel begins the new game.
            EXPECT_TRUE(log.contains("newgame0")) << r.what;
            EXPECT_TRUE(t.s.ui.is_shown("Canvas/memorylist")) << r.what;
            t.s.ui.click("Canvas/memorylist/bts/enterbt");
        }
        if (r.pages == 4 && r.type == 2) { EXPECT_TRUE(has_record_of_type(*leader, 865)) << r.what; }
        if (r.pages == 4) { EXPECT_TRUE(has_record_of_type(t.king, 869)) << r.what; }
    }
    root::tempcid = -1;
}

TEST(Endings, NoHeirOfAgeEndsWithoutStoryOrPicture) {
    turn_world t;
    person& c = t.w.add(3, 30);
    loves(t, c, 95);
    dns::cliveperson(true);
    platform::log_capture log;
    root::namedcall("gameover1");
    EXPECT_EQ(root::gameovernum, 1);
    EXPECT_FALSE(t.s.ui.is_shown("Canvas/eventwithbt"));
    EXPECT_EQ(picture(t), "");
    // The reign goes to the archive's chooser; its cancel begins the new game (the world was reset: c is gone).
    EXPECT_TRUE(log.contains("newgame0"));
    EXPECT_TRUE(t.s.ui.is_shown("Canvas/memorylist"));
    t.s.ui.click("Canvas/memorylist/bts/enterbt");
    EXPECT_TRUE(t.s.shown("startgame"));
}

}  // namespace

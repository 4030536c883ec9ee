/*
 * Checks the setters behind the top bar. Each one tested stores its value and redraws the text
 * that shows it in the same call, so the tests read the label straight after setting, with no
 * frame in between. Also covered are the short form of large sums and the ruler's monthly
 * allowance of action points.
 */
#include "screen_fixture.h"

#include <climits>

#include "platform/ui/view.h"
#include "world/names.h"

namespace {

using resources_test = main_screen_test;

TEST(money_text, units_of_ten_thousand_and_million) {
    dns::init();
    struct money_case {
        long long n;
        std::string shown;
    };
    // Both limits are exclusive and the rest is cut off: 10000001 becomes 10 of the larger unit,
    // while 10000000 is still 1000 of the smaller one. Likewise 100001 is shortened to 10 and
    // 100000 is written out. Negative sums are written in full, whatever their size.
    const money_case cases[] = {
        {2000000000, "2000" + dns::af.at("baiwan")}, {10000001, "10" + dns::af.at("baiwan")},
        {10000000, "1000" + dns::af.at("wan")},      {100001, "10" + dns::af.at("wan")},
        {100000, "100000"},                          {0, "0"},
        {-250000, "-250000"},
    };
    for (const auto& c : cases) EXPECT_EQ(root::money_text(c.n), c.shown) << c.n;
}

TEST_F(resources_test, money_is_capped_and_animated_only_when_it_changes) {
    platform::ui::view& treasury = s.ui.find(own("top/Image/text3"));
    root::setmoney(2500000000LL);
    EXPECT_EQ(root::money(), 2000000000);
    EXPECT_EQ(text("top/Image/text3"), dns::af.at("storage") + "2000" + dns::af.at("baiwan") + dns::af.at("jin"));
    // A rise plays money1 and a fall plays money; about a second later the label rests in money0.
    EXPECT_EQ(treasury.animation_player()->current_state(), "money1");
    s.ui.advance_seconds(1.05);
    EXPECT_EQ(treasury.animation_player()->current_state(), "money0");
    root::setmoney(3000000000LL);  // still the cap: nothing plays
    EXPECT_EQ(treasury.animation_player()->current_state(), "money0");
    root::setmoney(-20);  // no floor
    EXPECT_EQ(root::money(), -20);
    EXPECT_EQ(treasury.animation_player()->current_state(), "money");
    // The argument is a long long but the store is an int, so a sum below its range ends at
    // INT_MIN instead of wrapping round.
    root::setmoney(-5000000000LL);
    EXPECT_EQ(root::money(), INT_MIN);
}

TEST_F(resources_test, the_month_dresses_the_seasonal_panels_and_the_date_line) {
    root::setyear(3);
    struct season_case {
        int month;
        const char* art;
    };
    // Month 13 is accepted as it is and wears the same art as month 12.
    for (const auto& c : {season_case{3, "bg/timebg1"}, season_case{7, "bg/timebg2"}, season_case{10, "bg/timebg3"},
                          season_case{12, "bg/timebg0"}, season_case{13, "bg/timebg0"}}) {
        root::setmonth(c.month);
        EXPECT_EQ(root::month(), c.month);
        EXPECT_EQ(s.ui.find("Canvas/Image").image()->sprite.resource, c.art) << c.month;
        EXPECT_EQ(s.panel("config").image()->sprite.resource, c.art) << c.month;
        EXPECT_EQ(text("top/Image/text0"), dns::getyear(3) + dns::getmonth(c.month));
    }
}

TEST_F(resources_test, fish_and_action_points_show_in_the_top_bar) {
    root::setfish(12);
    EXPECT_EQ(text("top/Image/text4"), dns::af.at("fish") + " 12" + dns::af.at("mei"));
    root::sethp(-3);  // no bounds
    EXPECT_EQ(root::hp(), -3);
    EXPECT_EQ(text("top/face/text1"), "-3");
}

TEST_F(resources_test, the_monthly_allowance_follows_the_rulers_tags) {
    struct allowance_case {
        std::vector<int> tags;
        int hp;
    };
    // The effects do not simply add up: tag 2 alone takes 10 down to 7, three less, but on top of
    // tags 0 and 1 it takes 16 down to 11, five less.
    const allowance_case cases[] = {
        {{}, 10}, {{0}, 15}, {{0, 1}, 16}, {{0, 1, 2}, 11}, {{13, 17}, 4}, {{14, 15}, 6}, {{2}, 7},
    };
    person& ruler = w.ruler();
    for (const auto& c : cases) {
        // One ruler serves all the cases, so the tags of the case before must go first.
        ruler.tags.clear();
        for (int t : c.tags) ruler.tags.add(t);
        EXPECT_EQ(root::getmaxhp(), c.hp) << c.tags.size();
    }
}

}  // namespace

/*
 * Changes the world's data, has the main screen redraw itself, and then reads its badges, alerts
 * and buttons and the tip or question that a click brings up. Most of that data is global in dns
 * and root, so tests remove what could disturb later ones.
 */
#include "screen_fixture.h"

#include "faces/face_camera.h"
#include "rules/world/faces.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

TEST_F(main_screen_test, a_vacant_minister_post_blocks_the_month_until_it_is_filled) {
    fill_ministers();
    root::showrect();
    EXPECT_TRUE(root::cannext);
    EXPECT_FALSE(shown("sysbt/bt0/Image"));

    // Kept so that the same person can be put back below; the post is then the only thing that
    // differs between the blocked and the open month.
    person& governor = dns::person_at(dns::rejobp(700));
    dns::jobp.at(700).erase(governor.id());  // the governor of one province leaves
    // The redraw also works out cannext again, which the next and skip buttons depend on.
    root::showmain();
    EXPECT_FALSE(root::cannext);
    EXPECT_TRUE(shown("sysbt/bt0/Image"));
    s.ui.click(own("sysbt/bt0"));
    EXPECT_TRUE(shown("sysbt0/bt01/Image"));
    s.ui.click(own("sysbt0"));  // the sub-menu's background closes it
    EXPECT_FALSE(shown("sysbt0"));
    s.ui.click(own("sysbt/nextbt"));
    EXPECT_EQ(tip(), dns::af.at("cannext0"));
    // Closes the tip, so that the same text read after the skip button must come from a new one.
    s.ui.click(s.in_this1("helps"));
    s.ui.click(own("sysbt/skipbt"));
    EXPECT_EQ(tip(), dns::af.at("cannext0"));
    s.ui.click(s.in_this1("helps"));

    dns::jobp.at(700).add(governor.id());
    root::showmain();
    EXPECT_TRUE(root::cannext);
    EXPECT_FALSE(shown("sysbt/bt0/Image"));
    s.ui.click(own("sysbt/nextbt"));
    EXPECT_EQ(question(), dns::af.at("asknext"));
}

TEST_F(main_screen_test, badges_count_petitions_and_proposals_but_not_banquet_requests) {
    fill_ministers();
    root::showrect();
    // The posts are filled and this list alone has an entry, so a badge here could only come from
    // the banquet request.
    dns::apply[2].push_back({1, 2, 3});  // a banquet request alone
    root::refreshmain();
    EXPECT_FALSE(shown("sysbt/bt0/Image"));
    dns::apply[3].push_back({1, 2, 3});
    dns::ints.set("nowpro", 4);
    root::refreshmain();
    EXPECT_TRUE(shown("sysbt/bt0/Image"));
    s.ui.click(own("sysbt/bt0"));
    // Stays dark because no post is vacant: the main badge is lit by the other two entries alone.
    EXPECT_FALSE(shown("sysbt0/bt01/Image"));
    EXPECT_TRUE(shown("sysbt0/bt02/Image"));
    EXPECT_TRUE(shown("sysbt0/bt03/Image"));
    dns::apply[2].clear();
    dns::apply[3].clear();
}

TEST_F(main_screen_test, alerts_and_the_handover_button) {
    person& ruler = w.ruler();
    fill_ministers();
    root::showrect();
    EXPECT_TRUE(shown("top/alert/bt0"));  // no princess yet
    EXPECT_FALSE(shown("top/alert/bt2"));
    dns::flags.set("onwar0", true);
    dns::flags.set("onwar1", true);
    dns::ints.set("yearout", 5);
    root::refreshmain();
    EXPECT_TRUE(shown("top/alert/bt1"));
    s.ui.click(own("top/alert/bt2"));
    // One tip covers both wars, repeating the same sentence around each kingdom's name in order.
    EXPECT_EQ(tip(), dns::af.at("alert2") + dns::af.at("kingdom0") + dns::af.at("alert2_1") + dns::af.at("alert2") +
                         dns::af.at("kingdom1") + dns::af.at("alert2_1"));
    s.ui.click(s.in_this1("helps"));

    // The sub-menu is not opened in this test, so the button's own active flag is read and not
    // whether it can be seen.
    EXPECT_FALSE(s.ui.find(own("sysbt0/bt05")).active());  // no heir
    person& heir = w.child(ruler, nullptr, 15, 4);
    w.hold_rank(heir, 9);
    root::refreshmain();
    EXPECT_FALSE(s.ui.find(own("sysbt0/bt05")).active());  // too young
    // One year decides it: at 15 the button is off, at 16 it is on, with rank and parentage
    // unchanged.
    heir.ni[person::slot::age] = 16;
    root::refreshmain();
    EXPECT_TRUE(s.ui.find(own("sysbt0/bt05")).active());
}

TEST_F(main_screen_test, the_help_tips_come_in_turn_and_start_again) {
    // The last tip's number; showing it must wrap the counter to 0 and not go on to 46.
    root::alltipnum = 45;
    root::showalltip();
    EXPECT_EQ(tip(), dns::af.at("alltip45"));
    EXPECT_EQ(root::alltipnum, 0);
    s.ui.click(s.in_this1("helps"));
    root::showtop();
    s.ui.click(own("top/helpbt"));
    EXPECT_EQ(tip(), dns::af.at("alltip0"));
}

TEST_F(main_screen_test, the_top_bar_shows_the_ruler_and_refuses_needless_action_points) {
    person& ruler = w.ruler(4, 28);
    // Gives the ruler a stored face, whose portrait is then expected in the camera's queue.
    dns::personsface.set(ruler.id(), facerecord(dns::facerecord_size, 1));
    root::sethp(8);
    root::showtop();
    EXPECT_EQ(text("top/face/namebt/Text"), dns::rename(ruler.id()));
    EXPECT_EQ(text("top/face/text2"), "28" + dns::af.at("age1"));
    EXPECT_EQ(text("top/face/text1"), "8");
    ASSERT_EQ(root::facecamera0.facelist.size(), 1u);
    // Compares addresses: the camera must draw into the view on the bar itself.
    EXPECT_EQ(root::facecamera0.faceimage[0].get(), &s.ui.find(own("top/face/Image")));
    s.ui.click(own("top/face/addbt"));
    EXPECT_EQ(tip(), dns::af.at("noneedaddhp"));
    s.ui.click(s.in_this1("helps"));
    // There is no redraw before the next click, so the button has to judge by the current points
    // and not by the 8 on display.
    root::sethp(4);
    s.ui.click(own("top/face/addbt"));
    EXPECT_EQ(question(), dns::af.at("askaddhp"));
    root::facecamera0.clear();
}

TEST_F(main_screen_test, skip_mode_starts_only_when_the_month_may_start) {
    int nexts = 0;
    // Stands in for the real month change, so the test only counts the requests for it.
    root::register_call("shownext", [&nexts](const root::callarg&) { ++nexts; });
    root::showrect();  // every minister post vacant
    root::showskip();
    EXPECT_FALSE(root::onskip);
    EXPECT_EQ(nexts, 0);
    fill_ministers();
    // Called without another showrect, so the filled posts must be noticed here.
    root::showskip();
    EXPECT_TRUE(root::onskip);
    EXPECT_EQ(nexts, 1);
    root::unregister_call("shownext");
}

}  // namespace

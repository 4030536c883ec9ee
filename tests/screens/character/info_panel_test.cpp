/*
 * Checks the character panel: which rows, lists and buttons it shows for a person, what its
 * buttons do, and which screens lead to it. A test builds people in the world, calls showinfo with
 * an id and reads the rows below info/bg/content; lists are read after a stepped frame. The id on
 * show is kept in root::infoid, which is compared after every kind of jump between people. Opening
 * also changes records in the live game, such as cutting a link to a missing person, but must
 * change nothing while an archive is on show. The last tests cover the tutorial, whose steps
 * advance with each opening.
 */
#include "screens/character/info_panel.h"

#include <string>
#include <vector>

#include "faces/face_camera.h"
#include "fixtures/tutorial_hands.h"
#include "online/pills.h"
#include "online/requests.h"
#include "persistence/archive.h"
#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "screens/court/appointments.h"
#include "screens/court/office_change.h"
#include "screens/court/post_chooser.h"
#include "shell/people_list.h"
#include "platform/log.h"
#include "shell/screen_calls.h"
#include "shell/screen_fixture.h"
#include "shell/topbar.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// Fixture for the panel. Its helpers take paths relative to the panel's content, so on("lo") asks
// for the row info/bg/content/lo of the character screen.
class info_panel : public main_screen_test {
protected:
    // People and appointment calls are registered too, because the panel is also reached from the
    // people list and from the appointment grid.
    info_panel() {
        root::register_character_calls();
        root::register_people_calls();
        root::register_appointment_calls();
    }
    // The stars, face cameras and mode flags are global and would reach the next test. A full star
    // list, for example, would make it refuse a star.
    ~info_panel() override {
        root::facecamera0.clear();
        root::facecamera2.clear();
        dns::onstars.clear();
        root::infoid = -1;
        root::isfree = false;
        dns::ongame = true;
    }
    static std::string n(int v) { return std::to_string(v); }
    static std::string row(const std::string& path) { return scene_stage::in_this1("info/bg/content/" + path); }
    bool open() { return s.shown("info"); }
    bool on(const std::string& path) { return s.ui.is_shown(row(path)); }
    std::string at(const std::string& path) { return s.ui.text_of(row(path)); }
    static std::string af(const std::string& key) { return dns::af.at(key); }
    // Gives the view itself, for checks that text and visibility cannot answer: tint, scrolling,
    // or whether a button can be pressed.
    platform::ui::view& view_at(const std::string& path) { return s.ui.find(row(path)); }
    // The live names of a list's buttons, in order.
    std::vector<std::string> list(const std::string& group) {
        // Button names are "tagbt" followed by the person's or tag's number, so comparing names
        // checks both who is listed and in what order.
        std::vector<std::string> names;
        for (const auto& c : view_at(group + "/tags/content").children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
    std::string star() { return at("text0/starbt/Text"); }
    std::vector<std::string> bar() {
        std::vector<std::string> names;
        for (const auto& c : view_at("bts").children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
};

// Opening a merged record shows the person it points to. The star then covers both records, since
// the panel was reached through the link.
TEST_F(info_panel, AForwardingRecordOpensItsTargetAndTheStarMarksBoth) {
    w.ruler();
    person& merged = w.add();
    person& target = w.add();
    merged.toid(target.id());

    root::showinfo(merged.id());
    ASSERT_TRUE(open());
    // The panel takes the target's id, not the one it was asked for; the name in the heading must
    // agree.
    EXPECT_EQ(root::infoid, target.id());
    EXPECT_EQ(at("text0"), af("infot0") + dns::rename(target.id()));
    EXPECT_EQ(merged.toid(), target.id());  // one step: the link stays
    EXPECT_EQ(star(), af("starbt1"));

    s.click("info/bg/content/text0/starbt");
    EXPECT_TRUE(target.onstar());
    EXPECT_TRUE(merged.onstar());
    EXPECT_EQ(star(), af("starbt0"));
    s.click("info/bg/content/text0/starbt");
    EXPECT_FALSE(target.onstar());
    EXPECT_FALSE(merged.onstar());

    // Opened directly, the star is the target's alone.
    root::showinfo(target.id());
    s.click("info/bg/content/text0/starbt");
    EXPECT_TRUE(target.onstar());
    EXPECT_FALSE(merged.onstar());

    // A link to no record is dropped by the opening.
    person& stale = w.add();
    // No person has id 9999. The panel stays on the record itself and the link is set to -1, so
    // later openings no longer meet it.
    stale.toid(9999);
    root::showinfo(stale.id());
    EXPECT_EQ(root::infoid, stale.id());
    EXPECT_EQ(stale.toid(), -1);
}

// An unknown id must neither open the panel nor alter infoid, both before any panel was shown and
// after one was closed.
TEST_F(info_panel, AnIdWithoutARecordChangesNothingAndBackCloses) {
    person& p = w.add();
    root::showinfo(4242);
    EXPECT_FALSE(open());
    EXPECT_EQ(root::infoid, -1);

    root::showinfo(p.id());
    // Set by hand to prove that the back button clears the waiting action along with the id.
    root::ontofaceact = "act5_1";
    EXPECT_EQ(at("backbt/Text"), af("backbt"));
    s.click("info/bg/content/backbt");
    EXPECT_FALSE(open());
    EXPECT_EQ(root::infoid, -1);
    EXPECT_TRUE(root::ontofaceact.empty());
    root::showinfo(4242);  // nothing reopens it
    EXPECT_FALSE(open());
}

TEST_F(info_panel, TheRulersPanelHasNoLoyaltyStarOrStatusAndOpensTheRulersLog) {
    person& ruler = w.ruler();
    ruler.tags.add(14);
    person& consort = w.spouse(ruler, 1);
    person& foreign = w.add();
    w.hold_rank(foreign, 80);
    person& official = w.official(24, 2);
    // All three get the same loyalty of 100, so the foreign ruler's absence from the list below
    // comes from his rank and not from a lower figure.
    for (person* f : {&consort, &foreign, &official}) f->setloyalty(ruler.id(), 100, true, false);

    root::showinfo(ruler.id());
    EXPECT_FALSE(on("lo"));
    EXPECT_FALSE(on("text0/starbt"));
    EXPECT_FALSE(on("text0/text0"));
    EXPECT_EQ(list("group3"), (std::vector<std::string>{"tagbt" + n(consort.id()), "tagbt" + n(official.id())}));
    s.click("info/bg/content/historybt");
    // Reads the page anew at each call, as the log fills it only when opened.
    const auto page = [&] { return s.ui.text_of(s.in_this1("infolog/pagetext")); };
    ASSERT_TRUE(s.shown("infolog"));
    EXPECT_EQ(page(), dns::getyear(1) + dns::getmonth(1));  // the ruler's month pages, on the placeholder
    EXPECT_TRUE(s.shown("infolog/lobt"));

    // Someone else's log is his own.
    root::showinfo(official.id());
    EXPECT_TRUE(on("lo"));
    EXPECT_TRUE(on("text0/starbt"));
    EXPECT_FALSE(s.shown("infolog"));  // the panel's opening hides the log
    s.click("info/bg/content/historybt");
    EXPECT_EQ(s.ui.text_of(s.in_this1("infolog/line/title")), dns::rename(official.id()));
    EXPECT_FALSE(s.shown("infolog/lobt"));
    s.click("info/bg/content/famibt");
    EXPECT_TRUE(s.shown("infofami"));
    // The family screen, opened from the official's panel, must have the official's own entry
    // marked as active.
    EXPECT_TRUE(s.ui.find(s.in_this1("infofami/content/bt" + n(official.id()))).active());
}

// Each state has its own text, and a living person has no status line at all.
TEST_F(info_panel, TheStatusLineTellsTheDeadTheDepartedAndThoseWhoDiedWithTheRuler) {
    w.ruler();
    person& alive = w.add();
    person& dead = w.add();
    dead.live(false);
    person& followed = w.add();
    followed.live(false);
    // Flag 76 on a dead person selects infot03 in place of the plain infot00.
    followed.flags.add(76);
    person& gone = w.add();
    gone.leave(true);

    root::showinfo(alive.id());
    EXPECT_FALSE(on("text0/text0"));
    const struct {
        const person* p;
        const char* key;
    } cases[] = {{&dead, "infot00"}, {&followed, "infot03"}, {&gone, "infot01"}};
    for (const auto& c : cases) {
        root::showinfo(c.p->id());
        EXPECT_TRUE(on("text0/text0")) << c.key;
        EXPECT_EQ(at("text0/text0"), af(c.key));
        EXPECT_TRUE(on("text0/starbt")) << c.key;  // they may still be starred
    }
}

// The rebirth button needs a dead person with no next life, outside free mode and with no events
// running. Each condition is broken in turn and must hide it.
TEST_F(info_panel, RebirthIsOfferedToTheDeadWithoutANextLifeInTheIdleFullGame) {
    w.ruler();
    person& dead = w.add();
    dead.live(false);
    person& gone = w.add();
    gone.leave(true);

    root::showinfo(dead.id());
    EXPECT_TRUE(on("reinbt"));
    EXPECT_FALSE(on("nextbt"));
    EXPECT_FALSE(on("pastbt"));
    EXPECT_EQ(at("reinbt/Text"), af("reinbt"));
    online::set_reachability([] { return true; });
    online::use_server("127.0.0.1:9");  // set, never reached: the use is handed over by name
    root::drugs = {0, 1};
    s.click("info/bg/content/reinbt");
    {
        // The capture has to exist before the confirming click, because it is this click that
        // writes the line. For a person with id 12 it would contain "usedan0: 12_1_nextlife".
        platform::log_capture log;
        online::use_server("");  // handed over, never sent
        s.click("yesorno/Image/yesbt");
        EXPECT_TRUE(log.contains("usedan0: " + std::to_string(dead.id()) + "_1_nextlife"));
    }
    // Reachability, server and pill counts are global, so they are put back before the rest of the
    // test.
    online::set_reachability(nullptr);
    online::use_server("");
    root::drugs = {0, 0};

    root::isfree = true;
    root::showinfo(dead.id());
    EXPECT_FALSE(on("reinbt"));
    root::isfree = false;
    dns::ongame = false;
    root::showinfo(dead.id());
    EXPECT_FALSE(on("reinbt"));
    dns::ongame = true;
    // A departed person is not a dead one, so he is not offered a rebirth either.
    root::showinfo(gone.id());
    EXPECT_FALSE(on("reinbt"));

    // The pill's answer: a next life, shown at once, and the buttons between the two lives.
    person& reborn = w.add(3, 0);
    // Both directions are set: one link gives the dead person's panel its next button, the other
    // gives the reborn one the way back.
    dead.nextlife(reborn.id());
    reborn.pastlife(dead.id());
    root::showinfo(dead.id());
    // The call takes no id, and its tip names the dead person, so his panel has to be on show
    // first.
    root::nextlife();
    EXPECT_EQ(tip(), af("nextlife0") + dns::rename(dead.id()) + af("nextlife1"));
    EXPECT_TRUE(on("nextbt"));
    EXPECT_FALSE(on("reinbt"));
    s.click("info/bg/content/nextbt");
    EXPECT_EQ(root::infoid, reborn.id());
    EXPECT_TRUE(on("pastbt"));
    s.click("info/bg/content/pastbt");
    EXPECT_EQ(root::infoid, dead.id());
}

// Ages, figures and dates are turned into text here, and the loyalty row is also subject to a
// display setting.
TEST_F(info_panel, FiguresFollowTheRulerAndTheDisplaySetting) {
    person& ruler = w.ruler();
    // The two ages lie on either side of the limit for the heart: at 17 it is hidden, at 18 it is
    // shown.
    person& young = w.add(3, 17);
    person& grown = w.add(3, 18);
    grown.setloyalty(ruler.id(), 50, true, false);
    // The fraction is not shown: 54.32 must appear as 54.
    grown.skill0(54.32f);
    grown.birthm(3);
    grown.birthd(9);

    root::showinfo(young.id());
    EXPECT_FALSE(on("heart"));
    root::showinfo(grown.id());
    s.ui.step_frames(1);
    EXPECT_TRUE(on("heart"));
    EXPECT_EQ(at("lo/bt/Text"), n(grown.getshowloyalty(ruler.id())));
    EXPECT_EQ(at("text5/text0"), "54");
    EXPECT_EQ(at("text1"), af("age") + "18" + af("age1"));
    EXPECT_EQ(at("text4"), af("brith") + " 3" + af("date2") + "9" + af("date3"));
    EXPECT_EQ(at("text9"), af("infot9") + dns::repos(0));
    s.click("info/bg/content/lo/bt");
    EXPECT_EQ(tip(), af("helplo"));
    s.click("info/bg/content/text8");
    EXPECT_EQ(tip(), af("helpeff"));

    // With this flag set the loyalty row disappears for a person who had it a moment ago.
    dns::flags.set("rm", true);
    root::showinfo(grown.id());
    EXPECT_FALSE(on("lo"));
}

TEST_F(info_panel, InfluenceAboveTheRulersIsMarkedAndTheOfficeLinesAreFilled) {
    person& ruler = w.ruler();
    person& minister = w.official(12, 2);
    // Only the green part of the tint is compared; 120 of 255 is the value that marks the figure.
    const auto red = [&] { return view_at("text8/text0").text()->style().tint.g == 120.0f / 255.0f; };
    ruler.pre(-100);  // no prestige, no influence
    minister.pre(80);
    root::showinfo(minister.id());
    EXPECT_GT(minister.eff, 0);
    EXPECT_EQ(ruler.eff, 0);
    EXPECT_EQ(at("text8/text0"), n(minister.eff));
    EXPECT_TRUE(red());
    // The prestige values trade places, and the refresh alone must repaint the figure and remove
    // the mark without the panel being opened again.
    ruler.pre(100);
    minister.pre(-100);
    root::refreshinfopreandeff();
    EXPECT_EQ(at("text8/text0"), "0");
    EXPECT_FALSE(red());

    // rfind with position 0 can match only at the start, so this checks the beginning of the line
    // and leaves the rest of it open.
    EXPECT_EQ(at("text3").rfind(af("infot3") + minister.rejobints(false) + " ", 0), 0u);
    EXPECT_EQ(at("text2").rfind(af("infot2"), 0), 0u);
}

TEST_F(info_panel, TagsListInOrderWithTheNinthMonthAndTheirTips) {
    w.ruler();
    person& p = w.add(4, 25);
    root::showinfo(p.id());
    EXPECT_TRUE(on("group2/Text"));
    EXPECT_EQ(at("group2"), af("infog2"));

    // Added as 18, 3, 20 but expected as 3, 18, 20: the list follows the tag numbers, not the
    // order of adding.
    for (int t : {18, 3, 20}) p.tags.add(t);
    // Flag 18 changes the wording of tag 18 from tag18 to tag18_1. Once the flag is erased below,
    // the plain wording must return.
    p.flags.add(18);
    root::showinfo(p.id());
    s.ui.step_frames(1);
    EXPECT_EQ(list("group2"), (std::vector<std::string>{"tagbt3", "tagbt18", "tagbt20"}));
    EXPECT_EQ(at("group2/tags/content/tagbt18/Text"), af("tag18_1"));
    EXPECT_EQ(at("group2/tags/content/tagbt3/Text"), af("tag3"));
    EXPECT_FALSE(on("group2/Text"));
    s.click("info/bg/content/group2/tags/content/tagbt18");
    EXPECT_EQ(tip(), af("tag18c"));

    p.flags.erase(18);
    root::showinfo(p.id());
    s.ui.step_frames(1);
    EXPECT_EQ(at("group2/tags/content/tagbt18/Text"), af("tag18"));
}

TEST_F(info_panel, ChildrenAndPupilsAreListedAndAMissingOneStillCountsAsAnEntry) {
    person& ruler = w.ruler();
    person& consort = w.spouse(ruler, 2);
    root::showinfo(consort.id());
    EXPECT_TRUE(on("group0/Text"));
    EXPECT_TRUE(on("group1/Text"));

    person& a = w.child(consort, &ruler, 12);
    person& b = w.child(consort, &ruler, 10);
    b.live(false);
    // An id without a record gets no button, so the list below has two entries for three children.
    consort.cds.add(8888);
    person& pupil = w.add(3, 16);
    consort.apps.add(pupil.id());
    root::showinfo(consort.id());
    s.ui.step_frames(1);
    EXPECT_EQ(list("group0"), (std::vector<std::string>{"tagbt" + n(a.id()), "tagbt" + n(b.id())}));
    EXPECT_FALSE(on("group0/Text"));
    // A dead child stays in the list and is told apart by a fainter name.
    EXPECT_EQ(view_at("group0/tags/content/tagbt" + n(b.id()) + "/Text").text()->style().tint.a, 100.0f / 255.0f);
    EXPECT_EQ(list("group1"), std::vector<std::string>{"tagbt" + n(pupil.id())});
    s.click("info/bg/content/group1/tags/content/tagbt" + n(pupil.id()));
    EXPECT_EQ(root::infoid, pupil.id());

    consort.cds.erase(a.id());
    consort.cds.erase(b.id());
    root::showinfo(consort.id());
    s.ui.step_frames(1);
    EXPECT_TRUE(list("group0").empty());
    // Only the missing child is left. The list has no buttons, yet the "none" text stays hidden
    // because the set of children is not empty.
    EXPECT_FALSE(on("group0/Text"));
}

// The follower's share as the influence sum counts it (single precision, in this order).
int share(int v, float pre, int weight) {
    // Prestige from -100 to 100 becomes a factor from 0 to 1, and the cast drops the fraction.
    // With v 100, pre 0 and weight 200 it is 1 * 0.8 * (0.5 * 200) = 80. Reordering the float
    // steps could move a result across a whole number and upset the limits of 49 and 50.
    return static_cast<int>(static_cast<float>(v) / 100.0f * 0.8f * ((pre / 100.0f * 0.5f + 0.5f) * static_cast<float>(weight)));
}

// The loyalties are searched for rather than written down, so the test keeps working if the weight
// of the post changes.
TEST_F(info_panel, TheFiveHeaviestFollowersOfFiftyOrMoreAreListed) {
    w.ruler();
    person& patron = w.add();
    std::vector<person*> followers;
    for (int k = 0; k < 6; ++k) followers.push_back(&w.official(24, 2));
    const int weight = dns::jobeff(24, 0, 2);
    // Loyalties such that the shares fall 50 and up; the 49 one sits between them in the map.
    int v = 1;
    while (share(v, 0, weight) < 50) ++v;
    // The order is mixed on purpose: index 3 has the most with v + 5, then 1 and 4 tie at v + 3,
    // then 5, then 2. Index 0, with v, is the one dropped.
    const std::vector<int> loyalty{v, v + 3, v + 1, v + 5, v + 3, v + 2};
    for (size_t k = 0; k < followers.size(); ++k) followers[k]->setloyalty(patron.id(), loyalty[k], true, false);
    // A share of exactly 49: the loyalty and prestige that give it.
    person& short_one = w.official(24, 2);
    int v49 = 1;
    float pre49 = -100;
    // Raises prestige by one at a time; past 100 it starts again at -100 with the next loyalty.
    // The bound of 130 ends the search if no pair fits, and the assertion below then fails instead
    // of testing a wrong share.
    while (share(v49, pre49, weight) != 49 && v49 < 130)
        if ((pre49 += 1) > 100) pre49 = -100, ++v49;
    ASSERT_EQ(share(v49, pre49, weight), 49);
    short_one.pre(pre49);
    short_one.setloyalty(patron.id(), v49, true, false);
    person& idle = w.add();  // neither post nor rank
    idle.setloyalty(patron.id(), 100, true, false);

    root::showinfo(patron.id());
    s.ui.step_frames(1);
    auto id = [&](int k) { return "tagbt" + n(followers[static_cast<size_t>(k)]->id()); };
    // Heaviest first, equal shares in the map's order, the lightest of the six left out.
    EXPECT_EQ(list("group3"), (std::vector<std::string>{id(3), id(1), id(4), id(5), id(2)}));
    EXPECT_FALSE(on("group3/Text"));

    // Alone, the 49 one is still no follower.
    for (person* f : followers) f->setloyalty(patron.id(), 0, true, false);
    root::refreshinfogroup3();
    s.ui.step_frames(1);
    EXPECT_TRUE(list("group3").empty());
    EXPECT_TRUE(on("group3/Text"));
}

// Ids that lead to no person must leave the panel usable, with a blank text in each of these rows.
TEST_F(info_panel, RelativesWithoutARecordShowBlankRowsAndTheOthersOpenTheirPanels) {
    w.ruler();
    person& p = w.add(3, 20);
    p.mo(7001);
    p.fa(7002);
    p.ma(7003);  // a mentor without a record no longer stops the opening
    p.par(7004);
    root::showinfo(p.id());
    ASSERT_TRUE(open());
    for (const char* r : {"text10", "text11"}) {
        EXPECT_EQ(at(std::string(r) + "/namebt/Text"), af("pblank0"));
        // A blank parent's name cannot be pressed, so there is no way from it to a person who does
        // not exist.
        EXPECT_FALSE(view_at(std::string(r) + "/namebt").button()->interactable());
    }
    EXPECT_EQ(at("text12/namebt/Text"), af("pblank1"));
    EXPECT_TRUE(on("text13"));
    // A partner without a record is placed in the partner's row, not in the one for a betrothal.
    EXPECT_FALSE(on("text14"));
    EXPECT_EQ(at("text13/namebt/Text"), af("pblank1"));
    EXPECT_FALSE(on("text15"));

    person& mother = w.add(4, 50);
    // A dead mother with a record is shown by name, only fainter, and her name still opens her
    // panel.
    mother.live(false);
    p.mo(mother.id());
    root::showinfo(p.id());
    EXPECT_EQ(at("text10/namebt/Text"), dns::rename(mother.id()));
    EXPECT_EQ(view_at("text10/namebt/Text").text()->style().tint.a, 100.0f / 255.0f);
    s.click("info/bg/content/text10/namebt");
    EXPECT_EQ(root::infoid, mother.id());
}

// The betrothal row text14 and the partner row text13 exclude each other; the months left and flag
// 70 decide which one is shown.
TEST_F(info_panel, ABetrothalCountsDownUnlessTheMarriageWasDecreed) {
    person& ruler = w.ruler();
    person& groom = w.add(3, 20);
    person& bride = w.add(4, 19);
    groom.par(bride.id());
    bride.par(groom.id());
    groom.waitm(7);

    root::showinfo(groom.id());
    EXPECT_FALSE(on("text13"));
    EXPECT_TRUE(on("text14"));
    EXPECT_EQ(at("text14"), af("srela13"));
    EXPECT_EQ(at("text14/namebt/Text"), dns::rename(bride.id()));
    EXPECT_EQ(at("text14/Text"), af("infot14") + "7" + af("infot140"));
    root::showinfo(bride.id());  // waitm is the groom's alone: she shows him as her partner
    EXPECT_TRUE(on("text13"));

    bride.live(false);
    root::showinfo(groom.id());
    // With the bride dead the countdown gives way to another text, though the months are still
    // set.
    EXPECT_EQ(at("text14/Text"), af("infot141"));

    bride.live(true);
    // The groom still has his 7 months, but the decree outweighs them and the bride moves to the
    // partner's row.
    groom.flags.add(70);
    root::showinfo(groom.id());
    EXPECT_TRUE(on("text13"));
    EXPECT_FALSE(on("text14"));
    EXPECT_EQ(at("text13/namebt/Text"), dns::rename(bride.id()));

    // A child of the ruler shows the companions' row.
    person& heir = w.child(ruler, nullptr, 10, 3);
    // One companion is set and the second is not, so the row shows a name followed by a blank.
    heir.fr0(groom.id());
    root::showinfo(heir.id());
    EXPECT_TRUE(on("text15"));
    EXPECT_EQ(at("text15/namebt0/Text"), dns::rename(groom.id()));
    EXPECT_EQ(at("text15/namebt1/Text"), af("pblank1"));
}

TEST_F(info_panel, TheHundredAndFirstStarIsRefused) {
    w.ruler();
    // The ids need no records: the limit counts entries in the star list, and 100 of them fill it.
    for (int k = 0; k < 100; ++k) dns::onstars.add(5000 + k);
    person& p = w.add();
    root::showinfo(p.id());
    s.click("info/bg/content/text0/starbt");
    EXPECT_FALSE(p.onstar());
    EXPECT_EQ(star(), af("starbt1"));
    EXPECT_EQ(tip(), af("onstarf"));
}

// While an archive's people stand in for the live game, the panel may read them but must not tidy,
// recalculate or offer actions.
TEST_F(info_panel, APersonOfTheArchivesBookIsShownWithoutChangingIt) {
    w.add();
    root::savegametemp();  // the live game parked, as the archive's list does
    person& old_ruler = w.ruler();
    person& dead = w.add();
    dead.live(false);
    person& merged = w.add();
    merged.toid(9999);
    dns::cliveperson(false);
    // A figure no calculation would be expected to give. The live panel works out influence on
    // opening, so finding 12345 afterwards shows that this was left out.
    old_ruler.eff = 12345;

    root::showinfo(dead.id());
    EXPECT_TRUE(open());
    EXPECT_FALSE(on("reinbt"));
    EXPECT_FALSE(on("text0/starbt"));
    root::showinfo(old_ruler.id());
    EXPECT_EQ(old_ruler.eff, 12345);
    EXPECT_EQ(at("text8/text0"), "12345");
    person& living = w.add();
    root::showinfo(living.id());
    // A living person would have buttons in the live game; here the bar and its help are both
    // missing.
    EXPECT_TRUE(bar().empty());
    EXPECT_FALSE(on("helpbt"));
    root::showinfo(merged.id());
    // The same dead link is cut to -1 when a live panel opens; in the archive it has to survive.
    EXPECT_EQ(merged.toid(), 9999);
    person& official = w.official(24, 4);  // the post's level is 2: the live panel would raise the rank to it
    root::showinfo(official.id());
    EXPECT_EQ(official.jobl(), 4);
    // Brings back the game parked at the start, so the archive's people do not stay in place of
    // the live ones.
    root::loadgametemp();
}

TEST_F(info_panel, AFailingRowIsReportedAndThePanelStaysHidden) {
    w.ruler();
    person& p = w.add();
    // Destroying a row makes the building of the panel fail part of the way. The frame stepped
    // next lets the removal take effect before the panel is opened.
    view_at("text9").destroy();
    s.ui.step_frames(1);
    root::showinfo(p.id());
    EXPECT_EQ(root::infoid, p.id());  // the build had begun
    EXPECT_FALSE(open());
}

// Follows each way into the panel by real clicks. The panel is closed after the first two, so
// every later check proves a new opening and not one left over.
TEST_F(info_panel, NameButtonsOfThePeopleListTheTopBarAndTheGridOpenThePanel) {
    person& ruler = w.ruler();
    fill_ministers();
    // The holder of office 12 is the person expected from both the people list and the grid's cell
    // for that office.
    person& minister = dns::person_at(dns::rejobp(12));
    dns::cliveperson(false);
    root::showrect();

    s.ui.click(own("top/face/namebt"));
    EXPECT_TRUE(open());
    EXPECT_EQ(root::infoid, ruler.id());
    s.click("info/bg/content/backbt");

    s.ui.click(own("sysbt/bt2"));
    s.ui.click(own("apply/content/bt3"));
    s.ui.click(own("apply/content/bg3/face" + n(minister.id()) + "/namebt"));
    EXPECT_EQ(root::infoid, minister.id());
    EXPECT_TRUE(open());
    s.click("info/bg/content/backbt");
    s.ui.click(own("apply/bts/backbt"));

    s.ui.click(own("sysbt/bt0"));
    s.ui.click(own("sysbt0/bt01"));
    s.ui.click(own("setjob/content/bt12/content/jnamebt"));
    EXPECT_EQ(root::infoid, minister.id());
    EXPECT_TRUE(open());
    // The chooser sits on the controller's view; opening the panel puts it away.
    root::choosepforj(24);
    root::showinfo(minister.id());
    // The chooser must be gone after showinfo, or it would lie over the panel.
    EXPECT_FALSE(shown("chooselist1"));
}

// Without a relative's name to point at the step is skipped whole: the panel keeps its scrolling.
TEST_F(info_panel, ATutorialStepWithoutItsTargetLeavesThePanelScrolling) {
    w.ruler();
    person& p = w.add();
    // The tutorial is on, but this person has no mother on record and so no name for the hand to
    // point at. The step's flag must stay unset.
    dns::flags.set("ontutor", true);
    root::showinfo(p.id());
    EXPECT_FALSE(dns::flags["tutor15"]);
    EXPECT_TRUE(s.panel("info").scroll_view()->vertical);
}

// Three openings in a row: the first gives step 15, the second step 16, and the third finds both
// done and frees the panel.
TEST_F(info_panel, TheTutorialPointsAtThePanelTwiceThenLetsItScroll) {
    w.ruler();
    person& mother = w.add(4, 50);
    // The mother gives the panel a name in row text10, the target that step 15 needs.
    person& p = w.child(mother, nullptr, 20, 4);
    dns::flags.set("ontutor", true);
    root::showinfo(p.id());
    EXPECT_TRUE(dns::flags["tutor15"]);
    // Its hand is on a relative's name, as its tip says.
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor15", s.in_this1("info/bg/content/text10/namebt")));
    EXPECT_EQ(tip(), af("tutor15"));
    // Scrolling is locked in both directions, as the target would otherwise slide away from under
    // the hand.
    EXPECT_FALSE(s.panel("info").scroll_view()->vertical);
    EXPECT_FALSE(view_at("group0/tags").scroll_view()->horizontal);

    s.click("helps");
    root::showinfo(p.id());
    EXPECT_TRUE(dns::flags["tutor16"]);
    EXPECT_EQ(tip(), af("tutor16"));
    // The second step frees the sideways scrolling of the children's list again.
    EXPECT_TRUE(view_at("group0/tags").scroll_view()->horizontal);
    s.click("helps");  // its answer shows the hand on the panel's actions: taking in, else their help
    s.ui.step_frames(1);
    // This find gives a pointer because bt5 may be absent from the bar; both absence and being
    // hidden send the hand to the help button.
    const platform::ui::view* take_in = root::this1->find("info/bg/content/bts/bt5");
    const bool takes_in = take_in && take_in->shown();
    EXPECT_TRUE(tutorial_hands::on_target(
        s, "tutor16", s.in_this1(takes_in ? "info/bg/content/bts/bt5" : "info/bg/content/helpbt")));
    // The whole panel fits its view: it is not scrolled away from its face and name.
    EXPECT_EQ(s.ui.find(s.in_this1("info/bg/content")).position().y, 0.0f);
    EXPECT_NE(s.panel("info").scroll_view()->movement, platform::ui::scroll_movement::unrestricted);
    if (!takes_in) {
        s.click("info/bg/content/helpbt");  // the help read, the hand leaves "?"
        s.ui.step_frames(1);
        EXPECT_TRUE(tutorial_hands::shown(s).empty());
    }

    // With both steps done, the third opening must restore vertical scrolling and its elastic
    // movement.
    root::showinfo(p.id());
    EXPECT_TRUE(s.panel("info").scroll_view()->vertical);
    EXPECT_EQ(s.panel("info").scroll_view()->movement, platform::ui::scroll_movement::elastic);
}

}  // namespace

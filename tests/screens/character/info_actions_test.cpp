/*
 * Checks which action buttons the character panel offers for a person's rank, post, place, family
 * and flags, and that the help text matches them. Each check sets up a person, calls showinfo,
 * steps one frame and reads the names of the live buttons under the bar. The expected bars are
 * ordered lists, so a button in the wrong place fails as well as a missing one. Later tests press
 * buttons: the ruler's cure without a network, a declined taking-in, and the dropping of a pending
 * post. Much of the input is global state, which the fixture's destructor puts back.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/requests.h"
#include "rules/banquets/banquets.h"
#include "screens/character/audience.h"
#include "screens/character/info_panel.h"
#include "screens/court/appointments.h"
#include "shell/screen_calls.h"
#include "shell/screen_fixture.h"
#include "shell/topbar.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// Fixture for the button bar. Its helpers read the bar from the scene, so a test must have opened
// a panel with showinfo before it asks for buttons.
class action_bar : public main_screen_test {
protected:
    // Both sets of calls are needed: the last part of the button test opens the appointment screen
    // as well as the panel.
    action_bar() {
        root::register_character_calls();
        root::register_appointment_calls();
    }
    // These globals outlive the fixture. Left as a test set them, a running banquet or free mode
    // would change the bar in the tests that follow.
    ~action_bar() override {
        root::infoid = -1;
        root::tofaceid = -1;
        root::toface.clear();
        root::isfree = false;
        dns::ongame = true;
        dns::onchangejob = false;
        root::onparty = false;
        dns::partycontent.clear();
    }
    static std::string bar_path(const std::string& rest = "") {
        return scene_stage::in_this1("info/bg/content/bts" + rest);
    }
    // A destroyed button can still be among the children, so it is skipped; otherwise buttons of
    // the former bar could be counted with the new ones.
    std::vector<std::string> buttons() {
        std::vector<std::string> names;
        for (const auto& c : s.ui.find(bar_path()).children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
    bool help_shown() { return s.shown("info/bg/content/helpbt"); }
};

using names = std::vector<std::string>;

// The help key of each button; the second take-in button has none.
const std::map<std::string, std::string> help_of{
    {"bt0", "helpinfoact0"},   {"bt1", "helpinfoact1"},   {"bt2", "helpinfoact2"},   {"bt23", "helpinfoact23"},
    {"bt3", "helpinfoact3"},   {"bt4", "helpinfoact4"},   {"bt5", "helpinfoact5"},   {"bt6", ""},
    {"bt7", "helpinfoact7"},   {"bt8", "helpinfoact8"},   {"bt9", "helpinfoact9"},   {"bt11", "helpinfoact11"},
    {"bt10", "helpinfoact10"}, {"bt12", "helpinfoact13"}, {"bt13", "helpinfoact12"}};

// Each row changes one thing about a person aged 30 at court and names the whole bar expected from
// it. The first row, with no change, is the base against which the others are read.
TEST_F(action_bar, ThePersonsStateDecidesTheButtonsAndTheHelpListsExactlyThem) {
    person& ruler = w.ruler();
    const names everyone{"bt0", "bt1", "bt2", "bt5", "bt6", "bt7"};
    // One row of the table: a label for failure messages, the change to make before the panel
    // opens, and the button names in bar order.
    struct bar_case {
        const char* what;
        std::function<void(person&)> set;
        names bar;
    };
    const std::vector<bar_case> cases{
        {"an unmarried adult at court", [](person&) {}, everyone},
        {"dead", [](person& p) { p.live(false); }, {}},
        {"departed", [](person& p) { p.leave(true); }, {}},
        {"flag 73", [](person& p) { p.flags.add(73); }, {}},
        {"while events are shown", [](person&) { dns::ongame = false; }, {}},
        {"a foreign ruler", [](person& p) { world_builder::hold_rank(p, 80); }, {}},
        {"a foreign general's spouse", [](person& p) { world_builder::hold_rank(p, 94); }, {}},
        {"a rebel", [](person& p) { world_builder::hold_rank(p, 21); }, {}},
        {"given a gift this month", [](person& p) { p.flags.add(7); }, {"bt0", "bt2", "bt5", "bt6", "bt7"}},
        {"rebuked this month", [](person& p) { p.flags.add(8); }, {"bt0", "bt1", "bt5", "bt6", "bt7"}},
        {"of a foreign court, away",
         [](person& p) {
             world_builder::hold_rank(p, 81);
             // The position is set after the rank, so that the person ends up away whatever giving
             // the rank does to it.
             p.pos(20);
         },
         {}},
        {"away from court", [](person& p) { p.pos(3); }, {"bt1", "bt2", "bt5", "bt6", "bt7"}},
        {"rank 9", [](person& p) { world_builder::hold_post(p, 0, 9); },
         {"bt0", "bt1", "bt2", "bt3", "bt5", "bt6", "bt7"}},
        {"rank 4", [](person& p) { world_builder::hold_post(p, 0, 4); },
         {"bt0", "bt1", "bt2", "bt3", "bt4", "bt5", "bt6", "bt7"}},
        {"rank 2", [](person& p) { world_builder::hold_post(p, 0, 2); },
         {"bt0", "bt1", "bt2", "bt4", "bt5", "bt6", "bt7"}},
        {"rank 1", [](person& p) { world_builder::hold_post(p, 0, 1); }, everyone},
        {"a local post", [](person& p) { world_builder::hold_post(p, 300, 5); }, everyone},
        {"rank 5 with tag 18",
         [](person& p) {
             world_builder::hold_post(p, 0, 5);
             // Compared with the rows for an unmarried adult, tag 18 costs this person bt7, and
             // rank 5 here brings no bt3.
             p.tags.add(18);
         },
         {"bt0", "bt1", "bt2", "bt5", "bt6"}},
        {"palace rank 6", [](person& p) { world_builder::hold_rank(p, 6); }, {"bt0", "bt1", "bt2", "bt3"}},
        {"palace rank 19", [](person& p) { world_builder::hold_rank(p, 19); }, {"bt0", "bt1", "bt2", "bt3", "bt4"}},
        {"palace rank 3", [](person& p) { world_builder::hold_rank(p, 3); }, {"bt0", "bt1", "bt2", "bt4"}},
        {"palace rank 1", [](person& p) { world_builder::hold_rank(p, 1); }, {"bt0", "bt1", "bt2"}},
        {"punished", [](person& p) { world_builder::hold_rank(p, -1); }, {"bt0", "bt1", "bt2", "bt12"}},
        {"with a defect", [](person& p) { p.tags.add(15); }, {"bt0", "bt1", "bt2", "bt5", "bt6", "bt7", "bt13"}},
        {"with a defect, away",
         [](person& p) {
             p.tags.add(15);
             p.pos(3);
         },
         {"bt1", "bt2", "bt5", "bt6", "bt7"}},
        {"with a defect, free mode",
         [](person& p) {
             p.tags.add(15);
             // Free mode alone takes bt13 away again: the same tag at court without it does offer
             // the button.
             root::isfree = true;
         },
         everyone},
        {"an attendant", [](person& p) { world_builder::hold_post(p, 9, 0); }, {"bt0", "bt1", "bt2"}},
        {"held for a banquet of kind 7",
         [](person& p) {
             root::onparty = true;
             // The person's id stands in the last place with kind 7; the next row puts it in the
             // third place with kind 6, and there the bar is unchanged.
             dns::partycontent = {7, -1, -1, p.id()};
         },
         {"bt0", "bt1", "bt2", "bt7"}},
        {"a banquet of another kind",
         [](person& p) {
             root::onparty = true;
             dns::partycontent = {6, -1, p.id(), -1};
         },
         everyone},
        {"marriage decreed", [](person& p) { p.flags.add(70); }, {"bt0", "bt1", "bt2", "bt7"}},
        {"during appointments, rank 3 in office 40",
         [](person& p) {
             world_builder::hold_post(p, 40, 3);
             // The change of posts is on, yet bt23 comes from the post held: the next row has the
             // same flag and no post, and lacks the button.
             dns::onchangejob = true;
         },
         {"bt0", "bt1", "bt2", "bt23"}},
        {"during appointments, no post", [](person&) { dns::onchangejob = true; }, {"bt0", "bt1", "bt2"}},
    };
    for (const auto& c : cases) {
        // The world is emptied for each row, so the ruler and the person have to be made anew;
        // marks such as flag 73 cannot carry over.
        world_builder::reset();
        w.ruler();
        person& p = w.add(3, 30);
        c.set(p);
        root::showinfo(p.id());
        // The bar is read after a frame has passed, as in the other tests here that list its
        // buttons.
        s.ui.step_frames(1);
        EXPECT_EQ(buttons(), c.bar) << c.what;
        // The expected help is the buttons' texts joined in bar order. For bt0, bt5, bt6 that is
        // helpinfoact0 followed by helpinfoact5, as bt6 has an empty key and adds nothing.
        std::string help;
        for (const auto& name : c.bar)
            if (const std::string& key = help_of.at(name); !key.empty()) help += dns::af.at(key);
        // An empty bar gives an empty text, and then the help button itself must be hidden.
        EXPECT_EQ(help_shown(), !help.empty()) << c.what;
        if (!help.empty()) {
            s.click("info/bg/content/helpbt");
            EXPECT_EQ(tip(), help) << c.what;
        }
        // Resetting the world is not relied on for these globals: a row that sets one would
        // otherwise spoil the rows after it.
        root::isfree = false;
        dns::ongame = true;
        dns::onchangejob = false;
        root::onparty = false;
    }
    (void)ruler;
}

// Family ties decide the bar here. All the people live in one world and are opened in turn, so the
// cases also show that one panel's buttons do not stay for the next person.
TEST_F(action_bar, PartnersChildrenOfTheRulerAndTheRulerHimself) {
    person& ruler = w.ruler();
    person& married = w.add(3, 30);
    w.spouse(married);
    person& betrothed = w.add(3, 30);
    person& fiancee = w.add(4, 20);
    // A partner with months still to wait is a betrothal: bt5 and bt6 stay, while the married
    // person has lost them.
    betrothed.par(fiancee.id());
    betrothed.waitm(6);
    person& widower = w.add(3, 30);
    person& late = w.spouse(widower);
    // With the spouse dead the widower gets the same bar as an unmarried adult.
    late.live(false);
    person& small = w.child(ruler, nullptr, 4, 3);
    person& grown = w.child(ruler, nullptr, 25, 3);
    person& teen = w.child(ruler, nullptr, 15, 3);
    // Rank 13 is given to the child of 15 alone. His bar has bt9 and bt10 beyond that of the child
    // of 25, and bt11 comes before bt10.
    world_builder::hold_rank(teen, 13);

    const struct {
        const person* p;
        names bar;
    } cases[] = {
        {&married, {"bt0", "bt1", "bt2", "bt7"}},
        {&betrothed, {"bt0", "bt1", "bt2", "bt5", "bt6", "bt7"}},
        {&widower, {"bt0", "bt1", "bt2", "bt5", "bt6", "bt7"}},
        {&small, {"bt0", "bt1", "bt2"}},
        {&grown, {"bt0", "bt1", "bt2", "bt7", "bt8", "bt11"}},
        {&teen, {"bt0", "bt1", "bt2", "bt7", "bt8", "bt9", "bt11", "bt10"}},
    };
    for (const auto& c : cases) {
        root::showinfo(c.p->id());
        s.ui.step_frames(1);
        EXPECT_EQ(buttons(), c.bar) << dns::rename(c.p->id()) << " " << c.p->age();
    }

    root::showinfo(ruler.id());
    s.ui.step_frames(1);
    EXPECT_TRUE(buttons().empty());
    // The ruler's bar is empty until tag 16 gives him the cure button. His help stays hidden even
    // though bt13 has a help key for other people.
    ruler.tags.add(16);
    root::showinfo(ruler.id());
    s.ui.step_frames(1);
    EXPECT_EQ(buttons(), names{"bt13"});
    EXPECT_EQ(s.ui.text_of(bar_path("/bt13/Text")), dns::af.at("act9_1"));
    EXPECT_FALSE(help_shown());
    // The pills: pills_test.cpp; without network the cure is not offered.
    online::set_reachability([] { return false; });
    s.ui.click(bar_path("/bt13"));
    EXPECT_EQ(tip(), dns::af.at("helpnonet"));
    online::set_reachability(nullptr);
}

TEST_F(action_bar, ButtonsSendTheirActionsAndDroppingAPendingPostRefillsTheGrid) {
    w.ruler();
    person& p = w.official(40, 3);
    root::showinfo(p.id());
    s.ui.step_frames(1);
    EXPECT_EQ(s.ui.text_of(bar_path("/bt1/Text")), dns::af.at("act3"));
    EXPECT_EQ(s.ui.text_of(bar_path("/bt5/Text")), dns::af.at("act7"));
    EXPECT_EQ(s.ui.text_of(bar_path("/bt5/text0")), "-2");
    // The summons: summons_test.cpp; gifts and rebukes: gifts_test.cpp; promotion, demotion and the office
    // assignment panel: standing_actions_test.cpp.
    // Taking in: taking_in_test.cpp; the official, of his post's rank 7 once shown, declines either rank.
    root::sethp(5);
    for (const char* bt : {"/bt5", "/bt6"}) {
        s.ui.click(bar_path(bt));
        EXPECT_EQ(tip(), dns::rename(p.id()) + dns::af.at("infoact5t9")) << bt;
    }
    EXPECT_EQ(root::hp(), 5);

    // With the appointment screen open only the pending post can be dropped.
    root::presetjob();
    root::showsetjob();
    // He holds office 40 and is given 41 as a pending post. The grid has to be refreshed before it
    // lists him there, and the assertion below stops the test if it does not.
    root::settempjob(p.id(), 41);
    root::refreshsetjob();
    ASSERT_TRUE(dns::jobp.at(41).contains(p.id()));
    root::showinfo(p.id());
    s.ui.step_frames(1);
    EXPECT_EQ(buttons(), (names{"bt0", "bt1", "bt2", "bt23"}));
    EXPECT_EQ(s.ui.text_of(bar_path("/bt23/Text")), dns::af.at("act6_1"));
    s.ui.click(bar_path("/bt23"));
    // Dropping the post clears it on the person and takes him out of the grid's map at once, with
    // no separate refresh from the test.
    EXPECT_EQ(p.tempjob(), 0);
    EXPECT_FALSE(dns::jobp.at(41).contains(p.id()));
    EXPECT_FALSE(s.ui.is_shown(bar_path("/bt23")));
    EXPECT_EQ(p.job(), 40);  // nothing applied before the grid is confirmed
}

// Called with false, refreshinfoactbt removes the buttons and the help and builds nothing new. The
// bar is first proved to be filled, or the empty result would mean nothing.
TEST_F(action_bar, WithFalseTheBarIsOnlyEmptied) {
    w.ruler();
    person& p = w.add();
    root::showinfo(p.id());
    s.ui.step_frames(1);
    ASSERT_FALSE(buttons().empty());
    root::refreshinfoactbt(false);
    s.ui.step_frames(1);
    EXPECT_TRUE(buttons().empty());
    EXPECT_FALSE(help_shown());
}

}  // namespace

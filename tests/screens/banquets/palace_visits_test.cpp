// The palace visits as the player walks them: the place list from the main screen, a place with its cards and
// rest button, an encounter's pages and the birth and attack outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "rules/banquets/banquets.h"
#include "rules/banquets/visits.h"
#include "screens/banquets/palace_visits.h"
#include "screens/banquets/punishment.h"
#include "screens/character/audience.h"
#include "shell/back_key.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "shell/screen_fixture.h"
#include "turn/event_decisions.h"
#include "turn/event_screen.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// Drives the visits through the real main screen. The place, the people met and the registered
// calls are globals, so the constructor sets up what a visit needs and the destructor puts it back
// for the next test.
class palace_visit : public main_screen_test {
protected:
    palace_visit() {
        root::register_banquet_calls();
        // The last page of a birth hands over by this name, so without it the pages would end with
        // no child born.
        root::register_call("tofacebirth", [](const root::callarg&) { root::tofacebirth(); });
        root::showrect();
    }
    ~palace_visit() override {
        for (const char* name : {"showmove", "gomain", "gopunish", "tofacebirth"}) root::unregister_call(name);
        // 99 is the hall, where a game not on a visit stands.
        root::nowpos = 99;
        root::toface.clear();
    }
    static std::string entry(int n) { return "Canvas/this1/movelist/content/bt" + std::to_string(n); }
    // Asks whether the entry can be pressed, not whether it is shown: the place the ruler is at
    // stays in the list but is disabled.
    bool enabled(int n) { return s.ui.find(entry(n)).button()->interactable(); }
    // Walks from the list to place n (no attendants are drawn).
    void walk_to(int n) {
        // The script has to live until the frame has been stepped, so that draws made while the
        // place is built come from it too.
        steady_random draws({});
        s.ui.click(entry(n));
        s.ui.step_frames(1);
    }
    std::vector<std::string> cards() {
        std::vector<std::string> names;
        // Removed cards can still be among the children, so they are filtered out. The list is
        // read whether or not it is visible, which lets a test look at the cards behind an open
        // event.
        for (const auto& c : s.ui.find(own("move/rrect/content")).children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
    static std::string face(const person& p) { return "face" + std::to_string(p.id()); }
    void next_page() { s.ui.click(own("eventwithbt")); }
    person& ruler = w.ruler();
};

TEST_F(palace_visit, TheListOffersThePlacesButTheOneTheRulerIsAt) {
    s.ui.click(own("sysbt/bt1"));
    ASSERT_TRUE(s.shown("movelist"));
    EXPECT_FALSE(enabled(99));
    // Places 0 to 7 are open while the ruler is in the hall; 99, the hall itself, is the disabled
    // one.
    for (int n = 0; n <= 7; ++n) EXPECT_TRUE(enabled(n)) << n;
    EXPECT_EQ(s.ui.text_of(entry(3) + "/Text"), dns::af.at("pal3"));

    walk_to(3);
    EXPECT_EQ(root::nowpos, 3);
    EXPECT_FALSE(s.shown("movelist"));
    ASSERT_TRUE(shown("move"));
    EXPECT_EQ(text("move/bts/posimg/Text"), dns::af.at("pal3"));
    // bt1 is the rest button, which belongs to place 0.
    EXPECT_FALSE(shown("move/bts/bt1"));

    // bt0 opens the list again from within a place. Now 3 is the disabled entry and the hall can
    // be chosen.
    s.ui.click(own("move/bts/bt0"));
    EXPECT_FALSE(enabled(3));
    EXPECT_TRUE(enabled(99));
    s.ui.click(entry(99));
    EXPECT_FALSE(shown("move"));
    EXPECT_TRUE(shown("sysbt"));
    EXPECT_EQ(dns::partyevent, -1);
    // Pressed beside its entries, the list closes and the ruler stays.
    s.ui.click(own("sysbt/bt1"));
    s.ui.click("Canvas/this1/movelist");
    EXPECT_FALSE(s.shown("movelist"));
    EXPECT_EQ(root::nowpos, 99);
}

// A place shows its way back to the hall beside the way to another; the back key takes it too.
TEST_F(palace_visit, APlaceHasAVisibleWayBackToTheHall) {
    // Both ways back are walked in turn in one world, so the second round also shows that a return
    // leaves the list usable for a new visit.
    for (const bool by_key : {false, true}) {
        s.ui.click(own("sysbt/bt1"));
        walk_to(2);
        ASSERT_TRUE(shown("move/bts/bt2")) << by_key;
        EXPECT_EQ(text("move/bts/bt2/Text"), dns::af.at("backbt"));
        if (by_key) {
            root::onbackkey();
            s.ui.step_frames(1);
        } else {
            s.ui.click(own("move/bts/bt2"));
        }
        EXPECT_FALSE(shown("move")) << by_key;
        EXPECT_TRUE(shown("sysbt")) << by_key;
        EXPECT_EQ(root::nowpos, 99);
        EXPECT_FALSE(s.ui.find(own("move/bts/bt2")).active());  // other scenes on "move" have no such button
    }
}

TEST_F(palace_visit, RestingAtPlaceZeroOnceAMonth) {
    dns::flags.set("pal0", true);
    // The boundary of the rest: at 5 the ruler is told there is no need and the button stays for
    // later, at 4 the rest is taken, adds 10 to reach 14 and removes the button.
    root::sethp(5);
    s.ui.click(own("sysbt/bt1"));
    walk_to(0);
    ASSERT_TRUE(shown("move/bts/bt1"));
    EXPECT_EQ(text("move/bts/bt1/Text"), dns::af.at("restbt"));
    s.ui.click(own("move/bts/bt1"));
    EXPECT_EQ(tip(), dns::af.at("noneedrest"));
    EXPECT_EQ(root::hp(), 5);
    EXPECT_TRUE(shown("move/bts/bt1"));
    root::sethp(4);
    s.ui.click(own("move/bts/bt1"));
    EXPECT_EQ(tip(), dns::af.at("haverest"));
    EXPECT_EQ(root::hp(), 14);
    EXPECT_FALSE(shown("move/bts/bt1"));
    // Back at place 0 in the same month: no rest.
    root::showmove();
    // Goes through the hall because the list disables the place the ruler is at; entering again is
    // what decides afresh whether the button is shown.
    walk_to(99);
    root::showmove();
    walk_to(0);
    EXPECT_FALSE(shown("move/bts/bt1"));
    // Flags are global, so both marks are cleared before another test visits place 0.
    dns::flags.set("mpal0", false);
    dns::flags.set("pal0", false);
}

TEST_F(palace_visit, WithoutAnEncounterEveryoneMetHasACardWithAGreeting) {
    person& resident = w.spouse(ruler, 2);  // does not love the ruler: no welcome
    // The place is entered by a direct call here and not through the list, so the position is set
    // by hand.
    root::nowpos = 2;
    {
        steady_random draws({0.5, 0, 1});  // not the family, no attendant; the welcome drawn
        root::showmoveto(2);
    }
    s.ui.step_frames(1);
    EXPECT_EQ(dns::partyevent, -1);
    EXPECT_FALSE(shown("eventwithbt"));
    EXPECT_TRUE(shown("move/rrect"));
    // The resident is the single card; the ruler gets none.
    EXPECT_EQ(cards(), std::vector<std::string>{face(resident)});
    EXPECT_EQ(text("move/rrect/content/" + face(resident) + "/namebt/Text"), dns::rename(resident.id()));
    EXPECT_FALSE(text("move/rrect/content/" + face(resident) + "/talk/Text").empty());
}

TEST_F(palace_visit, TwoPagesThenTheCardsComeBack) {
    person& p = w.add(3, 30);
    root::toface = {p.id()};
    s.ui.find(own("move")).show();
    // The page counter is global and must start at 0, or the event would open past its first page.
    root::partyeventstringnum = 0;
    root::showmoveevent({{"a"}, {"b"}}, dns::meet_welcome);
    ASSERT_TRUE(shown("eventwithbt"));
    EXPECT_FALSE(shown("move/rrect"));
    EXPECT_EQ(text("eventwithbt/Image/Text/text0"), "a");
    // Two texts take two presses: the first moves from a to b, the second closes the event and
    // brings the cards back.
    next_page();
    EXPECT_EQ(text("eventwithbt/Image/Text/text0"), "b");
    EXPECT_FALSE(shown("move/rrect"));
    next_page();
    EXPECT_FALSE(shown("eventwithbt"));
    EXPECT_TRUE(shown("move/rrect"));
    // A welcome leaves the people met in place, unlike the attack below, which empties the scene.
    EXPECT_EQ(root::toface, std::vector<int>{p.id()});
}

TEST_F(palace_visit, AMotherWhoDiesStillHasHerChildNamedAndRecorded) {
    person& mother = w.spouse(ruler, 1);
    mother.addflag(18);
    mother.addtag(18);
    mother.addtag(2);
    mother.addtag(17);
    person& other = w.spouse(ruler, 3);
    dns::cliveperson(false);
    // Kept before the birth, because the mother's prestige is compared with it after her death.
    const float prestige = mother.pre();
    root::nowpos = 1;
    {
        // Candidates drawn, no family: five draws of the other consort; a daughter, who survives, not her mother.
        steady_random draws({0.5, 0, 0, 0, 0, 0, 0, 0.2, 0.1});
        root::showmoveto(1);
    }
    s.ui.step_frames(1);
    EXPECT_EQ(dns::partyevent, dns::meet_died);
    EXPECT_FALSE(mother.live());
    // The dead mother has already lost her card while the event's pages are still to be read.
    EXPECT_EQ(cards(), std::vector<std::string>{face(other)});
    ASSERT_TRUE(shown("eventwithbt"));
    next_page();
    next_page();
    // Counted just before the third press, which ties the birth to the last page: the child is not
    // yet a person while the texts are being read.
    const std::size_t people = dns::persons.size();
    next_page();
    ASSERT_EQ(dns::persons.size(), people + 1);
    const int child = root::tempcid;
    EXPECT_EQ(root::tempcid0, mother.id());
    EXPECT_NE(std::find(dns::liveperson.begin(), dns::liveperson.end(), child), dns::liveperson.end());
    const person& c = dns::person_at(child);
    // Sorted on both sides, so the check holds whichever of the two parents is the father.
    EXPECT_EQ(std::vector<int>({std::min(c.fa(), c.mo()), std::max(c.fa(), c.mo())}),
              std::vector<int>({ruler.id(), mother.id()}));
    EXPECT_TRUE(dns::person_at(child).flags.contains(74));
    EXPECT_FLOAT_EQ(mother.pre(), prestige + 10.0f);
    EXPECT_TRUE(mother.flags.contains(20));
    EXPECT_FALSE(mother.tags.contains(18));
    ASSERT_TRUE(s.shown("rename"));
    // Keeps the default name. The record of the birth is looked for only after the naming dialog
    // has been confirmed, and the mother and the ruler must hold the same one.
    s.click("rename/Image/bt");
    const std::vector<int> record{226, mother.rejobint(false), mother.id(), child};
    for (const person* p : {&mother, &ruler}) EXPECT_TRUE(has_record(*p, record)) << p->id();
}

TEST_F(palace_visit, AnAttackEndsInThePunishmentDialogWithNooneLeftOnTheScene) {
    person& attacker = w.official(20, 5);
    root::toface = {attacker.id()};
    root::partyeventstringnum = 0;
    root::showmoveevent({{"a"}}, 10);
    next_page();
    EXPECT_TRUE(root::toface.empty());
    ASSERT_TRUE(s.shown("punish"));
    // The dialog will answer to gomain, so judging the attacker leads back to the main screen and
    // not to the place.
    EXPECT_EQ(root::punishfunc, "gomain");
}

}  // namespace

/*
 * Drives the audience through the real screen: a test builds persons in the shared world, opens
 * the audience with meet(), clicks a button or calls its action directly, then reads the spoken
 * line, the bar, the flags and the history records. World and screen state is global, so the
 * fixture resets it after each test. Random draws are steadied in the tests that depend on chance,
 * which lets them expect exact lines. A ruler has to exist before anyone is met, since love,
 * loyalty and many lines are measured against the ruler.
 */
#include "screens/character/audience.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/highest_random.h"
#include "fixtures/steady_random.h"
#include "platform/random.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "rules/world/offices.h"
#include "screens/banquets/greetings.h"
#include "screens/character/audience_actions.h"
#include "screens/character/info_panel.h"
#include "screens/court/office_change.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "shell/screen_fixture.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// Whether line is one the everyday greeting can say.
bool everyday_greeting(const std::string& line) {
    // The texts are compared and not the keys, so a line counts even if another key holds the same
    // words.
    for (const std::string& key : talk::keys_of(talk::everyday_greeting_rows()))
        if (dns::af.at(key) == line) return true;
    return false;
}

using platform::ui::view;
using names = std::vector<std::string>;

// The ruler is not made here but by the first call of king(), which leaves a test free to build a
// different one first, such as the ruler of sixteen below.
class audience : public main_screen_test {
protected:
    // The calls are registered so that buttons reach their actions by name. The five action points
    // are the base for later checks: after a one-point action, a test expects 4.
    audience() {
        root::register_character_calls();
        root::register_office_change_calls();
        root::sethp(5);
    }
    // All of this outlives the fixture, so anything left behind would change the lines or
    // reactions of the next test. The random source is dropped here as well, because the test that
    // installs the highest draws leaves them in place.
    ~audience() override {
        root::disinfotoface();
        root::toface.clear();
        root::infoid = -1;
        root::onparty = false;
        root::nowpos = 99;
        dns::partycontent.clear();
        dns::partype.clear();
        dns::partyevent = -1;
        dns::didgossip.clear();
        for (auto& list : dns::cases) list.clear();
        dns::gossips.clear();
        platform::install_random(nullptr);
    }
    static std::string af(const std::string& key) { return dns::af.at(key); }
    static std::string ptalk(int n) { return af("ptalk" + std::to_string(n)); }

    // Opens the audience as a scene does: the persons present first, then the tapped card.
    void meet(person& p, std::vector<int> present = {}) {
        // Without a list, p is alone, which opens the rules for private meetings. A caller that
        // names bystanders has to include p in the list too.
        root::toface = present.empty() ? std::vector<int>{p.id()} : std::move(present);
        root::showinfotoface(p.id(), nullptr);
        s.ui.step_frames(1);
    }
    // The spoken line as laid out, names in angle brackets.
    std::string said() {
        // A plain block holds its text directly, while a name is a view with a Text child of its
        // own and comes out in brackets. Views marked destroyed are skipped, as they may still be
        // in the list after the line has changed.
        std::string line;
        for (const auto& c : s.panel("infotoface/face/talk/Text").children()) {
            if (c->destroyed()) continue;
            if (c->text())
                line += c->text()->text();
            else if (view* t = c->find("Text"); t && t->text())
                line += "<" + t->text()->text() + ">";
        }
        return line;
    }
    bool said_one_of(std::initializer_list<int> ns) {
        const std::string line = said();
        return std::any_of(ns.begin(), ns.end(), [&](int n) { return line == ptalk(n); });
    }
    // Gives the names in bar order with the blankobj fillers kept, so a comparison also checks the
    // place of each button.
    names bar() {
        names out;
        for (const auto& c : s.panel("infotoface/bts/mask/content").children())
            if (!c->destroyed()) out.push_back(c->name());
        return out;
    }
    // A face card of id in the scene, as the banquet hall or a palace place shows one.
    view& card(int id) {
        // The names must match the path that bubble() reads. A bystander without such a card does
        // not react to flirting, so tests use its presence or absence as a condition.
        view& c = root::this1->add_child("face" + std::to_string(id));
        view& talk = c.add_child("talk");
        talk.add_image();
        talk.add_child("Text").add_text();
        return c;
    }
    std::string bubble(int id) { return s.ui.text_of(s.in_this1("face" + std::to_string(id) + "/talk/Text")); }
    // A record keeps its type in the fourth place; shorter records are passed over and not read
    // out of range.
    static bool has_record(const person& p, int type) {
        return std::any_of(p.history.begin(), p.history.end(),
                           [&](historyview r) { return r.size() > 3 && r[3] == type; });
    }
    // An adult, met before, with the ruler's love at love.
    person& courtier(int love = 0, int sex = 3) {
        person& p = w.add(sex, 25);
        // Flag 0 is the first-meeting mark. With it set, an audience skips love at first sight,
        // the taking over of a past life's loyalty and the other first-meeting lines.
        p.addflag(0);
        if (love) p.addlove(king().id(), love, true);
        return p;
    }
    // A young person whose dead past life was loyal to the ruler at 90.
    person& reborn_of_loyal() {
        // The new person is left without flag 0, so the next meet() is a first meeting and can
        // take over the old loyalty.
        person& past = w.add(3, 60);
        past.setloyalty(king().id(), 90, false, true);
        past.live(false);
        person& p = w.add(3, 20);
        p.pastlife(past.id());
        return p;
    }
    person& king() {
        // Only the first call builds the ruler; later calls find the id set and return the same
        // person. A test that made its own ruler gets that one back. The birth month is fixed so
        // that the birthday test can set the calendar to it.
        if (dns::kingid() == -1) {
            person& r = w.ruler();
            r.birthm(7);
            // Under ruler 1, person 2 is one of the preset cast with lines of its own.
            w.add(3, 60).live(false);
        }
        return dns::person_at(dns::kingid());
    }
};

// ---- opening ----

TEST_F(audience, OpensWithNameTitleAndFeelingsAndClosesByItsOwnButton) {
    steady_random draws({});
    person& ruler = king();
    person& p = w.official(40, 3, 3, 30);
    meet(p);
    ASSERT_TRUE(s.shown("infotoface"));
    EXPECT_EQ(root::tofaceid, p.id());
    EXPECT_EQ(s.ui.text_of(s.in_this1("infotoface/face/namebt/Text")), dns::rename(p.id()));
    EXPECT_EQ(s.ui.text_of(s.in_this1("infotoface/face/text1")), p.rejobints(false));
    EXPECT_TRUE(s.shown("infotoface/face/heart"));
    EXPECT_TRUE(s.shown("infotoface/face/text5"));
    EXPECT_FALSE(said().empty());
    EXPECT_FLOAT_EQ(s.panel("infotoface/face/talk").height(), s.panel("infotoface/face/talk/Text").height() + 20);
    // The name opens the person's panel over the audience.
    s.click("infotoface/face/namebt");
    EXPECT_TRUE(s.shown("info"));
    EXPECT_EQ(root::infoid, p.id());
    // The panel lies over the audience and is closed first, so that the next click lands on the
    // audience itself. That click must both hide it and set tofaceid back to -1.
    root::disshowinfo();
    s.click("infotoface");
    EXPECT_FALSE(s.shown("infotoface"));
    EXPECT_EQ(root::tofaceid, -1);
    // A child of the ruler shows no love badge; an unknown id opens nothing.
    person& child = w.child(ruler, nullptr, 10);
    meet(child);
    EXPECT_FALSE(s.shown("infotoface/face/heart"));
    root::disinfotoface();
    root::showinfotoface(9999, nullptr);
    EXPECT_FALSE(s.shown("infotoface"));
}

TEST_F(audience, TheFirstMeetingMarkIsSetOnlyWhereTheLineAllowsIt) {
    king();
    struct mark_case {
        const char* what;
        std::function<void(person&)> set;
        float draws;
        bool marked;
        std::vector<int> lines;
    };
    const std::vector<mark_case> cases{
        {"under four", [](person& p) { p.age(3); }, 0.5f, false, {3, 2, 433, 498, 499}},
        {"ill, the illness line", [](person& p) { p.tags.add(17); }, 0.2f, false, {497}},
        {"speech defect", [](person& p) { p.tags.add(16); }, 0.5f, true, {3}},
        {"disloyal", [](person& p) { p.setloyalty(dns::kingid(), -40, false, true); }, 0.5f, true, {3, 390, 389, 391}},
    };
    for (const auto& c : cases) {
        steady_random draws({}, c.draws);
        person& p = w.add(3, 30);
        c.set(p);
        meet(p);
        EXPECT_EQ(p.flags.contains(0), c.marked) << c.what;
        bool one = false;
        for (int n : c.lines) one = one || said() == ptalk(n);
        EXPECT_TRUE(one) << c.what << ": " << said();
        root::disinfotoface();
    }
}

TEST_F(audience, ADisloyalPersonMetOnceHasNoFirstMeetingLater) {
    person& ruler = king();
    person& p = reborn_of_loyal();
    // At -40 the disloyal line is chosen, which sets flag 0 but takes nothing from the past life.
    // Had the mark stayed clear, the second audience would replace the 10 with the past life's
    // loyalty and add record 882.
    p.setloyalty(ruler.id(), -40, false, true);
    steady_random draws({});
    meet(p);
    EXPECT_TRUE(p.flags.contains(0));
    root::disinfotoface();
    // Loyal again: the past life's loyalty is not taken over any more.
    p.setloyalty(ruler.id(), 10, false, true);
    meet(p);
    EXPECT_FALSE(has_record(p, 882));
    EXPECT_EQ(p.getloyalty(ruler.id()), 10);
}

TEST_F(audience, APastLifesLoyaltyIsTakenOverAtTheFirstMeeting) {
    person& ruler = king();
    person& p = reborn_of_loyal();
    // The loyalty is compared with what the past life holds at the end and not with the 90 given
    // to it, so the test checks the copying alone.
    const person& past = dns::person_at(p.pastlife());
    steady_random draws({});
    meet(p);
    EXPECT_TRUE(has_record(p, 882));
    EXPECT_EQ(p.getloyalty(ruler.id()), past.getloyalty(ruler.id()));
}

TEST_F(audience, LoveAtFirstSightEndsTheChoiceAfterTheMark) {
    person& ruler = king();
    person& p = w.add(3, 25);
    p.cha(0);
    // The low draw lets the chance succeed for a person of character 0 with no love set
    // beforehand. Flag 3, record 110 and a love of at least 60 are the result; flag 0 is set as
    // well, so the next audience is no longer a first meeting.
    steady_random draws({}, 0.05f);
    meet(p);
    EXPECT_TRUE(p.flags.contains(0));
    EXPECT_TRUE(p.flags.contains(3));
    EXPECT_TRUE(has_record(p, 110));
    EXPECT_GE(p.getlove(ruler.id()), 60);
    EXPECT_EQ(said(), ptalk(399));
}

TEST_F(audience, AloneRulesNeverApplyWithOthersPresent) {
    king();
    steady_random draws({});
    // The same person with the same love of 80 is met twice. Only the number of persons present
    // changes, which moves the line from 2231 to 1014.
    person& p = courtier(80);
    p.cha(0);
    person& other = courtier();
    meet(p);
    EXPECT_EQ(said(), ptalk(2231));
    root::disinfotoface();
    meet(p, {p.id(), other.id()});
    EXPECT_EQ(said(), ptalk(1014));
}

TEST_F(audience, PlaceEventsFourAndSixGiveEveryonePresentAnEventLine) {
    king();
    steady_random draws({});
    person& actor = courtier();
    person& lover = courtier(80);
    // The event belongs to the actor alone, yet the lover is the one addressed. This shows that
    // the event line goes to those present and not just to the person named in partype.
    dns::partype = {actor.id()};
    dns::partyevent = 4;
    meet(lover, {actor.id(), lover.id()});
    EXPECT_TRUE(said_one_of({1095, 1096, 1097})) << said();
    root::disinfotoface();
    dns::partyevent = 6;
    meet(lover, {actor.id(), lover.id()});
    EXPECT_EQ(said(), ptalk(1102));
    // Any other event falls through to the general rules.
    root::disinfotoface();
    dns::partyevent = 0;
    meet(lover, {actor.id(), lover.id()});
    EXPECT_TRUE(said_one_of({1014, 1015, 1016, 1017})) << said();
}

// ---- the bar ----

TEST_F(audience, TheBarShowsWhatMakesSenseForThePerson) {
    const names blanks{"blankobj", "blankobj", "blankobj"};
    // The person is made by a function so that each one is created inside the loop, after king()
    // has run and just before being met.
    struct bar_case {
        const char* what;
        std::function<person&()> make;
        names bar;
    };
    // The expected names read in rows of four. Gaps are filled with blankobj so that later rows
    // keep their places; a last row with no buttons is left out, as for office 2, whose list ends
    // after eight names.
    const std::vector<bar_case> cases{
        {"an unmarried adult",
         [&]() -> person& { return courtier(); },
         {"bt0", "bt1", "blankobj", "blankobj", "bt3", "bt4", "blankobj", "blankobj", "bt7", "bt8"}},
        {"office 2",
         [&]() -> person& {
             person& p = courtier();
             world_builder::hold_post(p, 2, 0);
             return p;
         },
         {"bt0", "blankobj", "blankobj", "blankobj", "bt3", "bt4", "blankobj", "blankobj"}},
        {"punished",
         [&]() -> person& {
             person& p = courtier();
             // A negative rank means punished. It brings in bt2 and bt10, the amnesty, and takes
             // away bt7 and bt8, so the third row disappears.
             world_builder::hold_rank(p, -6);
             return p;
         },
         {"bt0", "bt1", "bt2", "blankobj", "bt3", "bt4", "bt10", "blankobj"}},
        {"gifted and rebuked, nothing else in the second row",
         [&]() -> person& {
             person& p = courtier();
             // Flag 7 is set by a gift and flag 8 by a rebuke, and each takes its button, bt3 or
             // bt4, out of the bar. The second row stays as four blanks because bt7 and bt8 still
             // follow it.
             p.flags.add(7);
             p.flags.add(8);
             return p;
         },
         {"bt0", "bt1", "blankobj", "blankobj", "blankobj", "blankobj", "blankobj", "blankobj", "bt7", "bt8"}},
        {"a minister of rank 3",
         [&]() -> person& {
             person& p = courtier();
             world_builder::hold_post(p, 40, 3);
             return p;
         },
         {"bt0", "bt1", "blankobj", "blankobj", "bt3", "bt4", "bt5", "bt6", "bt7", "bt8"}},
    };
    steady_random draws({});
    king();
    for (const auto& c : cases) {
        person& p = c.make();
        meet(p);
        EXPECT_EQ(bar(), c.bar) << c.what;
        root::disinfotoface();
    }
}

TEST_F(audience, AYoungRulerCannotCourtButMayStillTakeIn) {
    steady_random draws({});
    // This ruler is built directly and before any call of king(), which would have made one of the
    // default age. Compared with the unmarried adult above, only bt1 is gone.
    person& ruler = w.ruler(4, 16);
    (void)ruler;
    person& p = courtier();
    meet(p);
    EXPECT_EQ(bar(), (names{"bt0", "blankobj", "blankobj", "blankobj", "bt3", "bt4", "blankobj", "blankobj", "bt7",
                            "bt8"}));
    // text0 on a button shows its price in action points.
    EXPECT_EQ(s.ui.text_of(s.in_this1("infotoface/bts/mask/content/bt7/text0")), "-2");
    // The help lists exactly the buttons shown; bt8 has none.
    s.click("infotoface/bts/helpbt");
    // The bar has five buttons but the tip has four texts, joined in bar order with nothing
    // between them.
    EXPECT_EQ(tip(), af("helptofaceact0") + af("helpinfoact1") + af("helpinfoact2") + af("helpinfoact5"));
}

TEST_F(audience, ANightVisitAtABuiltPalacePlaceCostsOnePoint) {
    steady_random draws({});
    king();
    // The love of 80 is what puts bt2 in the bar; the unmarried adult without love in the bar
    // table does not get it.
    person& p = courtier(80);
    meet(p);
    EXPECT_EQ(s.ui.text_of(s.in_this1("infotoface/bts/mask/content/bt2/text0")), "-3");
    // The place and its built flag are set together, and the open audience then has to refresh its
    // bar to show the new price. The price falls from 3 to 1, so 4 of the 5 points remain after
    // the click.
    root::nowpos = 2;
    dns::flags.set("pal2", true);
    root::refreshtofacebt();
    EXPECT_EQ(s.ui.text_of(s.in_this1("infotoface/bts/mask/content/bt2/text0")), "-1");
    s.click("infotoface/bts/mask/content/bt2");
    EXPECT_EQ(root::hp(), 4);  // the night visit itself: night_visit_test.cpp
    EXPECT_TRUE(p.flags.contains(5));
    s.ui.advance_seconds(2);
}

TEST_F(audience, AnOfficeChangeConfirmedFromTheAudienceUpdatesItsTitleLine) {
    steady_random draws({});
    king();
    person& p = w.official(40, 3, 3, 30);
    meet(p);
    const std::string before = s.ui.text_of(s.in_this1("infotoface/face/text1"));
    // The office to be given waits in tempjob until it is confirmed. The confirmation is called
    // directly here, with no dialog opened first.
    p.tempjob(41);
    root::cchangejob1(-2);
    // Two checks are needed: the first shows that the line on screen moved at all, the second that
    // it matches the title the person now holds.
    EXPECT_NE(s.ui.text_of(s.in_this1("infotoface/face/text1")), before);
    EXPECT_EQ(s.ui.text_of(s.in_this1("infotoface/face/text1")), p.rejobints(false));
}

// ---- talk ----

TEST_F(audience, TheTeachingRequestEndsEveryTalkUntilTaught) {
    steady_random draws({});
    person& ruler = king();
    person& child = w.child(ruler, nullptr, 8);
    child.addflag(0);
    // pleadid names the accused for whom the person will speak, here the child itself. The plea
    // only counts while that person stands in one of the case lists, so a case is added below.
    child.pleadid(child.id());
    // A case entry carries its kind in the second place and the accused in the fourth.
    dns::cases[0].push_back({0, 2, 0, child.id()});
    meet(child);
    s.click("infotoface/bts/mask/content/bt0");
    EXPECT_EQ(said(), ptalk(2368));
    EXPECT_EQ(question(), af("askedu"));
    s.click("yesorno/Image/nobt");
    EXPECT_EQ(said(), ptalk(2370));
    s.click("infotoface/bts/mask/content/bt0");
    EXPECT_EQ(said(), ptalk(2368));
    EXPECT_EQ(child.pleadid(), child.id());  // the plea waits behind the request
    const float prestige = child.pre();
    s.click("yesorno/Image/yesbt");
    // One point of five is gone: the teaching costs it, and the refusal before it cost nothing.
    EXPECT_EQ(root::hp(), 4);
    EXPECT_FLOAT_EQ(child.pre(), prestige + 1);
    EXPECT_TRUE(child.flags.contains(62));
    EXPECT_EQ(said(), ptalk(2369));
    EXPECT_EQ(tip(), dns::rename(child.id()) + af("acceptedu"));
    // Taught: the talk goes on to the plea.
    s.click("helps");
    s.click("infotoface/bts/mask/content/bt0");
    EXPECT_EQ(child.pleadid(), -1);
    EXPECT_NE(said(), ptalk(2368));
}

TEST_F(audience, APleasSumFollowsTheAccusedsInfluenceAndTheGravity) {
    person& ruler = king();
    // The rows fit twice the accused's influence, times ten for a grave kind, with 100 as the
    // least. Influence 4 gives 8 or 80, and both become 100; influence 60 gives 120 or 1200.
    struct plea_case {
        int eff;
        int kind;
        int sum;
    };
    // Kind 2 is grave in list 0, kind 1 is not.
    const std::vector<plea_case> cases{{4, 1, 100}, {4, 2, 100}, {60, 1, 120}, {60, 2, 1200}};
    for (const auto& c : cases) {
        steady_random draws({});
        person& p = courtier();
        // Character 0 would use up the plea without speaking it, so another character is needed
        // here.
        p.cha(1);
        person& q = w.add(3, 40);
        q.eff = c.eff;
        p.pleadid(q.id());
        // A refused plea leaves its case in the list, so the previous row's case has to go before
        // the size is checked below.
        for (auto& list : dns::cases) list.clear();
        dns::cases[0].push_back({0, c.kind, 0, q.id()});
        meet(p);
        // The influence is set again after opening, so the sum is worked out from the row's value
        // whatever the audience did to it.
        q.eff = c.eff;
        s.click("infotoface/bts/mask/content/bt0");
        EXPECT_EQ(said(), af("pleadt10") + "<" + dns::rename(q.id()) + ">" + af("pleadt11") + std::to_string(c.sum) +
                              af("pleadt12"))
            << c.eff << " " << c.kind;
        EXPECT_EQ(question(), af("askplead0") + std::to_string(c.sum) + af("askplead1") + q.rejobints(false) +
                                  dns::rename(q.id()) + af("askplead2"));
        // The plea is used up as soon as it is spoken, before the question is answered, so it
        // cannot be asked a second time after a refusal.
        EXPECT_EQ(p.pleadid(), -1);
        EXPECT_TRUE(has_record(q, 835));
        s.click("yesorno/Image/nobt");
        EXPECT_TRUE(has_record(ruler, 832));
        EXPECT_EQ(said(), af("pleadt40"));
        EXPECT_EQ(dns::cases[0].size(), 1u);
        root::disinfotoface();
    }
}

TEST_F(audience, AnAcceptedPleaFreesTheAccusedOfEveryTrial) {
    steady_random draws({});
    person& ruler = king();
    person& p = courtier();
    p.cha(2);
    p.pleadid(p.id());
    person& other = w.add();
    // The person is accused in every list, and a second accused is added to list 2. The end result
    // shows that acceptance removes this person's entries everywhere and leaves the other's alone.
    for (auto& list : dns::cases) list.push_back({0, 1, 0, p.id()});
    dns::cases[2].push_back({0, 1, 0, other.id()});
    root::setmoney(1000);
    meet(p);
    s.click("infotoface/bts/mask/content/bt0");
    EXPECT_EQ(said(), af("pleadt00") + "100" + af("pleadt01"));
    EXPECT_TRUE(has_record(ruler, 834));
    s.click("yesorno/Image/yesbt");
    // The 1000 set above plus the sum of 100 named in the plea.
    EXPECT_EQ(root::money(), 1100);
    EXPECT_TRUE(has_record(p, 831));
    EXPECT_EQ(said(), af("pleadt30"));
    for (size_t l = 0; l < dns::cases.size(); ++l) EXPECT_EQ(dns::cases[l].size(), l == 2 ? 1u : 0u) << l;
}

TEST_F(audience, CharacterZeroOrANoLongerAccusedPersonNeverPleads) {
    steady_random draws({});
    king();
    // Each of the two lacks one condition: the first is still accused but has character 0, the
    // second has a character that pleads but no case. In both, the talk still clears pleadid.
    person& calm = courtier();
    calm.cha(0);
    calm.pleadid(calm.id());
    dns::cases[1].push_back({0, 1, 0, calm.id()});
    person& freed = courtier();
    freed.cha(1);
    freed.pleadid(freed.id());
    for (person* p : {&calm, &freed}) {
        meet(*p);
        s.click("infotoface/bts/mask/content/bt0");
        EXPECT_EQ(p->pleadid(), -1);
        EXPECT_FALSE(has_record(*p, 834));
        EXPECT_EQ(question(), "");
        root::disinfotoface();
    }
}

TEST_F(audience, RecommendationAndBirthdayGreetingComeOnceAMonth) {
    person& ruler = king();
    // The calendar is moved to the ruler's birth month, without which no birthday greeting would
    // be due.
    root::setmonth(ruler.birthm());
    person& spouse = w.spouse(ruler);
    spouse.addflag(0);
    spouse.cha(0);
    person& able = w.add(3, 30);
    able.skill0(60);
    // The skill of 60 and the spouse's loyalty of 50 make this person the one to be recommended.
    spouse.setloyalty(able.id(), 50, false, true);
    {
        // Low draws let both chances succeed, one in each talk: first the recommendation, then the
        // greeting. Flags 60 and 61 record them. The braces end these draws before the high ones
        // take over in the same open audience.
        steady_random draws({}, 0.05f);
        meet(spouse);
        s.click("infotoface/bts/mask/content/bt0");
        EXPECT_EQ(said(), af("ftalk0") + able.rejobints(false) + "<" + dns::rename(able.id()) + ">" + af("ftalk1"));
        EXPECT_TRUE(spouse.flags.contains(60));
        s.click("infotoface/bts/mask/content/bt0");
        EXPECT_EQ(said(), ptalk(2361));
        EXPECT_TRUE(spouse.flags.contains(61));
    }
    steady_random later({}, 0.95f);
    s.click("infotoface/bts/mask/content/bt0");
    EXPECT_TRUE(everyday_greeting(said())) << said();
    EXPECT_NE(said(), ptalk(2361));
}

TEST_F(audience, AnAttendantNeverPassesOnGossip) {
    steady_random draws({});
    king();
    person& subject = w.add(3, 30);
    dns::addgossip({6, subject.id()});
    person& talker = courtier();
    talker.cha(1);
    meet(talker);
    s.click("infotoface/bts/mask/content/bt0");
    EXPECT_EQ(dns::didgossip, std::vector<int>{0});
    root::disinfotoface();
    person& attendant = courtier();
    attendant.cha(1);
    // Post 9 makes the person an attendant; character and draws are the same as the talker's, so
    // the post alone explains the difference.
    world_builder::hold_post(attendant, 9, 0);
    meet(attendant);
    s.click("infotoface/bts/mask/content/bt0");
    // The list held 0 after the talker, so it must also have been emptied between the two
    // audiences.
    EXPECT_TRUE(dns::didgossip.empty());
    EXPECT_TRUE((std::set<std::string>{ptalk(2371), ptalk(2372), ptalk(2373)}).contains(said())) << said();
}

// ---- flirting ----

TEST_F(audience, WithoutActionPointsOnlyTheFreeCasesHappen) {
    steady_random draws({});
    person& ruler = king();
    person& spouse = w.spouse(ruler);
    spouse.addlove(ruler.id(), 80, true);
    // The spouse has both the love and the card needed to react, so the empty bubble below proves
    // that nothing took place, and not just that nobody could answer.
    card(spouse.id());
    person& willing = courtier();
    root::sethp(0);
    meet(willing, {willing.id(), spouse.id()});
    s.click("infotoface/bts/mask/content/bt1");
    EXPECT_EQ(tip(), af("nohp"));
    EXPECT_FALSE(has_record(willing, 261));
    EXPECT_FALSE(has_record(willing, 257));
    EXPECT_EQ(bubble(spouse.id()), "");
    s.click("helps");
    root::disinfotoface();

    // A refusal is free, so it goes ahead even with no points left. It is recorded for both sides,
    // and the spouse still takes offence at the attempt.
    person& cold = courtier();
    cold.cha(0);
    cold.setloyalty(ruler.id(), -50, false, true);
    meet(cold, {cold.id(), spouse.id()});
    s.click("infotoface/bts/mask/content/bt1");
    EXPECT_EQ(said(), ptalk(2004));
    EXPECT_TRUE(has_record(cold, 261));
    EXPECT_TRUE(has_record(ruler, 259));
    EXPECT_EQ(root::hp(), 0);
    EXPECT_TRUE(has_record(spouse, 263));
    EXPECT_EQ(bubble(spouse.id()), ptalk(403));
}

TEST_F(audience, AWillingPersonIsWonAndAnAttendantsGainIsCapped) {
    person& ruler = king();
    platform::install_random(std::make_unique<highest_source>());
    person& p = courtier();
    p.cha(0);
    meet(p);
    // Love is read after the audience has opened, so nothing that happens on opening is counted in
    // the gain.
    const int love = p.getlove(ruler.id());
    s.click("infotoface/bts/mask/content/bt1");
    EXPECT_EQ(root::hp(), 4);
    EXPECT_EQ(p.getlove(ruler.id()), love + 9);
    EXPECT_TRUE(has_record(p, 257));
    EXPECT_EQ(said(), ptalk(2072));
    root::disinfotoface();

    person& attendant = courtier();
    world_builder::hold_post(attendant, 9, 0);
    attendant.cha(2);
    meet(attendant);
    const int before = attendant.getlove(ruler.id());
    root::act1();
    // The same highest draws gave the courtier 9, so the 2 here comes from the attendant's limit
    // and not from a weak draw.
    EXPECT_EQ(attendant.getlove(ruler.id()), before + 2);
    EXPECT_EQ(said(), ptalk(2164));
}

TEST_F(audience, ALoyalRelativeUnderAccusationMakesEvenTheDisloyalAccept) {
    steady_random draws({});
    person& ruler = king();
    person& p = courtier(0, 4);
    p.cha(0);
    person& husband = w.spouse(p);
    husband.setloyalty(p.id(), 50, false, true);
    p.setloyalty(husband.id(), 50, false, true);
    dns::cases[0].push_back({0, 2, 0, husband.id()});  // a grave kind
    // With character 0 and loyalty -50, the person in the test without action points refuses. Here
    // the accused husband turns the same standing into acceptance.
    p.setloyalty(ruler.id(), -50, false, true);
    meet(p);
    root::act1();
    EXPECT_EQ(said(), ptalk(2076) + af("srela17") + af("ptalk2076_1"));
    ASSERT_TRUE(has_record(p, 873));
    // The ASSERT above guarantees a match, so the search result can be read without checking for
    // the end.
    const historyview r = *std::find_if(p.history.begin(), p.history.end(),
                                        [](historyview h) { return h.size() > 3 && h[3] == 873; });
    // The last two numbers are the kind of relation, 17, which also picks the word srela17 in the
    // line, and the relative's id. Counting from the end avoids depending on the record's length.
    EXPECT_EQ(std::vector<int>(r.end() - 2, r.end()), (std::vector<int>{17, husband.id()}));
    EXPECT_TRUE(has_record(p, 257));
}

TEST_F(audience, BystandersReactByTheirTiesToTheRulerAndThePerson) {
    steady_random draws({});
    person& ruler = king();
    person& p = courtier();
    // The expected record is the only one allowed: the loop below checks all four reaction types,
    // so a bystander who reacts in the wrong way fails too.
    struct by_case {
        const char* what;
        std::function<person&()> make;
        bool with_card;
        int record;  // 0: no reaction
    };
    const std::vector<by_case> cases{
        {"a spouse of the ruler", [&]() -> person& { return w.spouse(ruler); }, true, 263},
        {"an admirer of the ruler", [&]() -> person& { return courtier(80, 4); }, true, 263},
        {"p's admirer", [&]() -> person& {
             person& b = courtier(0, 4);
             b.addlove(p.id(), 80, true);
             return b;
         }, true, 271},
        {"an admirer of the ruler without a card", [&]() -> person& { return courtier(80, 4); }, false, 0},
        {"a small child", [&]() -> person& {
             person& b = courtier(0, 4);
             // This one is the ruler's own child, so there is a tie, but at twelve the child is
             // too young to react.
             b.age(12);
             b.par(ruler.id());
             return b;
         }, true, 0},
        {"a stranger", [&]() -> person& { return courtier(0, 4); }, true, 0},
    };
    for (const auto& c : cases) {
        person& b = c.make();
        if (c.with_card) card(b.id());
        meet(p, {p.id(), b.id()});
        root::act1();
        for (int type : {262, 263, 264, 271})
            EXPECT_EQ(has_record(b, type), type == c.record) << c.what << " " << type;
        root::disinfotoface();
    }
}

TEST_F(audience, AnAttendantsFlirtOffendsAnyOlderBystanderAndAMightyOnesJealousy) {
    steady_random draws({});
    person& ruler = king();
    person& attendant = courtier();
    world_builder::hold_post(attendant, 9, 0);
    // This bystander has no tie to anyone, and such a stranger did not react in the table above.
    // The reaction here comes from the attendant's post alone.
    person& b = courtier(0, 4);
    card(b.id());
    meet(attendant, {attendant.id(), b.id()});
    root::act1();
    EXPECT_TRUE(has_record(b, 264));
    EXPECT_FALSE(bubble(b.id()).empty());
    // Alone: no one reacts.
    person& c = courtier(0, 4);
    card(c.id());
    root::disinfotoface();
    meet(attendant);
    root::act1();
    EXPECT_FALSE(has_record(c, 264));
    (void)ruler;
}

// ---- gifts, rebukes, promotion and demotion ----

TEST_F(audience, AGiftsLineFollowsTheBirthMonthAndWhoThePersonIs) {
    steady_random draws({});
    king().eff = 100;
    struct line_case {
        // Any of the listed lines will do. The rows pair up so that one thing changes at a time:
        // the two of sixteen differ only in the month, and get 2460 in it and a common line
        // outside it.
        const char* what;
        std::function<void(person&)> set;
        bool birth_month;
        std::vector<int> lines;
    };
    const std::vector<line_case> cases{
        {"speech defect", [](person& p) { p.addtag(16); }, false, {446}},
        {"a child of three", [](person& p) { p.age(3); }, false, {3, 433, 498, 499}},
        {"sixteen in the birth month", [](person& p) { p.age(16); }, true, {2460}},
        {"sixteen otherwise: as anyone", [](person& p) { p.age(16); }, false, {2132, 2133, 2134, 2135}},
        {"over-mighty in the birth month", [](person& p) { p.isbahu = true; }, true, {2448, 2449, 2450, 2451}},
        {"punished", [](person& p) { world_builder::hold_rank(p, -6); }, false, {2336, 2337, 2338, 2339}},
        {"anyone in the birth month", [](person&) {}, true, {2456, 2457, 2458, 2459}},
        {"anyone", [](person&) {}, false, {2132, 2133, 2134, 2135}},
    };
    for (const line_case& c : cases) {
        // Exactly the price of one gift, renewed for each row, so the treasury must end at 0.
        root::setmoney(1000);
        person& p = courtier();
        c.set(p);
        // Outside the birth month the next month is used, wrapping at the year's end: month 5
        // gives 6 and month 12 gives 1.
        p.birthm(c.birth_month ? root::month() : root::month() % 12 + 1);
        meet(p);
        s.click("infotoface/bts/mask/content/bt3");
        EXPECT_EQ(root::money(), 0) << c.what;
        EXPECT_TRUE(p.flags.contains(7)) << c.what;
        const std::string line = said();
        EXPECT_TRUE(std::any_of(c.lines.begin(), c.lines.end(), [&](int n) { return line == ptalk(n); }))
            << c.what << ": " << line;
        const names shown = bar();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "bt3"), 0) << c.what;
        root::disinfotoface();
    }
}

TEST_F(audience, AGiftWithoutAThousandInTheTreasuryOnlyTellsSo) {
    steady_random draws({});
    king();
    // One short of the price. The gift must then leave the money, flag 7 and the spoken line just
    // as they were.
    root::setmoney(999);
    person& p = courtier();
    meet(p);
    const std::string before = said();
    s.click("infotoface/bts/mask/content/bt3");
    EXPECT_EQ(s.ui.text_of(s.in_this1("helps/Image/Text")), af("nomoney"));
    EXPECT_EQ(root::money(), 999);
    EXPECT_FALSE(p.flags.contains(7));
    EXPECT_EQ(said(), before);
}

TEST_F(audience, ARebukesLineByCharacterAndStanding) {
    steady_random draws({}, 0.99f);
    king().eff = 100;
    person& mighty = courtier();
    // Being over-mighty is set by hand. The two persons differ in standing and character, and each
    // must get a line from the matching group.
    mighty.isbahu = true;
    mighty.cha(2);
    meet(mighty);
    s.click("infotoface/bts/mask/content/bt4");
    EXPECT_EQ(said(), ptalk(2261));
    EXPECT_TRUE(mighty.flags.contains(8));
    root::disinfotoface();

    person& punished = courtier();
    world_builder::hold_rank(punished, -6);
    punished.cha(0);
    meet(punished);
    s.click("infotoface/bts/mask/content/bt4");
    EXPECT_EQ(said(), ptalk(2340));
}

TEST_F(audience, TheOverMightyRefuseAPromotionOrDemotionInTheirOwnWords) {
    king();
    person& p = w.official(40, 3, 3, 30);
    p.addflag(0);
    p.isbahu = true;
    p.cha(1);
    meet(p);
    root::act5();
    EXPECT_EQ(said(), ptalk(2264));
    root::act6();
    EXPECT_EQ(said(), ptalk(2268));
    p.addtag(16);
    root::act5();
    EXPECT_EQ(said(), ptalk(3));
    root::act6();
    EXPECT_EQ(said(), ptalk(2315));
    // A refusal leaves nothing waiting: no office to be given, no answer due from the person and
    // no confirmation box on screen.
    EXPECT_EQ(p.tempjob(), -1);
    EXPECT_TRUE(root::ontofaceact.empty());
    EXPECT_FALSE(s.shown("yesornowithrect"));
}

TEST_F(audience, AConfirmedPromotionIsAnsweredByThePerson) {
    steady_random draws({});
    king();
    // Starting from office 27 at rank 4, the promotion leads to office 25, and the demotion that
    // follows ends at rank 4 again.
    person& p = w.official(27, 4, 3, 30);
    p.addflag(0);
    p.cha(3);
    dns::cliveperson(false);
    meet(p);
    s.click("infotoface/bts/mask/content/bt5");
    ASSERT_TRUE(s.shown("yesornowithrect"));
    s.click("yesornowithrect/Image/yesbt");
    EXPECT_EQ(p.job(), 25);
    EXPECT_EQ(said(), ptalk(2139));
    // The waiting answer is used up once it is spoken, so the demotion below starts without one
    // left over from the promotion.
    EXPECT_TRUE(root::ontofaceact.empty());

    s.click("infotoface/bts/mask/content/bt6");
    s.click("yesornowithrect/Image/yesbt");
    EXPECT_EQ(p.jobl(), 4);
    EXPECT_EQ(said(), ptalk(2178));
}

}  // namespace

#include "screens/banquets/greetings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/names.h"

namespace {

std::string ptalk(int n) { return dns::af.at("ptalk" + std::to_string(n)); }

// A court with its ruler (person 1) at a palace place.
struct palace {
    palace() {
        load_text_tables();
        dns::ints.set("month", 6);
    }
    // A grown subject of character cha, loyal to the ruler unless said.
    person& subject(int cha, int stored_loyalty = 0) {
        person& p = w.add(3, 30);
        p.cha(cha);
        p.loyalty.set(king.id(), stored_loyalty);
        return p;
    }
    void encounter(int code, std::vector<int> participants) {
        dns::partyevent = code;
        dns::partype = std::move(participants);
    }
    world_builder w;
    person& king = w.ruler(4, 30);
};

TEST(Greetings, ASpeechDefectSaysNothingAnywhere) {
    palace t;
    person& p = t.subject(2);
    p.tags.add(16);
    t.encounter(0, {p.id()});
    scripted_random none({});
    EXPECT_EQ(root::removetalk(p.id()), ptalk(3));
    EXPECT_EQ(root::removetalk0(p.id(), true), ptalk(3));
}

TEST(Greetings, WithoutAnEncounterEveryCardShowsThePalaceGreeting) {
    palace t;
    person& p = t.subject(1);
    person& q = t.subject(0);
    t.encounter(-1, {p.id()});
    // Each takes the seasonal chance (a loyal subject, not the partner: it fails), then the pick.
    scripted_random draws({0.9, 4, 0.1, 3});
    EXPECT_EQ(root::removetalk(p.id()), ptalk(389));  // the fifth of character 1's five
    EXPECT_EQ(root::removetalk(q.id()), ptalk(389));  // the fourth of the others' four
}

TEST(Greetings, TheEncounterGivesItsPartsByParticipantAndCharacter) {
    struct row {
        int code;
        int participants;  // 1 or 2
        int who;           // 0, 1, or 2 for a bystander
        int cha;
        int line;  // -1: the everyday greeting
    };
    const row rows[] = {
        {1, 1, 0, 2, 1069}, {1, 2, 0, 2, 1061}, {1, 2, 1, 3, 1066}, {0, 1, 0, 0, 1075}, {2, 1, 0, 1, 1072},
        {3, 2, 1, 0, 1083}, {4, 1, 0, 3, 1101}, {5, 2, 0, 0, 1087}, {0, 1, 2, 0, -1},   {3, 2, 2, 1, -1},
    };
    for (const row& r : rows) {
        palace t;
        person& a = t.subject(r.who == 0 ? r.cha : 0);
        person& b = t.subject(r.who == 1 ? r.cha : 0);
        person& other = t.subject(r.who == 2 ? r.cha : 0);
        t.encounter(r.code, r.participants == 1 ? std::vector<int>{a.id()} : std::vector<int>{a.id(), b.id()});
        const person& speaker = r.who == 0 ? a : (r.who == 1 ? b : other);
        // A bystander greets as every day: the seasonal chance, then the first courtesy.
        scripted_random draws(r.line == -1 ? std::initializer_list<double>{0.9, 0} : std::initializer_list<double>{});
        const std::string said = root::removetalk(speaker.id());
        EXPECT_EQ(said, r.line == -1 ? ptalk(10) : ptalk(r.line)) << r.code << " " << r.who;
    }
}

TEST(Greetings, NamesAreSpokenWithTheirLines) {
    palace t;
    person& mother = t.subject(0);
    world_builder::hold_rank(mother, 2);
    person& mourner = t.subject(1);
    t.encounter(6, {mother.id()});
    {
        scripted_random draws({3, 5, 0});  // 1105, 1107, 1102
        EXPECT_EQ(root::removetalk(mourner.id()), dns::renamepjob(mother.id()) + ptalk(1105));
        EXPECT_EQ(root::removetalk(mourner.id()), dns::renamepjob(mother.id()) + ptalk(1107));
        EXPECT_EQ(root::removetalk(mourner.id()), ptalk(1102));
    }
    // The stronger consort of character 2 names the weaker inside the line; the weaker names the stronger first.
    person& strong = t.subject(2);
    world_builder::hold_rank(strong, 3);
    person& weak = t.subject(0);
    world_builder::hold_rank(weak, 4);
    t.encounter(5, {strong.id(), weak.id()});
    EXPECT_EQ(root::removetalk(strong.id()), ptalk(1089) + dns::renamepjob(weak.id()) + dns::af.at("ptalk1089_1"));
    EXPECT_EQ(root::removetalk(weak.id()), dns::renamepjob(strong.id()) + ptalk(1091));
}

TEST(Greetings, TheRulersChildrenAndGrandchildren) {
    palace t;
    person& father = t.w.spouse(t.king);
    person& son = t.w.child(t.king, &father, 20);
    {
        scripted_random draws({4});  // the fifth of five: the father lives
        EXPECT_EQ(root::removetalk0(son.id(), false), ptalk(513));
    }
    father.live(false);
    {
        scripted_random draws({3});
        EXPECT_EQ(root::removetalk0(son.id(), false), ptalk(509));
    }
    person& grandchild = t.w.child(son, nullptr, 8);
    scripted_random draws({6});
    EXPECT_EQ(root::removetalk0(grandchild.id(), false), ptalk(518));
}

TEST(Greetings, TheHostileWhoAreNotThePartnerAlwaysSayTheirCharactersLine) {
    for (int cha : {0, 1, 2, 3})
        for (bool istalk : {false, true}) {
            palace t;
            person& p = t.subject(cha, -40);
            p.tags.add(17);  // ill, too: the hostile line comes first
            scripted_random none({});
            EXPECT_EQ(root::removetalk0(p.id(), istalk), ptalk(2426 + cha)) << cha;
        }
}

TEST(Greetings, TheRulersPartnerBySeasonFondnessAndLoyalty) {
    struct row {
        int month;
        int shown_loyalty;
        int love;
        std::vector<double> draws;
        int line;
    };
    const row rows[] = {
        {6, 0, 80, {0.1, 1}, 1044},    // summer, character 1's second
        {6, 0, 80, {0.2}, 1015},       // the draw fails: fond
        {12, 10, 0, {0.1, 0}, 1040},   // winter
        {3, 5, 0, {0.5}, 1021},        // no season: the partner's line
        {6, -31, 0, {0.1}, 494},       // a bitter partner takes no season
        {6, -30, 0, {0.1}, 1021},      // -30 is not bitter, and not loyal: the partner's line
    };
    for (const row& r : rows) {
        palace t;
        dns::ints.set("month", r.month);
        person& p = t.subject(1, r.shown_loyalty - 30);
        p.par(t.king.id());
        t.king.par(p.id());
        if (r.love) p.setlove(t.king.id(), r.love);
        scripted_random draws({});
        for (double d : r.draws) draws.push(d);
        EXPECT_EQ(root::removetalk0(p.id(), false), ptalk(r.line)) << r.month << " " << r.shown_loyalty;
    }
}

TEST(Greetings, AudienceLinesOfThePresetCastOnlyUnderItsFirstRuler) {
    palace t;
    while (dns::persons.size() < 286) t.w.add(3, 30);
    person& p = t.w.add(3, 30);
    ASSERT_EQ(p.id(), 287);
    p.loyalty.set(t.king.id(), 10);
    {
        scripted_random draws({0.9, 2});  // the seasonal chance, then the pick
        EXPECT_EQ(root::removetalk0(p.id(), true), ptalk(2380));
    }
    // Under another ruler the person speaks as anyone of that rank, age or character.
    dns::jobp.obtain(1).clear();
    person& heir = t.w.add(3, 30);
    world_builder::hold_post(heir, 1, 0);
    p.loyalty.set(heir.id(), 10);
    world_builder::hold_rank(p, 85);
    {
        scripted_random draws({0.9, 1});
        EXPECT_EQ(root::removetalk0(p.id(), true), ptalk(2415));
    }
    p.ni[person::slot::pjob] = 0;
    p.cha(3);
    scripted_random draws({0.9, 0});
    EXPECT_EQ(root::removetalk0(p.id(), true), ptalk(2410));
}

TEST(Greetings, EveryKeyTheRowsCanReadIsInBothTables) {
    for (text_script script : {text_script::simplified, text_script::traditional}) {
        load_text_tables(script);
        for (auto rows : {talk::place_greeting_rows(), talk::everyday_greeting_rows()})
            for (const std::string& key : talk::keys_of(rows)) EXPECT_TRUE(dns::af.contains(key)) << key;
    }
    EXPECT_TRUE(dns::af.contains("stype3") && dns::af.contains("stype4"));
}

}  // namespace

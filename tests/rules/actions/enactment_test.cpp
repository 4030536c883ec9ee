/*
 * Enacts proposals in a small court and checks what each kind does to the treasury, flags, waiting
 * times, troops, loyalty, prestige, offices and records. A proposal is a list of numbers, the kind
 * first and its arguments after it. Most tests hand such a list straight to enact with the
 * proposer's id; the last one tables it and goes through canacceptpro and acceptpro, which turn
 * down a proposal that can no longer be carried out. The state lives in dns and root, so rows that
 * are enacted separately each get a court of their own.
 */
#include "rules/actions/enactment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/court_table.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "rules/world/offices.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/root_requests.h"

namespace {

// Enough for any price in these tests, so the exact sum left can be compared after an enactment.
constexpr long long rich = 50'000'000;

// A ruler (id 1, sex code 4), a minister who proposes, a full treasury, month 5 and a populous province 3.
struct court {
    // king and minister are bound to persons of this world, so it has to stay the first member.
    world_builder w;
    person& king;
    person& minister;
    court() : king(w.ruler()), minister(w.official(48, 3)) {
        // The expected announcements contain names and texts from these tables, so they are loaded
        // before a test enacts anything.
        load_text_tables();
        dns::ints.set("month", 5);
        dns::ints.set("provpopu3", 600000);
        root::setmoney(rich);
    }
};

TEST(Enactment, OnlyTheKindsWithAPricePayItOnceAndTheProposerRecordsTheDecree) {
    struct row {
        int kind;
        // Built from the row's own court, because some kinds carry the id of a person who exists
        // only there, such as the heir of kind 1.
        std::function<std::vector<int>(court&)> content;
        bool pays;
    };
    // The two helpers cover the kinds that need nobody from the court: plain gives the bare kind,
    // of adds one argument. The numbers are captured by value, since the returned functions are
    // called after the helper has ended.
    auto plain = [](int kind) { return [kind](court&) { return std::vector<int>{kind}; }; };
    auto of = [](int kind, int a) { return [kind, a](court&) { return std::vector<int>{kind, a}; }; };
    const std::vector<row> rows = {
        {0, plain(0), false},
        {1, [](court& c) { return std::vector<int>{1, c.w.child(c.king, nullptr, 15, 4).id()}; }, false},
        {2, [](court& c) { return std::vector<int>{2, c.w.spouse(c.king, 2).id()}; }, false},
        {3, plain(3), false},
        {4, [](court&) { return std::vector<int>{4, 0, 500}; }, true},
        {5, [](court&) { return std::vector<int>{5, 1, 500}; }, false},
        {6, plain(6), true},
        {7, of(7, 2), true},
        {8, of(8, 3), true},
        {9, of(9, 3), true},
        {10, of(10, 3), true},
        {11, of(11, 3), true},
        {12, of(12, 0), false},
        {13, of(13, 1), true},
        {14, of(14, 0), true},
        {15, of(15, 1), true},
        {16, of(16, 0), true},
        {17, [](court& c) { return std::vector<int>{17, 1, c.w.add(3, 20).id()}; }, true},
        {18, plain(18), true},
        {19, plain(19), true},
        {20, plain(20), true},
        {21, of(21, 0), false},
        {22, of(22, 1), false},
        {23, of(23, 0), false},
        {24, plain(24), true},
    };
    for (const row& r : rows) {
        court c;
        // Kind 4 adds to army 0 and kind 5 cuts army 1, so both start with a known strength.
        dns::ints.set("army0", 1000);
        dns::ints.set("army1", 5000);
        const std::vector<int> content = r.content(c);
        // Taken before the enactment, so that nothing the decree changes can shift the expected
        // price.
        const int price = dns::getpromoney(content);
        if (r.pays) {
            // With a price of 0, a paying kind would pass the check of the treasury below without
            // having paid.
            EXPECT_GT(price, 0) << r.kind;
        }
        const int title = c.minister.rejobint(false);
        std::optional<std::string> text;
        {
            // The source of draws is in place for the enactment alone and ends with this block.
            steady_random draws({});
            text = enact(c.minister.id(), content);
        }
        ASSERT_TRUE(text.has_value()) << r.kind;
        EXPECT_FALSE(text->empty()) << r.kind;
        EXPECT_EQ(root::money(), rich - (r.pays ? price : 0)) << r.kind;
        // The record is 817, the proposer's title and id, then the whole content: {4, 0, 500} ends
        // up as 817, title, id, 4, 0, 500. Comparing the full list of such records also catches a
        // decree written twice.
        std::vector<int> entry{817, title, c.minister.id()};
        entry.insert(entry.end(), content.begin(), content.end());
        EXPECT_EQ(history_of_type(c.minister, 817), std::vector<std::vector<int>>{entry}) << r.kind;
    }
}

TEST(Enactment, AnUnknownKindOnlyRecordsTheDecree) {
    court c;
    // The empty text still means that the decree was enacted; a proposal that is not carried out
    // gives nullopt from acceptpro instead.
    EXPECT_EQ(enact(c.minister.id(), {30, 4}), "");
    EXPECT_EQ(root::money(), rich);
    // The whole history is compared here, not just one type of record, so any extra entry would
    // show.
    EXPECT_EQ(history_bodies(c.minister),
              (std::vector<std::vector<int>>{{817, c.minister.rejobint(false), c.minister.id(), 30, 4}}));
    EXPECT_TRUE(c.king.history.empty());
}

TEST(Enactment, TheAnnouncementNamesTheArmyTheTroopsAndThePerson) {
    court c;
    dns::ints.set("army0", 1000);
    EXPECT_EQ(enact(c.minister.id(), {4, 0, 500}), "为镇北军增兵500人");
    // The text repeats the 300 of the proposal; this test sets no strength for army 1, so it does
    // not tell how many men really left.
    EXPECT_EQ(enact(c.minister.id(), {5, 1, 300}), "将镇南军裁减300人");
    person& heir = c.w.child(c.king, nullptr, 15, 4);
    EXPECT_EQ(enact(c.minister.id(), {1, heir.id()}), "册立" + dns::rename(heir.id()) + "为储君");
    EXPECT_EQ(enact(c.minister.id(), {10, 3}), "在河北开垦荒田");
}

TEST(Enactment, EachLongProjectSetsItsOwnFlagAndTimerOnly) {
    struct row {
        int kind;
        int months;   // with every department empty: efficiency 0, twice the base
        float prestige;  // the ruler's gain
    };
    for (const row& r : {row{18, 12, 0.0f}, row{19, 72, 5.0f}, row{20, 12, 0.0f}, row{24, 60, 0.0f}, row{24, 119, 0.0f}}) {
        court c;
        c.king.pre(10.0f);
        {
            scripted_random draws({});
            // Only kind 24 draws its duration, and its two rows try both ends of the range. The
            // script stays empty for the others, whose months are worked out from the efficiency.
            if (r.kind == 24) draws.push(r.months);  // drawn from 60 to 119
            enact(c.minister.id(), {r.kind});
        }
        const std::string n = std::to_string(r.kind);
        EXPECT_TRUE(dns::flags["pro" + n]) << n;
        EXPECT_EQ(dns::ints["waitpro" + n], r.months) << n;
        EXPECT_FLOAT_EQ(c.king.pre(), 10.0f + r.prestige) << n;
        // The four projects differ only in the number at the end of their keys, so a wrong number
        // would show up in another project's flag or timer.
        for (int other : {18, 19, 20, 24}) {
            if (other == r.kind) continue;
            EXPECT_FALSE(dns::flags["pro" + std::to_string(other)]) << n << " set " << other;
            EXPECT_EQ(dns::ints["waitpro" + std::to_string(other)], 0) << n << " set " << other;
        }
    }
}

TEST(Enactment, WorksLastLongerTheLessEfficientTheWorksDepartment) {
    struct row {
        float skill;  // of the works department; the governing departments are fully able
        int palace, irrigation, farmland;
    };
    // Efficiency 0.5: 1.5 x 7 = 10.5 and 1.5 x 12 = 18; efficiency 1: the bases; new farmland is 120 months always.
    for (const row& r : {row{50.0f, 10, 18, 120}, row{100.0f, 7, 12, 120}}) {
        court c;
        for (int d = 1; d <= 3; ++d) c.w.staff(d, 70, 100.0f);
        c.w.staff(8, 70, r.skill);
        // Asserted first, so that a wrong month below cannot be blamed on the staffing: a skill of
        // 50 has to give an efficiency of 0.5.
        ASSERT_FLOAT_EQ(dns::getofficeeffforuse(8), r.skill / 100.0f);
        enact(c.minister.id(), {7, 2});
        enact(c.minister.id(), {9, 3});
        enact(c.minister.id(), {10, 4});
        // The key holds the place and the kind of work: s0 for irrigation and s1 for farmland,
        // each after the province's number.
        EXPECT_TRUE(dns::flags["pal2"] && dns::flags["prov3s0"] && dns::flags["prov4s1"]);
        // The base is multiplied by 2 less the efficiency, and the 10.5 months of the first row
        // are stored as 10.
        EXPECT_EQ(dns::ints["waitpal2"], r.palace);
        EXPECT_EQ(dns::ints["waitprov3s0"], r.irrigation);
        EXPECT_EQ(dns::ints["waitprov4s1"], r.farmland);
    }
}

TEST(Enactment, APalaceHonoursItsMistress) {
    court c;
    // The 2 given here matches the palace number in {7, 2}, which makes this consort the mistress
    // of the palace built below.
    person& consort = c.w.spouse(c.king, 2);
    consort.pre(10.0f);
    const int loyal = consort.getloyalty(c.king.id());
    enact(c.minister.id(), {7, 2});
    EXPECT_EQ(consort.getloyalty(c.king.id()), loyal + 30);
    EXPECT_FLOAT_EQ(consort.pre(), 30.0f);
    EXPECT_EQ(history_of_type(c.king, 25), (std::vector<std::vector<int>>{{25, 2}}));
    // The palace city: the ruler's prestige, nobody else's.
    c.king.pre(0.0f);
    // The consort's prestige is checked again after this decree: it must still be the 30 left by
    // her own palace.
    enact(c.minister.id(), {6});
    EXPECT_TRUE(dns::flags["pal0"]);
    EXPECT_EQ(dns::ints["waitpal0"], 24);
    EXPECT_FLOAT_EQ(c.king.pre(), 10.0f);
    EXPECT_FLOAT_EQ(consort.pre(), 30.0f);
}

TEST(Enactment, TroopsMoveTheCommandersLoyaltyByTheirShareOfTheArmy) {
    struct row {
        const char* what;
        int kind, before, m;
        int after;    // troops
        int loyalty;  // the commander's shown loyalty toward the ruler, from 30
    };
    // 500 against 1,000 is worth 10 points, where 1,000 is the strength before an addition but the
    // strength left after a cut. A strength of 0 counts as 1, which avoids a division by zero and
    // makes the share so large that loyalty runs to its limits, 130 upwards and -30 downwards.
    const row rows[] = {
        {"500 added to 1,000", 4, 1000, 500, 1500, 40},
        {"500 added to none: taken as 1", 4, 0, 500, 500, 130},
        {"500 taken from 1,500", 5, 1500, 500, 1000, 20},
        {"500 taken from 500 leaves 1", 5, 500, 500, 1, -30},
        {"500 taken from none", 5, 0, 500, 1, -30},
    };
    for (const row& r : rows) {
        court c;
        // The commander is found by post: 2000 belongs to army 0 and 2100, used further down, to
        // army 1.
        person& commander = c.w.official(2000, 2);
        dns::ints.set("army0", r.before);
        enact(c.minister.id(), {r.kind, 0, r.m});
        EXPECT_EQ(dns::ints["army0"], r.after) << r.what;
        EXPECT_EQ(commander.getloyalty(c.king.id()), r.loyalty) << r.what;
        // The ruler's record type follows the kind: 23 for an addition and 24 for a cut, each with
        // the army and the number of men.
        EXPECT_TRUE(has_record(c.king, {19 + r.kind, 0, r.m})) << r.what;
    }
    // A cut that costs more than the floor of -30 stops there: no deed of the ruler's allows a deeper grudge.
    court c;
    person& commander = c.w.official(2100, 2);
    commander.loyalty.set(c.king.id(), -55);  // shown -25
    dns::ints.set("army1", 2000);
    enact(c.minister.id(), {5, 1, 500});
    EXPECT_EQ(commander.getloyalty(c.king.id()), -30);
}

TEST(Enactment, ReliefAndSettlingEndOnlyTheTroubleTheyFind) {
    struct row {
        int kind;
        const char* trouble;
        bool troubled;
        int event;  // queued when the trouble ends
    };
    // Each kind is tried with its trouble and without it. The event is expected only in the first
    // case, so the rows without trouble name the event that must not be queued.
    for (const row& r : {row{8, "t0", true, 1}, row{8, "t0", false, 1}, row{11, "t1", true, 0}, row{11, "t1", false, 0}}) {
        court c;
        // Post 500 governs province 3, so its holder is the one who gains 10 points of loyalty
        // when the trouble there ends.
        person& governor = c.w.official(500, 3);
        dns::flags.set(std::string("prov3") + r.trouble, r.troubled);
        // The 1000 in the enacted content is left out here: the price depends on the kind and the
        // province, and it is paid even when there is no trouble to end.
        const int price = dns::getpromoney({r.kind, 3});
        enact(c.minister.id(), {r.kind, 3, 1000});
        EXPECT_EQ(root::money(), rich - price);
        EXPECT_FALSE(dns::flags[std::string("prov3") + r.trouble]);
        EXPECT_EQ(governor.getloyalty(c.king.id()), r.troubled ? 40 : 30) << r.kind << r.troubled;
        EXPECT_EQ(has_event({r.event, 3}), r.troubled) << r.kind << r.troubled;
        // The type of the record is 26 for kind 8 and 29 for kind 11, and it is written whether or
        // not there was trouble.
        EXPECT_TRUE(has_record(c.king, {26 + r.kind - 8, 3}));
    }
}

TEST(Enactment, TheExaminationAndTheOpenCourtAreStandingMeasures) {
    court c;
    // Any value but 0 would do: it shows that the enactment starts the count again.
    dns::ints.set("kejutime", 7);
    EXPECT_EQ(enact(c.minister.id(), {0}), dns::af.at("eventt190"));
    EXPECT_TRUE(dns::flags["pro0"]);
    EXPECT_EQ(dns::ints["kejutime"], 0);
    // Read after the examination and before the open court, so the difference below is the yearly
    // cost of kind 3 alone.
    const int upkeep = dns::ints["yearout"];
    enact(c.minister.id(), {3});
    EXPECT_TRUE(dns::flags["pro3"]);
    // The yearly accounts count the new measure at once.
    EXPECT_EQ(dns::ints["yearout"], upkeep + dns::getpromoneyyear({3}));
    EXPECT_EQ(history_bodies(c.king), (std::vector<std::vector<int>>{{19}, {22}}));
}

TEST(Enactment, NamingTheHeirRaisesHerAndHerHusbandAndEndsTheOtherHeirProposals) {
    court c;
    person& heir = c.w.child(c.king, nullptr, 15, 4);
    world_builder::hold_post(heir, 48, 5);
    person& husband = c.w.spouse(heir);
    heir.pre(0.0f);
    const int loyal = heir.getloyalty(c.king.id());
    person& rival = c.w.child(c.king, nullptr, 14, 4);
    // One proposal for another heir and one for a consort are tabled, to show that the enactment
    // clears by kind and does not empty the table.
    table(c.minister.id(), {1, rival.id()});
    table(c.minister.id(), {2, c.w.spouse(c.king, 3).id()});
    {
        scripted_random draws({});  // the rival cares nothing for the heir: resentment needs no draw
        enact(c.minister.id(), {1, heir.id()});
    }
    // The heir takes rank 9 and her husband rank 10, and each gets a record of type 11 with the
    // new rank.
    EXPECT_EQ(heir.pjob(), 9);
    EXPECT_EQ(heir.job(), 48);  // under 16: the office is kept
    EXPECT_EQ(heir.getloyalty(c.king.id()), loyal + 30);
    EXPECT_FLOAT_EQ(heir.pre(), 20.0f);
    EXPECT_TRUE(has_record(heir, {11, heir.id(), 9}));
    EXPECT_EQ(husband.pjob(), 10);
    EXPECT_TRUE(has_record(husband, {11, husband.id(), 10}));
    EXPECT_EQ(dns::repjobp(9), heir.id());  // the rank index is rebuilt
    // Every heir proposal goes, the enacted one too; the consort's stays.
    ASSERT_EQ(tabled().size(), 1u);
    EXPECT_EQ(tabled()[0][0], 2);

    // Of age, the heir takes the heir's office.
    court d;
    // One year older than the heir above, which is the whole difference: at 16 the office changes
    // to 11 at once.
    person& elder = d.w.child(d.king, nullptr, 16, 4);
    enact(d.minister.id(), {1, elder.id()});
    EXPECT_EQ(elder.job(), 11);
    // The index from post to holder has to follow the person's own job, or a search by post would
    // miss the new heir.
    EXPECT_EQ(dns::rejobp(11), elder.id());
}

TEST(Enactment, OnlyDaughtersOfTwelveOrMoreWhoDoNotCareForTheHeirResentHer) {
    court c;
    person& heir = c.w.child(c.king, nullptr, 15, 4);  // under 16: no new office, whose envy would draw
    struct sibling {
        const char* what;
        int age, sex, loyalty, blacknum;
        bool live;
        bool resents;
    };
    // The two who care (30 or more) each draw once: 0.3 x 100 against their blacknum.
    const sibling rows[] = {
        {"11 years old", 11, 4, 0, 100, true, false},
        {"a son", 20, 3, 0, 100, true, false},
        {"dead", 20, 4, 0, 100, false, false},
        {"12 and loyal 29", 12, 4, 29, 0, true, true},
        {"caring, blacknum 31 over the draw's 30", 18, 4, 30, 31, true, true},
        {"caring, blacknum 30 at the draw's 30", 18, 4, 60, 30, true, false},
    };
    // Pointers are kept in the order of the rows, so that each outcome can be matched with its row
    // after the one enactment they all share.
    std::vector<person*> made;
    for (const sibling& s : rows) {
        person& p = c.w.child(c.king, nullptr, s.age, s.sex);
        p.loyalty.set(heir.id(), s.loyalty);
        p.blacknum(s.blacknum);
        p.live(s.live);
        made.push_back(&p);
    }
    {
        // Exactly two draws, for the two caring rows: age, sex or death settles the first three
        // and a loyalty under 30 the fourth. Another caring row would need another draw here.
        scripted_random draws({0.3, 0.3});
        enact(c.minister.id(), {1, heir.id()});
    }
    for (size_t i = 0; i < made.size(); ++i) {
        const sibling& s = rows[i];
        const int id = made[i]->id();
        // Resentment costs 30 points, so 29 becomes -1 and 30 becomes 0; the others keep what they
        // had.
        EXPECT_EQ(made[i]->loyalty.get_or(heir.id(), 0), s.resents ? s.loyalty - 30 : s.loyalty) << s.what;
        // The grudge is written to the heir, the ruler and the daughter alike, so all three
        // histories must agree on whether it happened.
        for (const person* to : {&heir, &c.king, made[i]})
            EXPECT_EQ(has_record(*to, {171, id, heir.id()}), s.resents) << s.what;
        EXPECT_EQ(has_gossip({93, id, heir.id()}), s.resents) << s.what;
    }
}

TEST(Enactment, ThePrincipalConsortWedsTheRulerAndTheOtherConsortsMayResentHer) {
    court c;
    person& chosen = c.w.spouse(c.king, 2);
    world_builder::hold_post(chosen, 48, 4);
    const int loyal = chosen.getloyalty(c.king.id());
    person& cold = c.w.spouse(c.king, 3);    // loyalty toward the chosen -1: always resents
    person& warm = c.w.spouse(c.king, 4);    // 0 or more: resents when the draw is below her blacknum
    person& calm = c.w.spouse(c.king, 5);
    // One point below the limit is enough to resent without a draw. For consorts that limit is 0,
    // while for daughters it is 30.
    cold.loyalty.set(chosen.id(), -1);
    warm.blacknum(60);
    calm.blacknum(40);
    table(c.minister.id(), {2, cold.id()});
    table(c.minister.id(), {1, c.w.child(c.king, nullptr, 5, 4).id()});
    {
        // Each draw of 0.5 counts as 50: below 60, so warm resents, and not below 40, so calm does
        // not. The cold consort takes no draw, which is why two are enough.
        scripted_random draws({0.5, 0.5});
        EXPECT_EQ(enact(c.minister.id(), {2, chosen.id()}), "册立" + dns::rename(chosen.id()) + "为君后");
    }
    EXPECT_EQ(chosen.pjob(), 1);
    EXPECT_EQ(c.king.par(), chosen.id());
    // The post and the office rank she held are both given up, unlike those of an heir under 16,
    // who keeps her post.
    EXPECT_EQ(chosen.job(), 0);
    EXPECT_EQ(chosen.jobl(), 0);
    EXPECT_EQ(chosen.getloyalty(c.king.id()), loyal + 30);
    EXPECT_EQ(dns::repjobp(1), chosen.id());
    for (person* wife : {&cold, &warm, &calm}) {
        const bool resents = wife != &calm;
        EXPECT_EQ(has_record(*wife, {173, wife->pjob(), wife->id(), chosen.id()}), resents) << wife->pjob();
        EXPECT_EQ(has_record(chosen, {173, wife->pjob(), wife->id(), chosen.id()}), resents) << wife->pjob();
        EXPECT_EQ(has_record(c.king, {173, wife->pjob(), wife->id(), chosen.id()}), resents) << wife->pjob();
    }
    // The same loss of 30 as among the daughters: -1 goes to -31, and the unset loyalty of warm,
    // read as 0, to -30.
    EXPECT_EQ(cold.loyalty.get_or(chosen.id(), 0), -31);
    EXPECT_EQ(warm.loyalty.get_or(chosen.id(), 0), -30);
    // The other consort's proposal is gone with the choice made, while the one for an heir stays
    // on the table.
    ASSERT_EQ(tabled().size(), 1u);
    EXPECT_EQ(tabled()[0][0], 1);
}

TEST(Enactment, AProposalWhosePersonsOrPlacesAreGoneIsNotCarriedOut) {
    struct row {
        const char* what;
        // Both are functions, because the people they name have to be made in the court of the
        // row, which does not exist until the loop builds it.
        std::function<int(court&)> proposer;
        std::function<std::vector<int>(court&)> content;
    };
    auto minister = [](court& c) { return c.minister.id(); };
    // The list is copied into the returned function, since v itself is gone by the time the loop
    // calls it.
    auto fixed = [](std::vector<int> v) { return [v](court&) { return v; }; };
    const std::vector<row> rows = {
        {"a heir who died", minister,
         [](court& c) {
             person& h = c.w.child(c.king, nullptr, 15, 4);
             h.live(false);
             return std::vector<int>{1, h.id()};
         }},
        {"a consort without a record", minister, fixed({2, 99})},
        {"a person sent who left", minister,
         [](court& c) {
             person& d = c.w.add(3, 20);
             d.leave(true);
             return std::vector<int>{17, 0, d.id()};
         }},
        {"a proposer without a record", [](court&) { return 99; }, fixed({6})},
        {"an army that is not", minister, fixed({4, 2, 500})},
        {"troops not given", minister, fixed({4, 0})},
        {"the capital's relief", minister, fixed({8, 0, 100})},
        {"a palace that is not", minister, fixed({7, 11})},
        {"a third kingdom", minister, fixed({13, 2})},
        {"a general without a record", minister,
         [](court&) {
             // The content of kind 12 carries no person's id, so the missing general is planted in
             // the rank index, where 99 leads to nobody.
             dns::pjobp.obtain(83).push_back(99);
             return std::vector<int>{12, 0};
         }},
        {"no content", minister, fixed({})},
    };
    for (const row& r : rows) {
        court c;
        // The person is already dead or gone when the proposal is tabled, so table accepts what
        // canacceptpro then turns down.
        const std::vector<int> content = r.content(c);
        const int pid = r.proposer(c);
        const int id = table(pid, content);
        // acceptpro takes no argument and finds its proposal through nowpro.
        dns::ints.set("nowpro", id);
        EXPECT_FALSE(dns::canacceptpro(*dns::pros.at(id))) << r.what;
        EXPECT_EQ(dns::acceptpro(), std::nullopt) << r.what;
        // A refusal has to come before the first change: no money is spent and not even the
        // decree's own record is written, which an unknown kind still gets.
        EXPECT_EQ(root::money(), rich) << r.what;
        EXPECT_TRUE(c.minister.history.empty()) << r.what;
        EXPECT_TRUE(c.king.history.empty()) << r.what;
        EXPECT_TRUE(dns::pros.contains(id)) << r.what;  // the callers take it off the table
    }
}

}  // namespace

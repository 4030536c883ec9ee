/*
 * Builds small courts by hand, runs one palace rule on each and compares ranks, places, histories
 * and returned ids with the expected ones. The builder and the rules meet in the global state of
 * dns: a test fills the registry through its own world_builder, the rule changes it in place, and
 * the checks read it back through the same person references or through dns lookups. Where a rule
 * may have to create somebody, the text tables are loaded and the random source is seeded before
 * the call, so that the generated person has names and the outcome repeats.
 */
#include "rules/world/palace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using records = std::vector<std::vector<int>>;

// A spouse rank is derived from the rank that gives it: 9, 11 and 17 give the next number, 80 and
// 90 give the number four higher. Of two such ranks the earlier one wins, and the other partner's
// own rank is overwritten, as 13 becomes 10 beside 9.
TEST(Changemarrypjob, SpouseRanksFollowTheEarlierRank) {
    // The influence values matter where both ranks are equal: with 5 against 9 the first person
    // drops from 11 to 12, and with 7 against 7 the second one does.
    struct row {
        int r0, r1, eff0, eff1;
        int want0, want1;
    };
    const row rows[] = {
        {9, 13, 0, 0, 9, 10},    // both hold a marrying rank: the earlier one (9) passes its spouse rank
        {13, 9, 0, 0, 10, 9},    //   in either order
        {80, 0, 0, 0, 80, 84},   // only p0: p1 becomes the foreign ruler's spouse
        {0, 90, 0, 0, 94, 90},   // only p1
        {11, 11, 5, 9, 12, 11},  // the same rank: the less influential one takes the spouse rank
        {11, 11, 7, 7, 11, 12},  //   p1 on equal influence
        {10, 0, 0, 0, 0, 0},     // a spouse rank from a former marriage is lost
        {10, 17, 0, 0, 18, 17},  //   before the new one is given
        {17, 94, 0, 0, 17, 18},  // 17 stands earlier than a lost spouse rank
        {3, 6, 0, 0, 3, 6},      // consort ranks give no spouse rank
    };
    for (const row& r : rows) {
        world_builder w;
        person& a = w.add(3);
        person& b = w.add(4);
        world_builder::hold_rank(a, r.r0);
        world_builder::hold_rank(b, r.r1);
        a.eff = r.eff0;
        b.eff = r.eff1;
        dns::changemarrypjob(a, b);
        EXPECT_EQ(a.pjob(), r.want0) << r.r0 << " & " << r.r1;
        EXPECT_EQ(b.pjob(), r.want1) << r.r0 << " & " << r.r1;
    }
}

// The relation is no plain comparison of numbers. 2 to 1 is a rise but 3 to 2 is not, and 19 lies
// between 5 and 6: going from 6 to 19 and from 19 to 5 both count. 7 and 19 give no rise in either
// direction, and staying put or ending at 0 or below never counts in these rows.
TEST(Islpjob, WhatCountsAsARise) {
    struct row {
        int from, to;
        bool rise;
    };
    const row rows[] = {{6, 19, true},  {19, 6, false}, {7, 19, false}, {3, 2, false}, {-1, 1, true},
                        {-1, 3, false}, {0, 7, true},   {0, 0, false},  {0, -1, false}, {4, 4, false},
                        {5, 0, false},  {2, 1, true},   {1, 2, false},  {19, 5, true},  {8, 2, true},
                        {2, 6, false},  {5, 19, false}, {19, 7, false}, {6, 7, false}};
    for (const row& r : rows) EXPECT_EQ(dns::islpjob(r.from, r.to), r.rise) << r.from << " -> " << r.to;
}

TEST(Princesses, TheRulersLivingDaughters) {
    world_builder w;
    person& empress = w.ruler(4);
    person& consort = w.spouse(empress, 1);
    person& lover = w.add(3, 30);
    // Created before her half-sister but fathered by the lover, so she belongs in the list of
    // daughters and must still be passed over by firstprincess.
    person& young = w.child(empress, &lover, 12, 4);
    w.child(empress, &consort, 17, 3);
    person& elder = w.child(empress, &consort, 18, 4);
    person& gone = w.child(empress, &consort, 20, 4);
    gone.live(false);
    EXPECT_EQ(dns::princess(), (std::vector<int>{young.id(), elder.id()}));
    EXPECT_EQ(dns::lprincess(), (std::vector<int>{elder.id()}));
    EXPECT_EQ(dns::princessnum(), 2);
    // The first daughter whose father is the ruler's partner.
    EXPECT_EQ(dns::firstprincess(), elder.id());
    // The consort's own partner field is cleared while the daughters keep their parents. Without a
    // father who is the ruler's partner the answer is -1, not the next daughter in the list.
    consort.par(-1);
    EXPECT_EQ(dns::firstprincess(), -1);
}

// Without a ruler these lookups throw, where an empty list or -1 would be mistaken for a ruler who
// has no daughters.
TEST(Princesses, NeedARuler) {
    world_builder w;
    w.add(4);
    EXPECT_THROW(dns::princess(), game_error);
    EXPECT_THROW(dns::firstprincess(), game_error);
}

// The ranks are handed out in the order 6, 19, 2, so the expected 1, 2, 19, 6 cannot come from
// creation order. Rank 19 again stands ahead of 6, as it does for islpjob.
TEST(Getallwife, ConsortsRankByRankLeavingOutTheAbsentAndThePostHolders) {
    world_builder w;
    person& king = w.ruler(3);
    person& first = w.spouse(king, 1);
    person& low = w.add(4);
    world_builder::hold_rank(low, 6);
    person& noble = w.add(4);
    world_builder::hold_rank(noble, 19);
    person& high = w.add(4);
    world_builder::hold_rank(high, 2);
    person& absent = w.add(4);
    world_builder::hold_rank(absent, 3);
    absent.leave(true);
    person& steward = w.add(4);
    world_builder::hold_rank(steward, 4);
    world_builder::hold_post(steward, 2, 0);
    // Rank 9 is one of the marrying ranks tested above, not a consort's, so its holder has to be
    // missing from the list.
    person& clan = w.add(4);
    world_builder::hold_rank(clan, 9);
    EXPECT_EQ(dns::getallwife(), (std::vector<int>{first.id(), high.id(), noble.id(), low.id()}));
    (void)clan;
}

// A foreign court of kingdom 0 whose ruler (rank 80) is leaving.
struct foreign_court {
    // Has to stay the first member: the three references below are initialized from it in
    // declaration order.
    world_builder w;
    person& king = w.ruler(4);
    person& old = w.add(3, 60);
    person& heir = w.child(old, nullptr, 30, 3);
    // Place 20 goes with the ranks from 80 up and place 30 with those from 90 up; the later tests
    // find new rulers and generals at the same two places.
    foreign_court() {
        world_builder::hold_rank(old, 80);
        world_builder::hold_rank(heir, 81);
        old.pos(20);
        heir.pos(20);
        dns::cpjobnum();
    }
};

TEST(Changeforiking, AnHeirMarriedToTheRulerIsDivorcedFromTheRuler) {
    foreign_court c;
    c.heir.par(c.king.id());
    c.king.par(c.heir.id());
    c.old.live(false);
    // Taken before the call, because rejobint answers from the present rank and the history must
    // carry the title held until the succession.
    const int title_before = c.heir.rejobint(false);
    dns::changeforiking(80, &c.old);

    EXPECT_EQ(c.heir.pjob(), 80);
    EXPECT_EQ(c.heir.pos(), 20);
    EXPECT_EQ(c.heir.par(), -1);
    EXPECT_EQ(c.heir.waitm(), 0);
    EXPECT_EQ(c.king.par(), -1);
    // A 417 record holds the title before, the person and the new rank.
    const std::vector<int> took{417, title_before, c.heir.id(), 80};
    // Evaluated after the call, so it contains the heir's new title. Together with the order of
    // the two records this fixes the sequence inside the rule: first the rank, then the divorce.
    // Swapping those steps would write the old title here.
    const std::vector<int> parted{885, c.heir.rejobint(false), c.heir.id(), c.king.id()};
    EXPECT_EQ(history_bodies(c.heir), (records{took, parted}));
    EXPECT_EQ(history_bodies(c.king), (records{took, parted}));
    EXPECT_EQ(dns::kingdom0id(), c.heir.id());
    // The divorce must not cost the ruler the throne; just the partner field changes.
    EXPECT_EQ(dns::kingid(), c.king.id());
}

TEST(Changeforiking, TheNewRulersFamilyTakesTheCourtRanks) {
    foreign_court c;
    person& wife = c.w.spouse(c.heir);
    wife.pos(20);
    person& son = c.w.child(c.heir, &wife, 8, 3);
    person& heiress = c.w.child(c.heir, &wife, 6, 4);
    world_builder::hold_rank(heiress, 11);  // a protected rank stays
    son.pos(20);
    heiress.pos(20);
    // The call below names nobody, so influence has to bring the heir to the throne. The family
    // ranks then follow from the choice: 84 for the wife, which is 80 plus 4, and 81 for the son.
    c.heir.eff = 100;
    c.old.live(false);
    const int wife_title = wife.rejobint(false);
    dns::changeforiking(80, nullptr);  // found empty: the court's most influential man

    EXPECT_EQ(c.heir.pjob(), 80);
    EXPECT_EQ(wife.pjob(), 84);
    EXPECT_EQ(son.pjob(), 81);
    EXPECT_EQ(heiress.pjob(), 11);
    EXPECT_EQ(history_of_type(wife, 417), (records{{417, wife_title, wife.id(), 84}}));
    EXPECT_EQ(history_of_type(son, 417).size(), 1u);
    // A rank that stays leaves no trace in the history, so a protected holder gets no 417 record
    // with equal ranks.
    EXPECT_TRUE(history_of_type(heiress, 417).empty());
}

TEST(Changeforiking, AnEmptyCourtGetsANewRuler) {
    load_text_tables();
    world_builder w;
    w.ruler(4);
    person& woman = w.add(4);
    world_builder::hold_rank(woman, 91);  // no man of the court
    person& spouse_rank = w.add(3);
    world_builder::hold_rank(spouse_rank, 95);  // the ruler's spouse rank is never a candidate
    platform::seed_random(7);
    const size_t before = dns::persons.size();
    dns::changeforiking(90, nullptr);

    // ASSERT rather than EXPECT, since the lines below look up the new person and would work on a
    // wrong id.
    ASSERT_EQ(dns::persons.size(), before + 1);
    const int id = dns::kingdom1id();
    ASSERT_NE(id, -1);
    person& n = dns::person_at(id);
    EXPECT_EQ(n.sex(), 3);
    EXPECT_EQ(n.pos(), 30);
    EXPECT_GE(n.age(), 15);
    EXPECT_LE(n.age(), 39);
    const auto h = history_bodies(n);
    ASSERT_GE(h.size(), 2u);
    // The record of type 7 precedes the 417 one: the person first arrives and then takes the
    // throne. The title before, element 1 of the 417 record, is left unchecked.
    EXPECT_EQ(h[h.size() - 2], (std::vector<int>{7}));
    EXPECT_EQ(h.back()[0], 417);
    EXPECT_EQ(h.back()[3], 90);
    // Creating a person does not list him among the living, so the rule has to do it itself.
    EXPECT_NE(std::find(dns::liveperson.begin(), dns::liveperson.end(), id), dns::liveperson.end());
}

// Each rival fails for one reason: weak has 40 against 70, woman has the highest skill but the
// wrong sex, and equal ties at 70 but was created later. The tie shows that a later man must be
// strictly better to be taken.
TEST(Changepjob83, TheAblestManOfTheCourtBecomesGeneral) {
    world_builder w;
    person& weak = w.add(3);
    world_builder::hold_rank(weak, 81);
    weak.skill1(40.0f);
    person& able = w.add(3);
    world_builder::hold_rank(able, 86);
    able.skill1(70.0f);
    person& equal = w.add(3);
    world_builder::hold_rank(equal, 82);
    equal.skill1(70.0f);
    person& woman = w.add(4);
    world_builder::hold_rank(woman, 81);
    woman.skill1(90.0f);
    // A nonzero value, so that the reset to 0 by the promotion can be seen.
    able.jobl(3);
    const int title_before = able.rejobint(false);
    dns::changepjob83(83);

    EXPECT_EQ(able.pjob(), 83);
    EXPECT_EQ(able.pos(), 20);
    EXPECT_EQ(able.jobl(), 0);
    EXPECT_EQ(history_of_type(able, 417), (records{{417, title_before, able.id(), 83}}));
    EXPECT_EQ(equal.pjob(), 82);
    // The lookup by rank already answers inside the same call, without a separate rebuild of the
    // index.
    EXPECT_TRUE(dns::pjobcontain(83));
}

TEST(Changepjob83, WithoutACandidateAGeneralIsMadeOnce) {
    load_text_tables();
    world_builder w;
    platform::seed_random(3);
    const size_t before = dns::persons.size();
    dns::changepjob83(93);
    EXPECT_EQ(dns::persons.size(), before + 1);
    // Listed at once, so the next vacancy check of the month finds him and makes no second general.
    ASSERT_TRUE(dns::pjobcontain(93));
    person& g = dns::person_at(dns::repjobp(93));
    EXPECT_EQ(g.sex(), 3);
    EXPECT_EQ(g.pos(), 30);
    EXPECT_EQ(history_of_type(g, 7).size(), 1u);
    EXPECT_EQ(history_of_type(g, 417).size(), 1u);
}

TEST(Getjob6person, NoServantsAnywhere) {
    load_text_tables();
    world_builder w;
    person& master = w.add(3, 40);
    master.pos(4);
    platform::seed_random(11);
    // The master is the one person so far, so an id above his proves that the servant was made by
    // this call.
    const size_t before = dns::persons.size();
    const std::vector<int> got = dns::getjob6person(master.id(), 3);

    // A shortfall of 8 to num + 5 makes 4 new servants; 3 of them are answered.
    EXPECT_EQ(dns::persons.size(), before + 4);
    ASSERT_EQ(got.size(), 3u);
    int office = -1;
    for (int id : got) {
        const person& s = dns::person_at(id);
        EXPECT_GT(id, master.id());
        EXPECT_EQ(s.pos(), 4);
        // The first servant fixes the office and the others have to match it: one call recruits
        // its newcomers for a single office between 6 and 8.
        if (office == -1) office = s.job();
        EXPECT_EQ(s.job(), office);
        EXPECT_TRUE(dns::jobp.at(office).contains(id));
    }
    EXPECT_GE(office, 6);
    EXPECT_LE(office, 8);

    // About one in five new servants joins the master's household at once, with the record of it.
    int joined = 0;
    // Walks the whole registry and not just the answered ids, because the fourth newcomer is not
    // among them and may have joined the household too.
    for (const auto& [id, p] : dns::persons) {
        if (p->master() != master.id()) continue;
        ++joined;
        EXPECT_TRUE(master.employee.contains(id));
        EXPECT_EQ(history_of_type(*p, 501), (records{{501, master.rejobint(false), master.id()}}));
    }
    EXPECT_GE(joined, 1);  // this seed makes at least one
    // Closes the check from the other side: no employee is listed whose own master field says
    // otherwise.
    EXPECT_EQ(joined, static_cast<int>(master.employee.size()));
}

TEST(Getjob6person, OwnServantsFirstThenFreeOnesAtThePlace) {
    load_text_tables();
    world_builder w;
    person& master = w.add(3, 40);
    person& own = w.official(7, 0);
    own.setmaster(master.id());
    std::vector<int> free;
    // Offices 6, 7 and 8 twice over; found servants may be mixed, unlike the newly made ones.
    for (int k = 0; k < 6; ++k) free.push_back(w.official(6 + k % 3, 0).id());
    person& elsewhere = w.official(6, 0);
    elsewhere.pos(3);
    person& tagged = w.official(8, 0);
    tagged.addtag(17);
    {
        // A script without draws: the master's own servant already covers the one asked for, so
        // the answer needs no random value and nobody is made.
        scripted_random none({});
        EXPECT_EQ(dns::getjob6person(master.id(), 1), (std::vector<int>{own.id()}));
    }
    // Seven found of the ten wanted (num + 5): half the shortfall, 2, is made; 5 of the 9 are answered.
    platform::seed_random(5);
    const size_t before = dns::persons.size();
    const std::vector<int> got = dns::getjob6person(master.id(), 5);
    // Half of the missing 3 is 1.5, which is rounded up to 2. Counting the servant elsewhere or
    // the tagged one would lower the shortfall and break this number.
    EXPECT_EQ(dns::persons.size(), before + 2);
    EXPECT_EQ(got.size(), 5u);
    for (int id : got) EXPECT_NE(id, elsewhere.id());
    for (int id : got) EXPECT_NE(id, tagged.id());
}

TEST(Getjob9person, FourLukewarmAttendantsAreNotEnough) {
    load_text_tables();
    world_builder w;
    person& lady = w.add(4, 30);
    std::vector<int> attendants;
    for (int lo : {10, 30, 20, 25}) {
        person& a = w.official(9, 0, 4, 30);
        // The loyalty that counts is the lady's toward the attendant. The best here is 30 and a
        // fifth attendant is made, while 40 suffices in the next test.
        lady.loyalty.set(a.id(), lo);
        attendants.push_back(a.id());
    }
    platform::seed_random(2);
    const int got = dns::getjob9person(lady.id());
    EXPECT_EQ(std::find(attendants.begin(), attendants.end(), got), attendants.end());
    EXPECT_EQ(dns::person_at(got).job(), 9);
    EXPECT_TRUE(dns::jobp.at(9).contains(got));
    EXPECT_EQ(dns::jobp.at(9).size(), 5u);
}

TEST(Getjob9person, TheMostTrustedAttendantServesAndBothGrowCloser) {
    world_builder w;
    person& lady = w.add(4, 30);
    person& trusted = w.official(9, 0, 4, 30);
    person& other = w.official(9, 0, 4, 30);
    person& away = w.official(9, 0, 4, 30);
    // The highest loyalty, 90, belongs to somebody at another place, so place is tested before
    // trust.
    away.pos(5);
    lady.loyalty.set(other.id(), 20);
    lady.loyalty.set(trusted.id(), 40);
    lady.loyalty.set(away.id(), 90);
    int got;
    {
        // The two draws are used in order: 14 goes to the attendant's feeling for the lady,
        // starting from 0, and 19 to hers for the attendant, 40 + 19 = 59. With the draws swapped
        // the results would be 19 and 54.
        scripted_random draws({14, 19});
        got = dns::getjob9person(lady.id());
    }
    EXPECT_EQ(got, trusted.id());
    EXPECT_EQ(trusted.loyalty.get_or(lady.id(), 0), 14);
    EXPECT_EQ(lady.loyalty.get_or(trusted.id(), 0), 59);
}

}  // namespace

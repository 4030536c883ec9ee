// Returns to the old identity, the search, swapped children, the old family, false parentage and patrons.
#include <gtest/gtest.h>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"

namespace {

using person_month::month_context;
using person_month::month_step;

class IdentityRows : public ::testing::Test {
protected:
    // The text tables are loaded before any person is made, and the fixed seed makes whatever is
    // drawn outside a scripted source repeat from run to run.
    void SetUp() override {
        load_text_tables();
        platform::seed_random(11);
        king = &w.ruler();
    }
    world_builder w;
    month_context m;
    person* king = nullptr;
};

// ---- returns -------------------------------------------------------------------------------------------------

// N lives under a new record; its old record O, a son of a living father, was sent away.
struct old_life {
    // Members are initialised in the order they are declared, so father has to stay declared
    // before o, whose initialiser uses it.
    explicit old_life(world_builder& w) : father(w.add(3, 55)), o(w.child(father, nullptr, 12)), n(w.add(3, 12)) {
        // The two records point at each other: oid leads from the present record to the old one,
        // and nid leads back. Flag 23 marks the old record as sent away.
        n.oid(o.id());
        o.nid(n.id());
        o.flags.add(23);
        // The rebuild comes before the influence values because it works influence out afresh and
        // would overwrite them.
        dns::cliveperson(true);
        father.eff = 500;  // the more influential: the family head
        o.eff = 10;
    }
    person& father;
    person& o;
    person& n;
};

// The empty script shows that nothing is drawn once the head is at hand. The month ends for N
// because its record is merged into O, so later steps must not run on it.
TEST_F(IdentityRows, FoundByTheHeadWithoutADrawWhileARememberedParentageNeverReturns) {
    old_life l(w);
    l.n.flags.add(50);
    l.n.flags.add(53);  // found while the parents were hostile: no memory event
    // The father has to be head as well as parent here; otherwise the single record 571 below
    // would not show that someone with both roles is told once.
    ASSERT_EQ(dns::getboss(l.o.id()), l.father.id());
    scripted_random none({});
    EXPECT_EQ(person_month::returns(l.n, m), month_step::month_ends);
    EXPECT_EQ(count_records_of_type(l.n, 606), 0);
    EXPECT_EQ(count_records_of_type(l.father, 571), 1);  // the head is the father: told once
    EXPECT_FALSE(l.o.flags.contains(23));
    EXPECT_TRUE(l.o.live());
    EXPECT_FALSE(l.n.live());  // merged into the old record
}

// Flag 28 with fakeid says that a stranger lives under O's name, but the id given is N's own. The
// return goes ahead as usual, no exposure is recorded or gossiped about, and the flag is cleared.
TEST_F(IdentityRows, AnOldRecordNamingThePersonAsImpostorIsNoImpostor) {
    old_life l(w);
    l.o.flags.erase(23);
    l.o.flags.add(28);
    l.o.fakeid(l.n.id());
    scripted_random none({});
    EXPECT_EQ(person_month::returns(l.n, m), month_step::month_ends);
    EXPECT_EQ(count_records_of_type(l.father, 571), 1);
    EXPECT_EQ(count_records_of_type(l.father, 612) + count_records_of_type(l.father, 610), 0);
    EXPECT_FALSE(has_gossip({134, l.n.id()}));
    EXPECT_FALSE(l.o.flags.contains(28));
}

// Flag 50 alone is not enough: with no oid there is no record to go back to, and the month goes on
// without a draw.
TEST_F(IdentityRows, NoOldRecordNoReturn) {
    person& p = w.add(3, 30);
    p.flags.add(50);
    scripted_random none({});
    EXPECT_EQ(person_month::returns(p, m), month_step::go_on);
}

// ---- the search ----------------------------------------------------------------------------------------------

TEST_F(IdentityRows, ASearchFindsTheSentAwayBeforeAnyImpostor) {
    old_life l(w);
    person& s = w.add(4, 40);
    person& f = w.add(3, 30);
    // O now carries both secrets: it was sent away (23, set by old_life) and a stranger holds its
    // name (28). One search settles one of them, and 23 is taken first, so F is still alive and
    // unexposed afterwards.
    l.o.flags.add(28);
    l.o.fakeid(f.id());
    s.lookinto(l.o.id());
    steady_random draws({0.05});
    EXPECT_EQ(person_month::search(s, m), month_step::go_on);
    EXPECT_TRUE(has_record_of_type(s, 624));
    EXPECT_FALSE(has_record_of_type(s, 625));
    EXPECT_FALSE(has_gossip({134, f.id()}));
    EXPECT_TRUE(f.live());
    EXPECT_FALSE(l.o.flags.contains(23));
    EXPECT_EQ(s.lookinto(), l.o.id());  // the next months find what is left, or end
}

// Each row gives a target with nothing that can be found, so the searcher's lookinto is set back
// to -1. The ruler as target is the exception and is kept.
TEST_F(IdentityRows, ASearchWithNothingLeftToFindEndsAndOneForTheRulerNever) {
    struct row {
        const char* what;
        // A 0 means no flag. Flag 29 marks a swap that was already settled, which cancels the 24
        // beside it.
        int flags[2];
        int nid;  // 0: a record, -1 or 999: none
        bool target_is_ruler;
        bool ends;
    };
    const row rows[] = {
        {"a swap already set right", {24, 29}, 0, false, true},
        {"nothing hidden", {0, 0}, 0, false, true},
        {"sent away with no present record", {23, 0}, -1, false, true},
        {"sent away naming no record", {23, 0}, 999, false, true},
        {"an impostor with no present record", {28, 0}, -1, false, true},
        {"the ruler", {0, 0}, 0, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        world_builder fresh;
        person& ruler = fresh.ruler();
        person& s = fresh.add(4, 40);
        person& t = fresh.add(3, 20);
        person& twin = fresh.add(3, 20);
        for (int f : r.flags)
            if (f) t.flags.add(f);
        // Every target gets a valid oid, so in the rows without a present record the failure comes
        // from nid alone.
        t.oid(twin.id());
        t.nid(r.nid == 0 ? twin.id() : r.nid);
        const int target = r.target_is_ruler ? ruler.id() : t.id();
        s.lookinto(target);
        // The month's chance passes, so a target that is kept was looked at and not skipped by
        // luck.
        scripted_random draws({0.05});
        EXPECT_EQ(person_month::search(s, m), month_step::go_on);
        EXPECT_EQ(s.lookinto(), r.ends ? -1 : target);
        EXPECT_TRUE(t.live());
        // An ended search leaves the target as it was: flag 23 remains on the rows that began with
        // it.
        EXPECT_EQ(t.flags.contains(23), r.flags[0] == 23);
    }
}

// ---- swapped children ----------------------------------------------------------------------------------------

// T and W, each with a living father and mother of its own; S the searcher.
struct twins {
    // The parents come before the children in the member order because the children's initialisers
    // use them. T and W name each other in oid, and the families differ in surname (101, 202) and
    // pos (1, 4), so a test can tell which side a child ended on.
    explicit twins(world_builder& w)
        : tf(w.add(3, 45)), tm(w.add(4, 40)), wf(w.add(3, 45)), wm(w.add(4, 40)), s(w.add(4, 50)),
          t(w.child(tf, &tm, 16)), wc(w.child(wf, &wm, 16)) {
        t.oid(wc.id());
        wc.oid(t.id());
        t.namel(101);
        wc.namel(202);
        for (person* p : {&tf, &tm, &t}) p->pos(1);
        for (person* p : {&wf, &wm, &wc}) p->pos(4);
        dns::cliveperson(true);
    }
    person &tf, &tm, &wf, &wm, &s, &t, &wc;
};

// With flag 24 and every draw at 0, disowning shows as tag 21 on T, yet T's parent links stay. W
// is moved to the same couple and taken off its former father's list, so both ends of the link
// agree.
TEST_F(IdentityRows, AMotherWhoDisownsTheChildSheRaisedKeepsItAndTakesTheOtherToo) {
    twins k(w);
    k.t.flags.add(24);
    k.tm.blacknum(0);  // holds on to nobody: disowns T
    steady_random draws({}, 0.0f);
    person_month::set_swapped_right(k.s, k.t, k.wc);
    EXPECT_TRUE(k.t.tags.contains(21));
    EXPECT_EQ(k.t.fa(), k.tf.id());
    EXPECT_EQ(k.t.mo(), k.tm.id());
    EXPECT_EQ(k.wc.fa(), k.tf.id());
    EXPECT_EQ(k.wc.mo(), k.tm.id());
    EXPECT_FALSE(k.wf.cds.contains(k.wc.id()));
    EXPECT_TRUE(has_gossip({86, k.tm.id()}));
    EXPECT_TRUE(has_record_of_type(k.wc, 643));
    // Both records are closed together. Flag 29 and an oid of -1 are what let a later search see
    // that this swap is settled.
    for (person* c : {&k.t, &k.wc}) {
        EXPECT_TRUE(c->flags.contains(29));
        EXPECT_EQ(c->oid(), -1);
    }
}

TEST_F(IdentityRows, TheMoreInfluentialTwinKeepsItsParentsButNotItsSurname) {
    twins k(w);
    k.t.flags.add(25);
    // The influence is set after the twins are built, because their constructor runs the rebuild.
    // T stands at 300 against 199 for W.
    k.t.eff = 300;
    k.wc.eff = 199;
    k.t.blacknum(100);
    steady_random draws({}, 0.0f);
    person_month::set_swapped_right(k.s, k.t, k.wc);
    EXPECT_EQ(k.t.mo(), k.tm.id());
    EXPECT_EQ(k.wc.mo(), k.tm.id());  // both share T's parents now
    EXPECT_EQ(k.t.namel(), 202);      // surnames change on both sides all the same
    EXPECT_EQ(k.wc.namel(), 101);
}

// Flags 24 and 25 let T keep its parents in the two tests above. With the ruler as T's mother both
// children cross over instead: T goes to W's mother and W to the ruler.
TEST_F(IdentityRows, TheRulersChildMovesBothWhateverWasDecided) {
    for (int flag : {24, 25}) {
        SCOPED_TRACE(flag);
        world_builder fresh;
        person& ruler = fresh.ruler();
        twins k(fresh);
        // Moving T under the ruler takes three edits, since a mother is stored on the child and in
        // her own list. Leaving out one of them would give T two mothers or a mother who does not
        // list it.
        k.t.mo(ruler.id());
        k.tm.cds.erase(k.t.id());
        ruler.cds.add(k.t.id());
        k.t.flags.add(flag);
        k.t.eff = 500;
        k.t.blacknum(100);
        dns::cliveperson(true);
        steady_random draws({}, 0.0f);
        person_month::set_swapped_right(k.s, k.t, k.wc);
        EXPECT_EQ(k.t.mo(), k.wm.id());
        EXPECT_EQ(k.wc.mo(), ruler.id());
        EXPECT_TRUE(has_record_of_type(k.t, 891));
    }
}

// ---- the old family ------------------------------------------------------------------------------------------

TEST_F(IdentityRows, TheFirstLoyalMemberEndsTheWalkEvenDoingNothing) {
    old_life l(w);
    person& mother = w.add(4, 50);
    // old_life gives O just a father, so the mother is linked by hand on both sides. Both parents
    // then get loyalty 60 towards O, which makes either of them able to end the walk.
    l.o.mo(mother.id());
    mother.cds.add(l.o.id());
    for (person* member : {&l.father, &mother}) member->setloyalty(l.o.id(), 60, false, true);
    dns::cliveperson(true);
    // One k, then the search hint and the liking both missed; a second member would draw another k.
    scripted_random draws({2, 0.9, 0.9});
    EXPECT_EQ(person_month::old_family(l.n, m), month_step::go_on);
    // The missed hint starts no search for the member who was drawn for, and the other parent was
    // not reached.
    EXPECT_EQ(l.father.lookinto(), -1);
    EXPECT_EQ(mother.lookinto(), -1);
}

TEST_F(IdentityRows, AMemberRecognisesARememberedParentageAndTheMonthEnds) {
    old_life l(w);
    // Flag 50 takes the place of 23 on the old record, so what the father recognises is a
    // remembered parentage. Record 588 then goes to both him and N.
    l.o.flags.erase(23);
    l.o.flags.add(50);
    l.father.setloyalty(l.o.id(), 60, false, true);
    steady_random draws({}, 0.5f);
    EXPECT_EQ(person_month::old_family(l.n, m), month_step::month_ends);
    EXPECT_TRUE(has_record_of_type(l.father, 588));
    EXPECT_TRUE(has_record_of_type(l.n, 588));
}

// ---- false parentage -----------------------------------------------------------------------------------------

TEST_F(IdentityRows, AQuarrelWithAPunishedCounterpartNeverHappens) {
    person& p = w.add(3, 20);
    person& other = w.add(3, 20);
    p.tags.add(21);
    p.oid(other.id());
    // The counterpart has blacknum 100 and is otherwise a ready opponent, so the rank of -1 is
    // what rules the quarrel out.
    other.ni[person::slot::pjob] = -1;
    other.blacknum(100);
    // The fondness draw misses; no quarrel draw follows.
    scripted_random draws({0.5});
    EXPECT_EQ(person_month::false_parentage(p, m), month_step::go_on);
    EXPECT_EQ(count_records_of_type(p, 659) + count_records_of_type(p, 660), 0);
}

// ---- protégés and patrons ------------------------------------------------------------------------------------

TEST_F(IdentityRows, AStaleProtegeIsDroppedOnlyWhenDrawnAndTheSiblingListIsFixedAnyway) {
    person& p = w.add(3, 30);
    person& v = w.add(3, 20);
    // Id 999 names no record and stands at index 0, ahead of a valid protégé.
    p.didsave = {999, v.id()};
    {
        scripted_random draws({0.9});  // no look this month: nothing dropped
        person_month::patrons(p, m);
    }
    EXPECT_EQ(p.didsave.size(), 2u);
    // The sibling list is worked out even in a month without a look, because later steps read it
    // from the context.
    EXPECT_TRUE(m.has_siblings);
    {
        // 0.01 passes the chance and 0 picks the first entry, the stale 999, which is then
        // removed. The valid entry behind it stays.
        scripted_random draws({0.01, 0});
        person_month::patrons(p, m);
    }
    EXPECT_EQ(p.didsave, std::vector<int>{v.id()});
}

// The bound is strict: influence 100 files nothing and 101 files one petition. The kind follows
// the patron's rank, 5 for -1 and 6 for -2.
TEST_F(IdentityRows, APunishedPatronIsPetitionedForOnlyByTheInfluential) {
    struct row {
        int eff;
        int patron_pjob;
        int kind;  // 0: no petition
    };
    for (const row r : {row{100, -1, 0}, row{101, -1, 5}, row{101, -2, 6}}) {
        SCOPED_TRACE(r.eff);
        // A new world for each row also empties the petitions, so the count of one below is not
        // raised by the row before.
        world_builder fresh;
        fresh.ruler();
        person& p = fresh.add(3, 30);
        person& b = fresh.add(3, 50);
        p.ben(b.id());
        b.ni[person::slot::pjob] = r.patron_pjob;
        dns::cliveperson(true);
        p.eff = r.eff;  // after the rebuild, which works influence out afresh
        steady_random draws({}, 0.05f);
        person_month::patrons(p, m);
        const auto& filed = dns::apply[3];
        if (r.kind == 0) {
            EXPECT_TRUE(filed.empty());
        } else {
            // An assertion that stops the test is needed here, since the next lines read the first
            // element.
            ASSERT_EQ(filed.size(), 1u);
            EXPECT_EQ(filed[0][0], r.kind);
            EXPECT_EQ(filed[0][2], b.id());
        }
        EXPECT_TRUE(has_record_of_type(b, 914));  // comforted at the same place all the same
        EXPECT_TRUE(has_gossip({136, p.id(), b.id()}));
    }
}

}  // namespace

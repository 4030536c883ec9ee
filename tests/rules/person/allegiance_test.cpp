/*
 * Checks how a person changes patron, openly through reben or in secret through refakeben, and
 * what the queries on enemies, accused relatives and a favoured heir answer. The patrons fixture
 * supplies a ruler, a person who turns, a new patron and an old one. A test sets flags, loyalties
 * or cases, makes the call, then reads what it left in histories, flags and the shared dns gossip
 * list. The flags link the two ways of turning: a secret turn can leave 55 or 56, and a later open
 * turn reads them as a mild or a grave betrayal.
 */
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

// Keeps the number at index 1 of each gossip, in list order, so a test can compare kinds and their
// sequence without naming the persons involved.
std::vector<int> gossip_kinds() {
    std::vector<int> out;
    for (const auto& g : dns::gossips) out.push_back(g[1]);
    return out;
}

// Members are initialised in the order written, so w has to stay first: the references below it
// are all made from it.
struct patrons : ::testing::Test {
    world_builder w;
    person& king = w.ruler();
    person& self = w.add();
    person& patron = w.official(24, 2);
    person& old = w.official(37, 2);
};

TEST_F(patrons, AnOpenTurnWritesTheRecordOfItsReason) {
    struct row {
        int c0;
        std::vector<int> record;  // to the patron and then self
        bool gossip;
    };
    const int s = self.id(), p = patron.id();
    const int ts = self.rejobint(false), tp = patron.rejobint(false);
    // Reason -2 writes no record. Reasons -4 and -3 have records of their own without the two
    // extra arguments; from -1 upward the reason and the 7 and 8 are written between self and the
    // patron.
    const row rows[] = {
        {-4, {901, ts, s, tp, p}, false},
        {-3, {889, ts, s, p}, false},
        {-2, {}, false},
        {-1, {736, ts, s, -1, 7, 8, tp, p}, true},
        {13, {733, ts, s, 13, 7, 8, tp, p}, true},
        {5, {733, ts, s, 5, 7, 8, tp, p}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.c0);
        // The rows share the same persons, so what a turn changes is put back here. Without
        // ben(-1) the second row would start with a patron already held.
        self.history.clear();
        patron.history.clear();
        dns::gossips.clear();
        self.ben(-1);
        self.addflag(57);
        self.didsave.clear();
        patron.didsave = {4, s, 9, s};

        self.reben(p, r.c0, 7, 8);

        EXPECT_EQ(self.ben(), p);
        EXPECT_FALSE(self.flags.contains(57));
        // For reason -2 the expected record is empty, which relies on last_record giving an empty
        // vector for a person without history.
        EXPECT_EQ(last_record(self), r.record);
        EXPECT_EQ(last_record(patron), r.record);
        EXPECT_EQ(self.history.size(), r.record.empty() ? 0u : 1u);
        EXPECT_EQ(gossip_kinds(), r.gossip ? std::vector<int>{119} : std::vector<int>{});
        EXPECT_EQ(patron.didsave, (std::vector<int>{4, 9, s}));  // the first entry only
        // Loyalty is not reset between rows, so only a lower bound can hold for all of them.
        EXPECT_GE(self.loyalty.get_or(p, 0), 70);
    }
}

// Flag 55 with a living patron adds gossip 120 to 119, and the new patron reads 888 where an
// unmarked turn for reason -3 gives 889.
TEST_F(patrons, AMildBetrayalOfALivingPatron) {
    self.ben(old.id());
    self.addflag(55);
    self.reben(patron.id(), -3, 0, 0);

    EXPECT_EQ(gossip_kinds(), (std::vector<int>{119, 120}));
    EXPECT_EQ(last_record(patron), (std::vector<int>{888, self.rejobint(false), self.id(), patron.id()}));
    ASSERT_EQ(old.history.size(), 2u);
    // Entries of history carry three numbers before the type; record_body leaves them out. The old
    // patron reads the reasoned record first and the short 731 after it.
    EXPECT_EQ(record_body(old, 0),
              (std::vector<int>{732, self.rejobint(false), self.id(), -3, 0, 0, patron.rejobint(false), patron.id()}));
    EXPECT_EQ(last_record(old), (std::vector<int>{731, self.id()}));
    EXPECT_EQ(self.ben(), patron.id());
    EXPECT_FALSE(self.flags.contains(55));
    EXPECT_LT(self.loyalty.get_or(old.id(), 0), 0);
}

TEST_F(patrons, AGraveBetrayalAlsoCostsLove) {
    self.ben(old.id());
    self.addflag(56);
    self.love.set(old.id(), 60);
    self.reben(patron.id(), 9, 1, 2);

    EXPECT_EQ(gossip_kinds(), (std::vector<int>{119, 121}));
    // The two read separate 730 records, each naming the other person first.
    EXPECT_EQ(last_record(old), (std::vector<int>{730, self.id(), old.id()}));
    EXPECT_EQ(last_record(self), (std::vector<int>{730, old.id(), self.id()}));
    EXPECT_EQ(self.history.size(), 2u);  // 732 with the new patron, then 730
    EXPECT_EQ(self.history[0][3], 732);
    EXPECT_LT(self.love.get_or(old.id(), 0), 60);
    EXPECT_LT(self.loyalty.get_or(old.id(), 0), 0);
}

// Reason -2 silences the record to the new patron, not the one to the old.
TEST_F(patrons, ASilentBetrayalStillTellsTheOldPatron) {
    self.ben(old.id());
    self.addflag(55);
    self.reben(patron.id(), -2, 0, 0);
    EXPECT_TRUE(patron.history.empty());
    EXPECT_EQ(gossip_kinds(), (std::vector<int>{119, 120}));
    ASSERT_FALSE(old.history.empty());
    EXPECT_EQ(old.history[0][3], 732);
    // Index 6 is the reason: three leading numbers, the type at 3, then title and id of self at 4
    // and 5.
    EXPECT_EQ(old.history[0][6], -2);
}

// With the old patron dead, the grave mark brings neither gossip 121 nor a loss of loyalty, and
// the turn is recorded as 737.
TEST_F(patrons, ABetrayedPatronWhoIsDeadHearsNothing) {
    self.ben(old.id());
    self.addflag(56);
    old.live(false);
    self.reben(patron.id(), -1, 0, 0);
    EXPECT_TRUE(old.history.empty());
    EXPECT_EQ(last_record(self)[0], 737);
    EXPECT_EQ(gossip_kinds(), std::vector<int>{119});
    EXPECT_EQ(self.loyalty.get_or(old.id(), 0), 0);
}

// Without a patron there is nobody to betray: reason -4 gives the plain 901 and no gossip, yet the
// mark is still used up.
TEST_F(patrons, AMarkWithoutAPatronIsAPlainTurn) {
    self.addflag(55);
    self.reben(patron.id(), -4, 0, 0);
    EXPECT_EQ(last_record(self)[0], 901);
    EXPECT_FALSE(self.flags.contains(55));
    EXPECT_TRUE(gossip_kinds().empty());
}

TEST_F(patrons, TheFourthChangeAfterAMoveForgetsThePlace) {
    // Flags 64, 65 and 66 count the turns. Three calls fill them; the fourth sets lpos to 0 and
    // clears all three. Turning again to the patron already held counts as well.
    self.lpos(3);
    for (int k = 0; k < 3; ++k) self.reben(patron.id(), -2, 0, 0);
    EXPECT_TRUE(self.flags.contains(64) && self.flags.contains(65) && self.flags.contains(66));
    EXPECT_EQ(self.lpos(), 3);
    self.reben(patron.id(), -2, 0, 0);
    EXPECT_EQ(self.lpos(), 0);
    EXPECT_FALSE(self.flags.contains(64) || self.flags.contains(65) || self.flags.contains(66));
}

TEST_F(patrons, SecretTurnsByMarkAndAttachment) {
    struct row {
        int mark;
        bool attached58;
        int c0;
        int type;
        int flag_after;
    };
    // Mark and attachment together choose the record type, and the attachment alone chooses the
    // flag left behind: 58 becomes 56, 57 becomes 55.
    const row rows[] = {
        {40, true, -1, 739, 56},  {40, false, -1, 740, 55}, {41, true, -1, 741, 56}, {41, false, -4, 905, 55},
        {40, true, 13, 743, 56},  {41, false, 7, 746, 55},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        person& s = w.add();
        s.ben(old.id());
        s.addflag(r.mark);
        s.addflag(r.attached58 ? 58 : 57);
        dns::gossips.clear();

        s.refakeben(patron.id(), r.c0, 3, 4);

        std::vector<int> expected{r.type, s.rejobint(false), s.id()};
        // Reasons -1 and -4 are left out of the record. Reason 13 gives 743, title, id, 13, 3, 4,
        // then the patron's title and id.
        if (r.c0 != -1 && r.c0 != -4) expected.insert(expected.end(), {r.c0, 3, 4});
        expected.insert(expected.end(), {patron.rejobint(false), patron.id()});
        EXPECT_EQ(last_record(s), expected);
        EXPECT_EQ(last_record(patron), expected);
        EXPECT_EQ(gossip_kinds(), std::vector<int>{119});
        EXPECT_EQ(s.ben(), old.id());
        EXPECT_TRUE(s.flags.contains(r.flag_after));
        EXPECT_FALSE(s.flags.contains(r.attached58 ? 58 : 57));
    }
}

// With neither 40 nor 41 set, refakeben only raises loyalty, and flag 57 is not turned into 55.
TEST_F(patrons, ASecretTurnWithoutMarkOnlyWarms) {
    self.addflag(57);
    self.refakeben(patron.id(), -1, 0, 0);
    EXPECT_TRUE(self.history.empty());
    EXPECT_TRUE(dns::gossips.empty());
    EXPECT_TRUE(self.flags.contains(57));
    EXPECT_FALSE(self.flags.contains(55));
    EXPECT_EQ(self.loyalty.get_or(patron.id(), 0), 70);
}

TEST_F(patrons, EnemiesAreLivingHaters) {
    EXPECT_EQ(self.geten(), -1);
    self.reloyalty.set(patron.id(), -29);
    // The limit of -30 is included, so the candidates are old and other. A draw of 1.99 takes the
    // second of them; were the dead hater counted, other would no longer be second.
    self.reloyalty.set(old.id(), -30);
    person& dead = w.add();
    dead.live(false);
    self.reloyalty.set(dead.id(), -90);
    person& other = w.add();
    self.reloyalty.set(other.id(), -50);
    scripted_random draws({1.99});
    EXPECT_EQ(self.geten(), other.id());
}

TEST_F(patrons, AccusedRelatives) {
    person& father = w.add();
    self.fa(father.id());
    person& child = w.child(self);
    child.live(false);
    // The fourth number of a case is the accused, the second its kind.
    dns::cases[0].push_back({0, 2, 0, father.id()});  // a grave case against the father
    dns::cases[1].push_back({0, 3, 0, child.id()});   // a lesser one against the child

    EXPECT_EQ(self.checkfamionls(false), 48);  // the father is not loved: the dead child counts
    EXPECT_EQ(self.checkfamionlsid(false), child.id());
    self.loyalty.set(father.id(), 5);
    // Both relatives now qualify, and the father's 6 is answered ahead of the child's 48.
    EXPECT_EQ(self.checkfamionls(false), 6);
    EXPECT_EQ(self.checkfamionlsid(true), father.id());
    dns::cases[0].clear();
    EXPECT_EQ(self.checkfamionls(true), -1);  // the child's case is not grave
    king.cds.add(child.id());
    // The ruler gets -1 for the very child and case that gave self 48.
    EXPECT_EQ(king.checkfamionls(false), -1);
}

TEST_F(patrons, BackingAnHeir) {
    person& a = w.child(king, nullptr, 20, 4);
    person& b = w.child(king, nullptr, 18, 4);
    person& son = w.child(king, nullptr, 19, 3);
    for (person* c : {&a, &b, &son}) w.hold_rank(*c, 9);
    // The son has the highest loyalty throughout and is still never the answer.
    self.loyalty.set(son.id(), 100);
    self.loyalty.set(a.id(), 65);
    self.love.set(b.id(), 70);

    self.cha(0);
    EXPECT_EQ(self.supportp(), -1);  // 65 is not enough, love never counts
    self.loyalty.set(a.id(), 70);
    EXPECT_EQ(self.supportp(), a.id());

    self.cha(2);
    // With cha at 2 a loyalty of 60 is enough, although 65 was refused with cha at 0.
    self.loyalty.set(a.id(), 60);
    EXPECT_EQ(self.supportp(), a.id());  // love of exactly 70 does not lead
    self.love.set(b.id(), 71);
    EXPECT_EQ(self.supportp(), b.id());
    w.hold_rank(b, 14);  // no longer a candidate
    EXPECT_EQ(self.supportp(), a.id());
}

}  // namespace

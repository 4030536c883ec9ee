/*
 * Checks who may love whom, when a new love starts, how the beloved is chosen and what a
 * discovered affair costs. checkcanlove judges sex, kinship, loyalty and earlier records;
 * checkfallin weighs age, existing loves and a random draw; cheat and cheat0 change loyalty or
 * love and write the outcome into the histories. Births are kept apart from legal parentage, so a
 * test may fill one side and leave the other empty. Draws are scripted in the order used, and an
 * empty script stands for a decision reached without chance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// A man and a woman of 30, strangers to each other.
struct pair_world {
    world_builder w;
    person& king = w.ruler();
    person& man = w.add(3, 30);
    person& woman = w.add(4, 30);
};

TEST(CanLove, StrangersOfBothSexesMayLove) {
    pair_world p;
    EXPECT_TRUE(p.man.checkcanlove(p.woman.id(), false));
    EXPECT_TRUE(p.woman.checkcanlove(p.man.id(), false));
    EXPECT_FALSE(p.man.checkcanlove(-1, true));
    EXPECT_FALSE(p.man.checkcanlove(p.man.id(), true));
    person& other_man = p.w.add(3, 30);
    EXPECT_FALSE(p.man.checkcanlove(other_man.id(), true));
}

TEST(CanLove, ANegativeLoyaltyRefusesUnlessIgnored) {
    pair_world p;
    p.man.loyalty.set(p.woman.id(), -1);
    EXPECT_FALSE(p.man.checkcanlove(p.woman.id(), false));
    EXPECT_TRUE(p.man.checkcanlove(p.woman.id(), true));
}

TEST(CanLove, TwoChildrenOfTheRulerByBirthNever) {
    pair_world p;
    // Legally the children of two unrelated subjects; by birth both the ruler's.
    p.king.cds0.add(p.man.id());
    // Neither person gets a link back or tag 21, so the ruler's own cds0 list is enough to refuse;
    // taking one of them off it lifts the ban.
    p.king.cds0.add(p.woman.id());
    EXPECT_FALSE(p.man.checkcanlove(p.woman.id(), true));
    p.king.cds0.erase(p.woman.id());
    EXPECT_TRUE(p.man.checkcanlove(p.woman.id(), true));
}

TEST(CanLove, FamilyNeverAndFalseParentageGoesByBlood) {
    world_builder w;
    w.ruler();
    auto fam = w.family(2);  // a son and a daughter
    person& son = *fam.children[0];
    person& daughter = *fam.children[1];
    EXPECT_FALSE(son.checkcanlove(daughter.id(), true));
    EXPECT_FALSE(fam.father->checkcanlove(daughter.id(), true));
    person& cousin = w.child(son, nullptr, 5, 4);  // a granddaughter of the couple
    EXPECT_FALSE(fam.father->checkcanlove(cousin.id(), true));

    // Recorded as the couple's child, but by birth a neighbour's: under false parentage blood decides, so the
    // neighbour's son is her brother.
    person& neighbour = w.add(3, 45);
    person& neighbours_son = w.child(neighbour, nullptr, 11, 3);
    daughter.fa0(neighbour.id());
    neighbour.cds0.add(daughter.id());
    // The birth link is already complete here, yet love is allowed: without tag 21 or flag 50 the
    // recorded parents count. Either mark makes the shared parent in fa0 and cds0 decide.
    EXPECT_TRUE(neighbours_son.checkcanlove(daughter.id(), true));
    daughter.addtag(21);
    EXPECT_FALSE(neighbours_son.checkcanlove(daughter.id(), true));
    daughter.removetag(21);
    daughter.addflag(50);
    EXPECT_FALSE(daughter.checkcanlove(neighbours_son.id(), true));
}

TEST(CanLove, TheRulersHouseStaysOutsideItsBlood) {
    pair_world p;  // the ruler has sex code 4
    // A son of the ruler by birth whose legal mother is somebody else: no family list finds him.
    person& legal_mother = p.w.add(4, 50);
    person& son = p.w.child(legal_mother, nullptr, 20, 3);
    // child() has linked the legal mother, so the birth is entered by hand on both records. The
    // check is then made from each side, since the ruler may be either the one asking or the one
    // asked about.
    son.mo0(p.king.id());
    p.king.cds0.add(son.id());
    EXPECT_FALSE(p.king.checkcanlove(son.id(), true));
    EXPECT_FALSE(son.checkcanlove(p.king.id(), true));
    EXPECT_TRUE(p.king.checkcanlove(p.man.id(), true));
}

TEST(CanLove, EarlierRecordsMustAllowItToo) {
    pair_world p;
    person& sister = p.w.add(4, 28);
    person& before = p.w.add(3, 30);  // the man's earlier record: the sister's brother
    person& parent = p.w.add(3, 60);
    for (person* c : {&sister, &before}) {
        c->fa(parent.id());
        parent.cds.add(c->id());
    }
    // The man himself is no relation; the shared parent belongs to the record he had before. The
    // flag on the man's record then opens the way back through oid, also when the sister is the
    // one asking.
    EXPECT_TRUE(p.man.checkcanlove(sister.id(), true));
    p.man.oid(before.id());
    EXPECT_TRUE(p.man.checkcanlove(sister.id(), true)) << "an earlier record counts only with flag 51-53";
    p.man.addflag(52);
    EXPECT_FALSE(p.man.checkcanlove(sister.id(), true));
    EXPECT_FALSE(sister.checkcanlove(p.man.id(), true));
}

TEST(CanLove, ALoopOfEarlierRecordsEnds) {
    pair_world p;
    person& again = p.w.add(3, 30);
    p.man.oid(again.id());
    again.oid(p.man.id());
    person& her_before = p.w.add(4, 30);
    p.woman.oid(her_before.id());
    her_before.oid(p.woman.id());
    // Flag 51 makes all four links count, so man leads to again and back to man, and likewise for
    // the woman. Records already visited have to end the walk, and what was found on the way still
    // stands.
    for (person* x : {&p.man, &again, &p.woman, &her_before}) x->addflag(51);
    platform::log_capture log;
    EXPECT_TRUE(p.man.checkcanlove(p.woman.id(), true));
    EXPECT_TRUE(p.woman.checkcanlove(p.man.id(), true));
    EXPECT_TRUE(log.contains("loop"));
    // A loop does not hide a refusal of a record on it.
    again.loyalty.set(p.woman.id(), -5);
    EXPECT_FALSE(p.man.checkcanlove(p.woman.id(), false));
}

TEST(CanLove, WithoutARulerNobodysMotherIsTheRulers) {
    world_builder w;
    person& man = w.add(3, 30);  // mothers unset (-1), like the id of an empty throne
    person& father = w.add(3, 60);
    person& woman = w.add(4, 30);
    // Comparing the unset mother with the absent ruler would match -1 with -1 and make the man the
    // ruler's child, so the rule needs a check that there is a ruler.
    man.fa0(father.id());
    father.cds0.add(man.id());
    father.cds0.add(woman.id());  // related by blood only, so only the ruler's rule would refuse
    EXPECT_TRUE(man.checkcanlove(woman.id(), true));
}

TEST(FallIn, AgeGates) {
    struct row {
        int age, other_age;
        bool want;
    };
    // Twelve is old enough and eleven is not. A gap of eleven years fails whichever of the two is
    // older, while ten passes.
    const row rows[] = {{11, 11, false}, {30, 41, false}, {30, 40, true}, {41, 30, false}, {12, 14, true}};
    for (const auto& r : rows) {
        pair_world p;
        p.man.age(r.age);
        p.woman.age(r.other_age);
        scripted_random draws({});
        if (r.want) draws.push(0.5);
        EXPECT_EQ(p.man.checkfallin(p.woman.id(), false), r.want) << r.age << " and " << r.other_age;
    }
}

TEST(FallIn, ABelovedAtHundredBlocksEveryNewLove) {
    struct row {
        int beloved_love;
        bool cantcover;
        bool want;
    };
    // Without cantcover the block begins at 100, so 99 passes; with it the block begins at 70 and
    // 69 passes.
    const row rows[] = {{100, false, false}, {99, false, true}, {70, true, false}, {69, true, true}};
    for (const auto& r : rows) {
        pair_world p;
        person& first = p.w.add(4, 30);
        p.man.setlove(first.id(), r.beloved_love);
        scripted_random draws({});
        if (r.want) draws.push(0.5);
        EXPECT_EQ(p.man.checkfallin(p.woman.id(), r.cantcover), r.want) << r.beloved_love;
    }
    pair_world p;  // several at once with tag 12, and no draw
    person& first = p.w.add(4, 30);
    p.man.setlove(first.id(), 100);
    p.man.addtag(12);
    scripted_random none({});
    EXPECT_TRUE(p.man.checkfallin(p.woman.id(), true));
}

TEST(FallIn, AnExistingLoveNeedsNoDrawAndOnlyPlainnessRefuses) {
    {
        pair_world p;
        p.man.setlove(p.woman.id(), 70);
        scripted_random none({});
        EXPECT_TRUE(p.man.checkfallin(p.woman.id(), true));
    }
    struct row {
        int tag;
        float draw;
        bool want;
    };
    // For tag 4 the draw must be below 0.7, so 0.7 itself fails. The other rows still use up a
    // draw, but 0.99 does not refuse them.
    const row rows[] = {{4, 0.69f, true}, {4, 0.7f, false}, {3, 0.99f, true}, {0, 0.99f, true}};
    for (const auto& r : rows) {
        pair_world p;
        if (r.tag) p.woman.addtag(r.tag);
        scripted_random draws({r.draw});
        EXPECT_EQ(p.man.checkfallin(p.woman.id(), false), r.want) << r.tag << " " << r.draw;
    }
}

TEST(Beloved, FindloveFindlovewithoutidAndIslove) {
    pair_world p;
    person& a = p.w.add(4, 30);
    person& b = p.w.add(4, 30);
    person& c = p.w.add(4, 30);
    EXPECT_EQ(p.man.findlove(), -1);
    // With no beloved, islove accepts a stranger; once there is one, c is refused. After a and b
    // become unavailable it accepts c again, until the loyalty of -1.
    EXPECT_TRUE(p.man.islove(c.id()));
    p.man.setlove(a.id(), 85);
    p.man.setlove(b.id(), 85);
    EXPECT_EQ(p.man.findlove(), a.id());
    EXPECT_EQ(p.man.findlovewithoutid(a.id()), b.id());
    EXPECT_TRUE(p.man.islove(a.id()));
    EXPECT_FALSE(p.man.islove(c.id()));
    p.man.setlove(b.id(), 120);  // an unread 120 counts as stored
    EXPECT_EQ(p.man.findlove(), b.id());

    a.live(false);
    b.leave(true);
    EXPECT_EQ(p.man.findlove(), -1);
    EXPECT_EQ(p.man.findlovewithoutid(-1), -1);
    EXPECT_TRUE(p.man.islove(c.id()));
    p.man.loyalty.set(c.id(), -1);
    EXPECT_FALSE(p.man.islove(c.id()));
}

TEST(Beloved, CheckiloveCutsLoveInsideTheNewFamily) {
    world_builder w;
    auto fam = w.family(2);
    person& self = *fam.children[0];
    person& sister = *fam.children[1];
    person& stranger = w.add(4, 10);
    self.setlove(sister.id(), 80);
    sister.setlove(self.id(), 75);
    self.setlove(stranger.id(), 80);
    self.checkilove();
    // 69 is just below the 70 at which cantcover blocks a new love. Both directions are cut,
    // including the sister's 75, while the unrelated love stays at 80.
    EXPECT_EQ(self.getlove(sister.id()), 69);
    EXPECT_EQ(sister.getlove(self.id()), 69);
    EXPECT_EQ(self.getlove(stranger.id()), 80);
    const std::vector<int> cut{572, self.id(), sister.id()};
    const std::vector<int> cut_back{572, sister.id(), self.id()};
    EXPECT_EQ(history_bodies(self), (std::vector<std::vector<int>>{cut, cut_back}));
    EXPECT_EQ(history_bodies(sister), (std::vector<std::vector<int>>{cut, cut_back}));

    self.setlove(sister.id(), 90);
    self.live(false);
    self.checkilove();
    EXPECT_EQ(self.love.get_or(sister.id(), 0), 90);
}

// A married man found out by his wife; the lover is another woman.
struct affair {
    world_builder w;
    person& king = w.ruler();
    person& self = w.add(3, 30);
    person& wife = w.spouse(self);
    person& lover = w.add(4, 25);
    affair() {
        wife.setlove(self.id(), 60);
        wife.eff = 1000;
        self.eff = 1300;
    }
};

TEST(Cheat, ForgivenBelowHalfTheLove) {
    affair a;
    {
        // Her love of 60 gives a chance of 0.30, half of 60 in a hundred: a draw of 0.29 forgives
        // and 0.30, in the next test, does not.
        scripted_random draws({0.29});
        a.self.cheat(1, a.lover.id());
    }
    const std::vector<int> record{838, a.self.id(), a.wife.id(), a.lover.id(), 4};
    EXPECT_EQ(history_bodies(a.wife), (std::vector<std::vector<int>>{record}));
    EXPECT_EQ(history_bodies(a.self), (std::vector<std::vector<int>>{record}));
    EXPECT_EQ(a.wife.blacknum(), 30);
    // Forgiving costs 10 love and leaves loyalty at -20; unforgiven, the next test expects love 20
    // and loyalty -40. Toward the lover it is -40 either way.
    EXPECT_EQ(a.wife.getlove(a.self.id()), 50);
    EXPECT_EQ(a.wife.getloyalty(a.self.id()), -20);
    EXPECT_EQ(a.wife.getloyalty(a.lover.id()), -40);
    EXPECT_EQ(a.self.par(), a.wife.id());
}

TEST(Cheat, NotForgivenThePartnerLeavesWhenItCanAfford) {
    struct row {
        float draw;
        int self_eff;
        bool other_beloved;
        int betrothed;
        int want;
    };
    // The wife's influence is 1000: up to 1400 she leaves (842, or 841 when betrothed), from 1401
    // she stays (840, or 839). A draw of 0.0 would be forgiven at love 60, so the two rows with it
    // show that another beloved rules forgiveness out.
    const row rows[] = {
        {0.30f, 1300, false, 0, 842}, {0.30f, 1400, false, 0, 842}, {0.30f, 1401, false, 0, 840},
        {0.0f, 1401, true, 0, 840},   {0.30f, 1300, false, 2, 841}, {0.0f, 1500, true, 2, 839},
    };
    for (const auto& r : rows) {
        affair a;
        a.self.eff = r.self_eff;
        a.self.waitm(r.betrothed);
        if (r.other_beloved) a.wife.setlove(a.w.add(3, 30).id(), 90);
        {
            scripted_random draws({r.draw});
            if (r.want == 841 || r.want == 842) {
                draws.push(0.9);  // neither regrets the divorce
                draws.push(0.9);
            }
            a.self.cheat(0, a.lover.id());
        }
        const auto records = history_bodies(a.self);
        const std::vector<int> want{r.want, a.self.id(), a.wife.id(), a.lover.id(), 3};
        EXPECT_NE(std::find(records.begin(), records.end(), want), records.end()) << r.self_eff;
        EXPECT_EQ(a.wife.getlove(a.self.id()), 20);
        EXPECT_EQ(a.wife.getloyalty(a.self.id()), -40);
        EXPECT_EQ(a.wife.getloyalty(a.lover.id()), -40);
        EXPECT_EQ(a.wife.blacknum(), 0);
    }
}

TEST(Cheat, NothingWithoutALivingSubjectPartner) {
    {
        affair a;
        scripted_random none({});
        a.self.cheat(0, a.wife.id());
        a.wife.live(false);
        a.self.cheat(0, a.lover.id());
        EXPECT_TRUE(a.self.history.empty());
    }
    {
        affair a;  // the ruler's partner, and the ruler, are above it
        person& consort = a.w.spouse(a.king);
        scripted_random none({});
        consort.cheat(0, a.self.id());
        a.king.cheat(0, a.lover.id());
        EXPECT_TRUE(consort.history.empty());
        EXPECT_TRUE(a.king.history.empty());
    }
    {
        affair a;  // an unknown lover: no loyalty toward the lover changes
        scripted_random draws({0.99, 0.9, 0.9});  // found out, then a divorce nobody regrets
        a.self.cheat(0, -1);
        const auto records = history_bodies(a.wife);
        // The size is asserted first because size() - 2 is unsigned and would wrap. The divorce
        // writes one more record after the wanted one, which is therefore second to last.
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(records[records.size() - 2], (std::vector<int>{842, a.self.id(), a.wife.id(), -1, 3}));
    }
}

TEST(Cheat, AChildTellsTheBetrayedParent) {
    world_builder w;
    auto fam = w.family(1);
    person& child = *fam.children[0];
    person& lover = w.add(3, 40);  // a man: the mother was unfaithful, the father is told
    // The lover's sex tells which parent strayed: the other one is betrayed. Both get the record,
    // and the father's loyalty to the mother ends at -50.
    child.cheat0(lover.id());
    const std::vector<int> record{859, child.id(), fam.father->id(), fam.mother->id()};
    EXPECT_EQ(history_bodies(*fam.father), (std::vector<std::vector<int>>{record}));
    EXPECT_EQ(history_bodies(*fam.mother), (std::vector<std::vector<int>>{record}));
    EXPECT_EQ(fam.father->getloyalty(fam.mother->id()), -50);

    person& mistress = w.add(4, 30);  // a woman: the father was unfaithful, and he is dead
    fam.father->live(false);
    child.cheat0(mistress.id());
    // With the father dead the code changes to 860 and his id is left out; his history still has
    // the single entry from the first call.
    EXPECT_EQ(history_bodies(*fam.mother).back(), (std::vector<int>{860, child.id(), fam.mother->id()}));
    EXPECT_EQ(fam.father->history.size(), 1u);
}

}  // namespace

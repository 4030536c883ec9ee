/*
 * Runs person::punish at each level from 0 to 17, and at two levels beyond, and reads back rank,
 * post, place, prestige, loyalty, money, partner links and history records. Every case builds its
 * own court, since people, posts and money sit in the global dns tables, then adds a subject and
 * calls punish with a level, an acting person's id and a place. Where chance is involved, scripted
 * draws are handed over first, in the exact order punish consumes them. The later cases follow the
 * effect outward to partners, children and the wider family.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/foreign_courts.h"
#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "rules/banquets/banquets.h"
#include "rules/world/offices.h"
#include "shell/resources.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// The builder must stay declared before the king, because members are initialised in declaration
// order and the ruler is made through it. Money starts at 1000 so that a fine or a confiscation
// shows as a plain difference.
struct court {
    world_builder w;
    person& king = w.ruler(3, 40);
    court() {
        seat_foreign_generals(w);
        dns::ints.set("money", 1000);
    }
    // A grown person of standing whose death of shame would draw nothing else (no young partner, no funeral).
    person& subject(int jobl = 0) {
        person& p = w.add(3, 45);
        p.pre(50);
        // The slot is written directly, so the subject has a rank level but no post behind it.
        // Cases that need a real post use the builder's official instead.
        p.ni[person::slot::jobl] = jobl;
        return p;
    }
};

TEST(Punish, AFineFollowsTheRankAndIsZeroAtRanksZeroAndOne) {
    // Each pair is a rank level and the fine it brings. A smaller level is a higher rank, so level
    // 2 pays 1600 and leaves the treasury at 2600, while level 9 pays only 30.
    for (auto [jobl, amount] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1600}, {9, 30}}) {
        court t;
        person& p = t.subject(jobl);
        p.punish(1, -1, -1);
        EXPECT_EQ(root::money(), 1000 + amount);
        // The record is written even when the fine is 0, with the amount as its last number.
        EXPECT_EQ(joined_records_of_type(p, 91), (std::vector<int>{91, p.rejobint(false), p.id(), amount}));
        EXPECT_FLOAT_EQ(p.pre(), 47.0f);
        // An untouched loyalty reads 30 in this court, and a fine takes 2 of it.
        EXPECT_EQ(p.getloyalty(t.king.id()), 30 - 2);
    }
}

TEST(Punish, OneStepDownTakesTheOfficeWayForAnOfficialAndAConsortOfRankOne) {
    for (int pjob : {0, 1}) {
        court t;
        load_text_tables();  // the change is applied and the year's figures recomputed
        person& p = t.subject(3);
        if (pjob) world_builder::hold_rank(p, pjob);
        p.punish(2, -1, -1);
        EXPECT_EQ(p.tempjob(), -1);
        EXPECT_EQ(p.pjob(), pjob);  // the rank stays
        if (pjob == 0) {
            ASSERT_GE(p.job(), 1);  // the lower post is taken at once
            // One step down means one level up in number: 3 becomes 4.
            EXPECT_EQ(dns::getjobl(p.job()), 4);
            EXPECT_EQ(p.jobl(), 4);
        } else {
            EXPECT_EQ(p.job(), 0);  // a consort of rank 1 may hold no post: the change is dropped
            EXPECT_EQ(p.jobl(), 3);
        }
        EXPECT_FLOAT_EQ(p.pre(), 45.0f);
    }
}

TEST(Punish, OneStepDownForAConsortIsARankLowerAppliedAtOnce) {
    // Consort ranks are not ordered by their number: below 3 comes 19, and below 19 comes 6. The
    // step therefore cannot be worked out by adding one.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{3, 19}, {19, 6}}) {
        court t;
        load_text_tables();
        person& p = t.subject();
        world_builder::hold_rank(p, from);
        // The rebuild enters the consort in the rank index under the old rank, so the check of
        // dns::pjobp at the end covers a real move.
        dns::cliveperson(false);
        // This has to be read before the punishment, because rejobint follows the current rank and
        // the records name both the old and the new value.
        const int before = p.rejobint(false);
        p.punish(2, 7, -1);
        EXPECT_EQ(p.pjob(), to);
        EXPECT_EQ(p.tempjob(), -1);
        EXPECT_TRUE(has_record(p, {9, p.id(), before, p.rejobint(false)}));
        EXPECT_TRUE(has_record(t.king, {246, before, p.id(), p.rejobint(false)}));
        EXPECT_EQ(dns::pjobp.at(to), std::vector<int>{p.id()});
    }
}

TEST(Punish, TheLowestRanksAreDismissedInsteadOfDemoted) {
    // In each pair the demotion would go past level 9: 9 + 1 and 7 + 3 both give 10, and 9 + 3
    // gives 12. The official then loses both post and level.
    for (auto [level, jobl] : std::vector<std::pair<int, int>>{{2, 9}, {3, 7}, {3, 9}}) {
        court t;
        person& p = t.w.official(12, jobl);
        p.punish(level, -1, -1);
        EXPECT_EQ(p.job(), 0);
        EXPECT_EQ(p.jobl(), 0);
    }
}

TEST(Punish, ThreeStepsDownForTheHigherRanks) {
    court t;
    load_text_tables();
    person& p = t.w.official(12, 2);
    const int before = p.rejobint(false);
    p.punish(3, -2, -1);
    ASSERT_GE(p.job(), 1);
    // Three steps from level 2 lead to level 5.
    EXPECT_EQ(dns::getjobl(p.job()), 5);
    EXPECT_TRUE(has_record(p, {9, p.id(), before, p.rejobint(false)}));  // nobody acted
    EXPECT_TRUE(p.loyalty.empty());  // npcid -2: nobody's loyalty suffers
}

TEST(Punish, ExileNeverGoesToTheCapitalUnlessThePlaceIsGiven) {
    // A temppos of -1 asks for a drawn place. Any other value is the place itself, and the row's
    // draw then goes unused.
    struct row {
        int temppos;
        double draw;
        int place;
    };
    // The drawn place is cut down to a whole number: 1.0 gives 1 and 9.99 gives 9. As 0 is the
    // capital, the two ends of the range show that it cannot come up.
    for (const row& r : std::vector<row>{{-1, 1.0, 1}, {-1, 9.99, 9}, {4, -1, 4}}) {
        court t;
        person& p = t.subject();
        person& wife = t.w.spouse(p, 10);
        wife.age(45);
        std::vector<double> draws;
        // The place is pushed only when it will be drawn. An extra value here would be taken for
        // the blacknum draw and shift everything after it.
        if (r.temppos == -1) draws.push_back(r.draw);
        scripted_random script({});
        for (double d : draws) script.push(d);
        script.push(49);    // blacknum + 49, the most it can grow
        script.push(0.99);  // no death of shame
        p.punish(6, -1, r.temppos);
        EXPECT_EQ(p.pos(), r.place);
        EXPECT_EQ(p.pjob(), -1);
        EXPECT_TRUE(p.flags.contains(26));
        EXPECT_EQ(wife.pjob(), 0);
        EXPECT_EQ(p.blacknum(), 49);
        EXPECT_FLOAT_EQ(p.pre(), 20.0f);
        EXPECT_EQ(joined_records_of_type(p, 93), (std::vector<int>{93, p.id(), r.place}));
        EXPECT_EQ(joined_records_of_type(p, 92).size(), 4u);  // the confiscation
    }
}

TEST(Punish, BanishmentDivorcesTheRuler) {
    court t;
    person& consort = t.w.spouse(t.king, 1);
    consort.age(45);
    scripted_random draws({79, 0.99});  // blacknum + 79 at most
    consort.punish(7, -1, -1);
    // Banishment clears the link on both sides, whereas being set aside at level 14 clears only
    // the ruler's.
    EXPECT_EQ(t.king.par(), -1);
    EXPECT_EQ(consort.par(), -1);
    EXPECT_EQ(consort.pjob(), -2);
    EXPECT_EQ(consort.pos(), 0);
    EXPECT_EQ(joined_records_of_type(consort, 96), (std::vector<int>{96, consort.id()}));
    EXPECT_EQ(consort.blacknum(), 79);
}

TEST(Punish, ConfiscationBlackensTheName) {
    court t;
    person& p = t.w.official(24, 3);
    p.eff = 40;
    p.pre(50);
    scripted_random draws({19, 0.99});  // blacknum + 19 at most, no death of shame
    p.punish(5, -1, -1);
    EXPECT_EQ(p.job(), 0);
    EXPECT_EQ(p.jobl(), 0);
    EXPECT_EQ(p.blacknum(), 19);
    EXPECT_FLOAT_EQ(p.pre(), 30.0f);
    EXPECT_EQ(joined_records_of_type(p, 92).size(), 4u);
    EXPECT_GE(root::money(), 1010);
}

// The death of shame after a demotion of a consort (level 13 draws nothing else). blacknum is never clamped, so
// (100 - blacknum) / 10 leaves 0..10 percent: above 100 it is negative (never), below -900 above 100 (always).
TEST(Punish, TheDeathOfShameFollowsBlacknum) {
    struct row {
        int blacknum;
        double draw;
        bool dies;
    };
    // The chance is a whole percentage and the draw must lie strictly below it. At blacknum 0 it
    // is 10 percent, so 0.099 kills and 0.1 does not. At 95 the quotient 5 / 10 is cut to 0, so
    // even a draw of 0.0 spares. At -400 it is 500 / 10 = 50 percent, which parts 0.49 from 0.5.
    const std::vector<row> rows{{0, 0.099, true}, {0, 0.1, false},  {95, 0.0, false},  {100, 0.0, false},
                                {150, 0.0, false}, {-950, 0.999, true}, {-400, 0.5, false}, {-400, 0.49, true}};
    for (const row& r : rows) {
        court t;
        person& consort = t.w.spouse(t.king, 2);
        consort.age(45);
        consort.blacknum(r.blacknum);
        scripted_random draws({r.draw});
        consort.punish(13, -1, -1);
        SCOPED_TRACE("blacknum " + std::to_string(r.blacknum) + ", draw " + std::to_string(r.draw));
        EXPECT_EQ(consort.live(), !r.dies);
        EXPECT_EQ(joined_records_of_type(consort, 589), r.dies ? (std::vector<int>{589, consort.id()}) : std::vector<int>{});
        EXPECT_EQ(has_gossip({105, consort.id()}), r.dies);
        // Level 13 leaves blacknum alone, so the chance rests on exactly the value set above.
        EXPECT_EQ(consort.blacknum(), r.blacknum);
    }
}

TEST(Punish, NoShameBelowTenNorAfterTheMildLevels) {
    for (int level : {1, 4, 16}) {
        court t;
        person& p = t.subject(5);
        // Survival alone could be luck. The empty script proves that the roll is not made at all.
        scripted_random draws({});  // any draw fails
        p.punish(level, -1, -1);
        EXPECT_TRUE(p.live());
    }
    court t;
    person& child = t.w.spouse(t.king, 2);
    // The same level makes an adult consort roll, as the blacknum rows show, so age is the only
    // thing that holds the roll back here.
    child.age(9);
    scripted_random draws({});
    child.punish(13, -1, -1);
    EXPECT_TRUE(child.live());
}

TEST(Punish, ASetAsideConsortStillNamesTheRuler) {
    court t;
    person& consort = t.w.spouse(t.king, 1);
    consort.age(45);
    consort.pre(60);
    scripted_random draws({0.99});
    consort.punish(14, -1, -1);
    EXPECT_EQ(t.king.par(), -1);
    // The link is one-sided on purpose: the ruler is free to take another partner while the
    // consort still points back. Code that expects mutual links must allow for this.
    EXPECT_EQ(consort.par(), t.king.id());
    EXPECT_EQ(consort.pjob(), 6);
    EXPECT_FLOAT_EQ(consort.pre(), 10.0f);
    // The record gives the old rank 1, the person and the new rank 6, and it goes into both
    // histories.
    const std::vector<int> record{443, 1, consort.id(), 6};
    EXPECT_EQ(joined_records_of_type(consort, 443), record);
    EXPECT_EQ(joined_records_of_type(t.king, 443), record);
}

TEST(Punish, LevelSixteenCostsOnlyPrestige) {
    court t;
    person& p = t.subject(4);
    p.punish(16, -1, -1);
    EXPECT_FLOAT_EQ(p.pre(), 47.0f);
    EXPECT_EQ(joined_records_of_type(p, 590), (std::vector<int>{590, p.rejobint(false), p.id()}));
    EXPECT_TRUE(has_gossip({106, p.id()}));
    // Prestige falls by 3 as with a fine, but loyalty stays at its starting 30.
    EXPECT_EQ(p.getloyalty(t.king.id()), 30);
    EXPECT_EQ(p.jobl(), 4);
}

TEST(Punish, LevelsOutsideTheTableOnlyMoveLoyaltyOrAreRefused) {
    court t;
    person& p = t.subject(4);
    p.punish(0, -1, -1);
    // Level 0 is a favour: it adds 10. The next call acts on the same person, so the 40 it finds
    // is this result left unchanged.
    EXPECT_EQ(p.getloyalty(t.king.id()), 30 + 10);
    p.punish(17, -1, -1);
    EXPECT_EQ(p.getloyalty(t.king.id()), 40);
    EXPECT_EQ(p.jobl(), 4);
    EXPECT_TRUE(p.history.empty());
    EXPECT_THROW(p.punish(18, -1, -1), game_error);
    EXPECT_THROW(p.punish(-1, -1, -1), game_error);
}

TEST(Punish, AnExecutionShamesThePartnerAndChildren) {
    court t;
    person& p = t.subject(3);
    person& wife = t.w.spouse(p);
    person& son = t.w.child(p, &wife, 20);
    wife.age(45);
    wife.pre(50);
    son.pre(50);
    p.punish(8, -1, -1);
    EXPECT_FALSE(p.live());
    EXPECT_EQ(p.pjob(), -1);
    EXPECT_EQ(joined_records_of_type(p, 97), (std::vector<int>{97, p.id()}));
    // Partner and child lose 20 each, though neither is punished in their own right.
    EXPECT_FLOAT_EQ(wife.pre(), 30.0f);
    EXPECT_FLOAT_EQ(son.pre(), 30.0f);
}

TEST(Punish, AFamilyPunishmentSparesTheRulersChildren) {
    court t;
    person& grandfather = t.w.add(3, 70);
    person& consort = t.w.child(grandfather, nullptr, 40, 4);
    person& brother = t.w.child(grandfather, nullptr, 42);
    // The links are set by hand on both sides because the consort must be her father's child, and
    // the builder's spouse would create a new person without that family.
    consort.par(t.king.id());
    t.king.par(consort.id());
    world_builder::hold_rank(consort, 2);
    person& prince = t.w.child(consort, &t.king, 15);
    world_builder::hold_rank(prince, 9);
    prince.pre(40);
    // Each relative exiled at level 6: the place, blacknum, the death of shame; same draws for both.
    scripted_random draws({3.0, 0, 0.99, 3.0, 0, 0.99});
    consort.punish(9, -1, -1);

    EXPECT_FALSE(consort.live());
    EXPECT_EQ(consort.pjob(), -2);
    // Father and brother are exiled rather than killed. The prince is just as close by blood, but
    // as the ruler's child he keeps rank, place and prestige.
    for (person* relative : {&grandfather, &brother}) {
        EXPECT_EQ(relative->pjob(), -1);
        EXPECT_EQ(relative->pos(), 3);
        EXPECT_EQ(joined_records_of_type(*relative, 93), (std::vector<int>{93, relative->id(), 3}));
    }
    EXPECT_TRUE(prince.live());
    EXPECT_EQ(prince.pjob(), 9);
    EXPECT_EQ(prince.pos(), 0);
    EXPECT_FLOAT_EQ(prince.pre(), 40.0f);
    EXPECT_TRUE(joined_records_of_type(prince, 93).empty());
}

TEST(Punish, ARelativeWhoMayNotShareThePunishmentOnlyLosesFace) {
    court t;
    person& father = t.w.add(3, 70);
    person& p = t.w.child(father, nullptr, 40);
    person& sister = t.w.child(father, nullptr, 38, 4);
    world_builder::hold_rank(sister, 3);  // a consort of the ruler's palace
    sister.pre(50);
    // Two draws cover the father alone, so the sister must not cause any.
    scripted_random draws({0, 0.99});  // the father's banishment: blacknum, no shame
    p.punish(10, -1, -1);
    EXPECT_EQ(father.pjob(), -2);
    EXPECT_EQ(sister.pjob(), 3);
    // Her palace rank shields her from the banishment but not from the loss of 20 prestige.
    EXPECT_FLOAT_EQ(sister.pre(), 30.0f);
}

TEST(Punish, AClanMemberFallsToThePlainRankWithItsLine) {
    court t;
    person& lord = t.w.add(3, 45);
    person& wife = t.w.spouse(lord, 16);
    person& heir = t.w.child(lord, &wife, 20);
    person& heirs_wife = t.w.spouse(heir, 16);
    world_builder::hold_rank(lord, 11);
    world_builder::hold_rank(heir, 15);
    for (person* q : {&wife, &heirs_wife}) q->age(45);
    for (person* q : {&lord, &wife, &heir, &heirs_wife}) q->pre(50);
    scripted_random draws({0.99});
    lord.punish(11, -1, -1);
    EXPECT_EQ(lord.pjob(), 17);
    EXPECT_EQ(wife.pjob(), 18);
    EXPECT_EQ(heir.pjob(), 17);
    EXPECT_EQ(heirs_wife.pjob(), 18);
    // The loss shrinks with distance from the punished lord: 30 for him, 20 for his wife and his
    // heir, 10 for the heir's wife.
    EXPECT_FLOAT_EQ(lord.pre(), 20.0f);
    EXPECT_FLOAT_EQ(wife.pre(), 30.0f);
    EXPECT_FLOAT_EQ(heir.pre(), 30.0f);
    EXPECT_FLOAT_EQ(heirs_wife.pre(), 40.0f);
    EXPECT_EQ(joined_records_of_type(lord, 438), (std::vector<int>{438, lord.id()}));
    // A spouse's rank is one above the holder's: 12 beside 11, 16 beside 15, 18 beside 17. The
    // wife therefore falls from 12, although she was added with 16.
    EXPECT_EQ(joined_records_of_type(wife, 439), (std::vector<int>{439, wife.id(), 12, 18}));
    EXPECT_EQ(joined_records_of_type(heir, 440), (std::vector<int>{440, lord.id(), heir.id()}));
    EXPECT_EQ(joined_records_of_type(heirs_wife, 439), (std::vector<int>{439, heirs_wife.id(), 16, 18}));
}

TEST(Punish, TheRulersChildLosesTheClanWithItsLine) {
    court t;
    // The ruler is made a woman so that she counts as the prince's mother, which is the link this
    // level cuts.
    t.king.sex(4);
    person& prince = t.w.child(t.king, nullptr, 30);
    person& wife = t.w.spouse(prince, 10);
    person& grandson = t.w.child(prince, &wife, 10);
    world_builder::hold_rank(prince, 9);
    world_builder::hold_rank(grandson, 17);
    prince.ni[person::slot::pjob] = 10;  // the spouse rank of a clan marriage to rank 9 is the pair (10, 9)
    wife.ni[person::slot::pjob] = 9;
    scripted_random draws({0.99, 0.9, 0.9});  // then the divorce, which nobody regrets
    prince.punish(12, -1, -1);
    EXPECT_EQ(prince.mo(), -1);
    // Only mo is cleared. Birth stays readable in mo0, while the ruler's list of children no
    // longer holds him.
    EXPECT_EQ(prince.mo0(), t.king.id());
    EXPECT_FALSE(t.king.cds.contains(prince.id()));
    EXPECT_EQ(joined_records_of_type(prince, 441), (std::vector<int>{441, 10, prince.id()}));
    const std::vector<int> parted{442, 10, prince.id(), 9, wife.id()};
    EXPECT_EQ(joined_records_of_type(prince, 442), parted);
    EXPECT_EQ(joined_records_of_type(wife, 442), parted);
    EXPECT_EQ(prince.par(), -1);
    EXPECT_EQ(prince.pjob(), 0);
    EXPECT_EQ(grandson.pjob(), 0);
    EXPECT_EQ(joined_records_of_type(grandson, 763), (std::vector<int>{763, prince.id(), grandson.id()}));
}

TEST(Punish, ASetAsideHeirLosesOfficeAndTheSpouseFollows) {
    court t;
    person& heir = t.w.official(12, 2, 3, 30);
    person& wife = t.w.spouse(heir, 10);
    wife.age(45);
    world_builder::hold_rank(heir, 9);
    scripted_random draws({0.99});
    heir.punish(15, -1, -1);
    // The heir goes from 9 to 13 and the spouse from 10 to 14, which keeps the two ranks one
    // apart.
    EXPECT_EQ(heir.pjob(), 13);
    EXPECT_EQ(heir.job(), 0);
    EXPECT_EQ(heir.jobl(), 0);
    EXPECT_EQ(wife.pjob(), 14);
    EXPECT_EQ(joined_records_of_type(t.king, 443), (std::vector<int>{443, 9, heir.id(), 13}));
    EXPECT_EQ(joined_records_of_type(wife, 444), (std::vector<int>{444, heir.id(), wife.id(), 10, 14}));
}

}  // namespace

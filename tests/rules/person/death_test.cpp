/*
 * Builds small worlds, lets one person die in them and checks what that leaves behind in
 * histories, gossip, offices, mourning and funerals. A test seats its people through
 * world_builder, sets loyalty, influence or rank, scripts the random draws where the outcome hangs
 * on them, then calls dead() with a reason and a changejob flag. Results are read from the person
 * objects and from the global tables in dns and root. Scripted numbers are matched to decisions
 * purely by order, so adding or moving a draw inside dead() changes what the later numbers decide.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/foreign_courts.h"
#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// Year 7 is the value a completed death writes into deadyear(). The world member is built before
// the constructor body runs, so the foreign generals are seated before a test, or a derived
// fixture, adds its own people.
struct death_world {
    world_builder w;
    death_world() {
        seat_foreign_generals(w);
        dns::ongame = true;
        dns::ints.set("year", 7);
    }
    // The ruler's death clears this global flag. Setting it back here keeps the ended game from
    // leaking into whatever runs next, even when an assertion leaves the test early.
    ~death_world() { dns::ongame = true; }
};

// The ages sit on both sides of each change of slope: 3 and 4, 12 and 13, 46 and 47. From 47 the
// values rise by 0.0075 a year, so 70 gives 0.0095 + 23 x 0.0075 = 0.182.
TEST(DeathRate, FollowsTheAgeBands) {
    death_world t;
    person& p = t.w.add(3, 0);
    const std::vector<std::pair<int, float>> table{{3, 0.0016667f},  {4, 0.0015741f}, {12, 0.0008333f},
                                                   {13, 0.0008137f}, {46, 0.0001667f}, {47, 0.0095f},
                                                   {70, 0.182f},     {94, 0.362f}};
    for (const auto& [age, rate] : table) {
        p.age(age);
        EXPECT_NEAR(p.deathrate(), rate, 1e-6f) << "age " << age;
    }
}

TEST(DeathRate, IllHealthFromFortySixAndThePhysiciansDecreeAtTheCapital) {
    death_world t;
    person& p = t.w.add(3, 46);
    // Tag 0 adds a flat 0.1 to the age's own rate, 0.0001667 + 0.1 at 46. One year younger the
    // same tag changes nothing, which the next check shows by expecting the bare formula.
    p.addtag(0);
    EXPECT_NEAR(p.deathrate(), 0.1001667f, 1e-6f);
    p.age(45);
    // The middle band falls in a straight line from age 12: 45 - 12 = 33 steps of 34, giving (0.05
    // - 0.0388) / 60, about 0.000186.
    EXPECT_NEAR(p.deathrate(), ((33.0f / -34.0f) * 0.04f + 0.05f) / 60.0f, 1e-7f);

    person& child = t.w.add(3, 2);
    // The decree takes 0.02 off the rate, which drives a small child's 0.00167 down to about
    // -0.0183. It needs the flag set, the person at place 0 and no waiting count; the following
    // checks remove the last two conditions in turn.
    dns::flags.set("pro20", true);
    EXPECT_NEAR(child.deathrate(), 1.0f / 600.0f - 0.02f, 1e-6f);  // no lower bound
    child.pos(3);
    EXPECT_NEAR(child.deathrate(), 1.0f / 600.0f, 1e-7f);
    child.pos(0);
    dns::ints.set("waitpro20", 1);
    EXPECT_NEAR(child.deathrate(), 1.0f / 600.0f, 1e-7f);
}

TEST(Death, DuringABanquetTheDeathIsOnlyQueuedUntilTheBanquetEnds) {
    death_world t;
    person& d = t.w.add(3, 40);
    person& wife = t.w.spouse(d);
    // Cleared beforehand so that the later check for 0 proves the queued death wrote no year.
    d.deadyear(0);
    // This flag alone decides between queueing and the full death. It is global, so it has to be
    // lowered again before the second call, which would otherwise only queue the id once more.
    root::onparty = true;
    d.dead(0, true);
    EXPECT_FALSE(d.live());
    EXPECT_FALSE(dns::checklive(d.id()));
    EXPECT_EQ(root::waitfordead, std::vector<int>{d.id()});
    EXPECT_EQ(d.deadyear(), 0);
    EXPECT_TRUE(d.history.empty());
    EXPECT_TRUE(wife.history.empty());
    EXPECT_EQ(wife.mourning(), 0);
    EXPECT_TRUE(dns::gossips.empty());

    // The banquet's end runs the full death for each queued id, with reason 99.
    root::onparty = false;
    // The loop walks a copy because dead() works with the same queue, and a change to a vector
    // during iteration can invalidate its iterators. The second call has to do its full work on
    // someone who is already marked as not living.
    for (int id : std::vector<int>(root::waitfordead)) dns::person_at(id).dead(99, true);
    root::waitfordead.clear();
    EXPECT_EQ(d.deadyear(), 7);
    EXPECT_TRUE(d.history.empty());  // reason 99: no death record
    EXPECT_EQ(joined_records_of_type(wife, 231), (std::vector<int>{231, 17, d.id(), wife.id(), 1}));
    EXPECT_EQ(wife.mourning(), 12);
    EXPECT_EQ(wife.dparn(), 1);
    EXPECT_TRUE(has_gossip({16, d.id()}));
}

// Every reason gets a fresh world, so the front of the history is the record this death wrote.
// Reason 99, used by most other tests here, writes no such record and keeps the histories short.
TEST(Death, TheDeathRecordByReason) {
    const std::vector<std::pair<int, int>> table{{0, 227}, {1, 228}, {2, 229}, {3, 230}, {4, 332}, {5, 369}, {6, 380}};
    for (const auto& [reason, type] : table) {
        death_world t;
        person& d = t.w.add(3, 60);
        d.dead(reason, true);
        ASSERT_FALSE(d.history.empty());
        EXPECT_EQ(record_body(d.history.front()), (std::vector<int>{type, d.rejobint(false), d.id()})) << reason;
        // A rebel leader killed makes no gossip of the death.
        EXPECT_EQ(has_gossip({16, d.id()}), reason != 4);
    }
}

TEST(Death, TheRulersDeathStopsAtTheSuccession) {
    death_world t;
    load_text_tables();  // the succession's notice
    person& king = t.w.ruler(4, 30);
    person& consort = t.w.spouse(king, 1);
    person& prince = t.w.child(consort, &king, 12);
    prince.loyalty.set(king.id(), 20);
    // The consort's and the prince's grief (both fond: shown loyalty toward the ruler is 30 and more), then the
    // parents' blame roll.
    scripted_random draws({0.9, 0.9, 0.9});
    // Must exist before the call below, because the notice is logged while dead() is still
    // running.
    platform::log_capture log;
    king.dead(1, true);

    EXPECT_FALSE(king.live());
    EXPECT_EQ(record_body(king.history.front()), (std::vector<int>{228, king.rejobint(false), king.id()}));
    EXPECT_EQ(joined_records_of_type(consort, 231), (std::vector<int>{231, 12, king.id(), consort.id(), 3}));
    EXPECT_EQ(joined_records_of_type(prince, 231), (std::vector<int>{231, 7, king.id(), prince.id(), 3}));
    EXPECT_EQ(consort.dparn(), 1);
    EXPECT_TRUE(has_gossip({16, king.id()}));
    // The holder maps still show the dead ruler in office 1; the turn engine takes over.
    EXPECT_EQ(dns::kingid(), king.id());
    // Neither holder map is cleaned up at this point: the consort keeps rank 1 just as the dead
    // ruler keeps the office, although changejob was true.
    EXPECT_EQ(dns::pjobp.at(1), std::vector<int>{consort.id()});
    // The succession's notice asks for a scene this rule test does not have.
    EXPECT_TRUE(log.contains(dns::af.at("kingdeadt0")));
    EXPECT_FALSE(dns::ongame);
    // Nothing after the succession: no events, no funeral.
    EXPECT_TRUE(dns::events.empty());
    EXPECT_TRUE(dns::partycontent.empty());
    EXPECT_TRUE(dns::apply[2].empty());
}

// The ruler gets record 235 in place of the mourning record 858, and the mourning count stays 0.
// The count of dead partners still goes up, so that step does not depend on mourning.
TEST(Death, AMarriedRulerIsToldOfTheDeathInsteadOfMourning) {
    death_world t;
    person& king = t.w.ruler();
    person& consort = t.w.spouse(king, 1);
    consort.age(50);
    consort.dead(99, true);
    EXPECT_EQ(joined_records_of_type(king, 235), (std::vector<int>{235, 1, consort.id()}));
    EXPECT_TRUE(joined_records_of_type(king, 858).empty());
    EXPECT_EQ(king.mourning(), 0);
    EXPECT_EQ(king.dparn(), 1);
    EXPECT_TRUE(joined_records_of_type(king, 514).empty());
    EXPECT_TRUE(has_event({27, consort.id()}));
}

// The remark hangs on the new count being exactly 3. Starting from 1, 2 and 3 the counts become 2,
// 3 and 4, so only the middle run writes record 514 and its gossip.
TEST(Death, TheThirdDeadPartnerIsRemarkedAndTheFourthIsNot) {
    for (int before : {1, 2, 3}) {
        death_world t;
        person& survivor = t.w.add(4, 60);
        person& d = t.w.spouse(survivor);
        survivor.dparn(before);
        d.dead(99, true);
        EXPECT_EQ(survivor.dparn(), before + 1);
        const bool third = before == 2;
        EXPECT_EQ(joined_records_of_type(survivor, 514),
                  third ? (std::vector<int>{514, survivor.rejobint(false), survivor.id()}) : std::vector<int>{});
        EXPECT_EQ(has_gossip({104, survivor.id()}), third);
    }
}

TEST(Death, TheParentsMayBlameTheSurvivingPartnerOfAYoungDeath) {
    // The comparison is strict: 0.04 brings blame and 0.05 itself does not. A single scripted draw
    // settles it for both parents together.
    for (float roll : {0.04f, 0.05f}) {
        death_world t;
        person& father = t.w.add(3, 60);
        person& mother = t.w.spouse(father);
        person& d = t.w.child(father, &mother, 30, 4);
        person& husband = t.w.add(3, 32);
        wed(d, husband);
        scripted_random draws({roll});
        d.dead(99, true);
        const bool blamed = roll < 0.05f;
        for (person* parent : {&father, &mother}) {
            // -50 each, and the share of the other parent's blame that reaches a partner.
            if (blamed)
                EXPECT_LE(parent->getloyalty(husband.id()), -50);
            else
                EXPECT_EQ(parent->getloyalty(husband.id()), 0);
            EXPECT_EQ(joined_records_of_type(*parent, 233),
                      blamed ? (std::vector<int>{233, parent->rejobint(false), parent->id(), 15, d.id(), husband.id()})
                             : std::vector<int>{});
            EXPECT_EQ(has_gossip({18, parent->id(), d.id(), husband.id()}), blamed);
        }
    }
}

TEST(Death, APregnantPartnerCarriesTheDeadPersonsChild) {
    death_world t;
    person& d = t.w.add(3, 50);
    person& wife = t.w.spouse(d);
    // Flag 12 marks the pregnancy and has to be set before the death, since dead() reads it to
    // store the dead partner's id in par0.
    wife.addflag(12);
    d.dead(99, true);
    EXPECT_EQ(wife.par0(), d.id());
    EXPECT_EQ(wife.par(), d.id());  // a marriage ends with the death but the link stays
}

TEST(Death, AnEarlierRecordThatLeftDiesWithIt) {
    death_world t;
    person& earlier = t.w.add(3, 50);
    person& d = t.w.add(3, 50);
    earlier.leave(true);
    // The oid link points from the later record to the earlier one. The death follows it and ends
    // the earlier record too, though dead() is called only on the later one.
    d.oid(earlier.id());
    d.dead(99, true);
    EXPECT_FALSE(earlier.live());
}

TEST(Death, AHighOfficialsDeathIsReportedAndTheOfficeFreed) {
    death_world t;
    person& king = t.w.ruler();
    person& minister = t.w.official(12, 2, 3, 70);
    minister.dead(99, true);
    EXPECT_EQ(joined_records_of_type(king, 234), (std::vector<int>{234, minister.rejobint(false), minister.id()}));
    EXPECT_TRUE(has_event({26, minister.id()}));
    // Freeing an office empties the holder map but leaves the person's own field alone, so the two
    // disagree for the dead. Ask the map, not job(), whether an office is filled.
    EXPECT_FALSE(dns::jobcontain(12));
    // The record keeps the office it died with.
    EXPECT_EQ(minister.job(), 12);
}

TEST(Death, ARulerWhoMournedTheOfficialIsNotToldAgain) {
    death_world t;
    person& king = t.w.ruler(3, 40);
    person& minister = t.w.official(12, 2, 3, 70);
    t.w.child(minister, nullptr, 20);
    // The ruler already exists when the minister is added, so the parent link is made by hand and
    // on both sides: the father slot here and the minister's list of children below.
    king.fa(minister.id());
    minister.cds.add(king.id());
    minister.dead(99, true);
    EXPECT_EQ(joined_records_of_type(king, 858), (std::vector<int>{858, 6, minister.id()}));
    EXPECT_TRUE(joined_records_of_type(king, 234).empty());
}

// A leader of rank 20 with three followers of rank 22: a wife and two others whose skills, 20 and
// 60, decide who is the better successor. The army itself lives in dns under keys ending in 0, the
// army's index. The base class is complete before these references are initialised, and they are
// filled in the order written, so the leader must come before the wife.
struct rebel_army : death_world {
    person& king = w.ruler();
    person& leader = w.add(3, 50);
    person& wife = w.spouse(leader);
    person& weak = w.add(3, 30);
    person& strong = w.add(3, 30);
    rebel_army() {
        world_builder::hold_rank(leader, 20);
        for (person* p : {&wife, &weak, &strong}) world_builder::hold_rank(*p, 22);
        weak.skill1(20);
        strong.skill1(60);
        leader.pos(5);
        dns::flags.set("rarmy0", true);
        dns::ints.set("rarmy0", 4000);
        dns::ints.set("rarmyleader0", leader.id());
    }
};

TEST(Death, ARebelArmyWithoutASuccessorIsStoodDown) {
    rebel_army t;
    // One draw picks the outcome. Across the three army tests 0.29 gives the wife, 0.3 the most
    // skilled follower and 0.6 nobody, so the wife's share ends just below 0.3.
    scripted_random draws({0.6});
    t.leader.dead(4, true);
    EXPECT_FALSE(dns::flags["rarmy0"]);
    EXPECT_EQ(dns::ints["rarmy0"], 0);
    EXPECT_TRUE(has_event({45, t.leader.id(), 0}));
    EXPECT_EQ(joined_records_of_type(t.leader, 280), (std::vector<int>{280, t.leader.id(), 0}));
    EXPECT_EQ(joined_records_of_type(t.king, 280), (std::vector<int>{280, t.leader.id(), 0}));
    // Standing down strips the followers of their rank and gives them flag 26. The dead leader
    // keeps rank 20 on the person, while the holder map no longer lists it.
    for (person* p : {&t.wife, &t.weak, &t.strong}) {
        EXPECT_EQ(p->pjob(), -1);
        EXPECT_TRUE(p->flags.contains(26));
    }
    EXPECT_EQ(t.leader.pjob(), 20);
    EXPECT_FALSE(dns::pjobcontain(20));
}

TEST(Death, TheMostSkilledRebelTakesOverTheArmy) {
    rebel_army t;
    scripted_random draws({0.3});
    t.leader.dead(4, true);
    EXPECT_EQ(t.strong.pjob(), 20);
    // The successor moves from the default place to the leader's place 5, and the army's leader id
    // follows. The army flag stays up, so this is a handover and not a new army.
    EXPECT_EQ(t.strong.pos(), 5);
    EXPECT_EQ(dns::ints["rarmyleader0"], t.strong.id());
    EXPECT_TRUE(dns::flags["rarmy0"]);
    const std::vector<int> record{509, 20, t.leader.id(), t.strong.id()};
    for (person* p : {&t.leader, &t.strong, &t.king}) EXPECT_EQ(joined_records_of_type(*p, 509), record);
    EXPECT_EQ(t.weak.pjob(), 22);
    EXPECT_EQ(dns::pjobp.at(20), std::vector<int>{t.strong.id()});
}

// A draw below 0.3 favours the wife whatever the followers' skills are. Her takeover has its own
// record type, 507, which carries one more number than the 509 of an ordinary successor.
TEST(Death, ARebelLeadersWifeTakesOverFirst) {
    rebel_army t;
    scripted_random draws({0.29});
    t.leader.dead(4, true);
    EXPECT_EQ(t.wife.pjob(), 20);
    const std::vector<int> record{507, 20, t.leader.id(), 1, t.wife.id()};
    for (person* p : {&t.leader, &t.wife, &t.king}) EXPECT_EQ(joined_records_of_type(*p, 507), record);
}

// Both runs first move the queen from 84 and the prince from 81 to 86. The daughter holds a rank
// at the ruler's court, so the fall of her father's house passes her by.
TEST(Death, AForeignRulersFamilyStepsDownButAConsortKeepsHerRank) {
    for (bool changejob : {false, true}) {
        death_world t;
        person& king = t.w.ruler(3);
        person& foreign = t.w.add(3, 60);
        person& queen = t.w.spouse(foreign);
        person& prince = t.w.child(foreign, &queen, 30);
        person& daughter = t.w.child(foreign, &queen, 20, 4);
        world_builder::hold_rank(foreign, 80);
        world_builder::hold_rank(queen, 84);
        world_builder::hold_rank(prince, 81);
        world_builder::hold_rank(daughter, 2);  // the ruler's consort
        daughter.par(king.id());
        foreign.dead(99, changejob);
        EXPECT_EQ(queen.pjob(), 86);
        EXPECT_EQ(daughter.pjob(), 2);
        // Without changejob the caller refills the throne; with it the son who stepped down takes it.
        EXPECT_EQ(prince.pjob(), changejob ? 80 : 86);
    }
}

// The title, rank 11, moves to one heir. Both children hold rank 15, and the second stays there
// because the search ends at the first match.
TEST(Death, TheClanTitlePassesToTheFirstChildOfRankFifteenOnly) {
    death_world t;
    person& lord = t.w.add(3, 70);
    person& first = t.w.child(lord, nullptr, 40);
    person& second = t.w.child(lord, nullptr, 38);
    world_builder::hold_rank(lord, 11);
    world_builder::hold_rank(first, 15);
    world_builder::hold_rank(second, 15);
    lord.dead(99, true);
    EXPECT_EQ(first.pjob(), 11);
    EXPECT_EQ(second.pjob(), 15);
}

TEST(Death, TheMostInfluentialFondRelativeHoldsTheFuneralAtOnce) {
    death_world t;
    person& d = t.w.add(3, 70);
    person& elder = t.w.child(d, nullptr, 40);
    person& younger = t.w.child(d, nullptr, 38);
    person& grandson = t.w.child(younger, nullptr, 15);
    // Loyalty toward the dead is what makes these three candidates for host, and it also costs one
    // grief draw each.
    for (person* p : {&elder, &younger, &grandson}) p->loyalty.set(d.id(), 10);
    elder.eff = 50;
    // Influence runs 50, 80, 80 in the order of the search, so the younger child displaces the
    // elder one and the grandson's equal value changes nothing. A replacement has to be strictly
    // greater.
    younger.eff = 80;
    grandson.eff = 80;  // equal to the best: the first stays
    // Moves only the future host. The elder child and the grandson remain at place 0, which is why
    // they are missing from the guests although they are close kin.
    younger.pos(3);
    person& attendant = t.w.official(9, 0, 4, 20);
    attendant.pos(3);
    younger.loyalty.set(attendant.id(), 50);
    // Three griefs, the host's attendant growing closer (two ranges), then nothing at the gathering passes,
    // nor the accusation chance.
    steady_random draws({0.9, 0.9, 0.9, 0, 0}, 0.9f);
    d.dead(3, true);
    // Held at the host's place: the attendant first, then the kin there; the dead and those away do not come.
    EXPECT_EQ(dns::partycontent, (std::vector<int>{11, younger.id(), d.id()}));
    EXPECT_EQ(dns::partyp, (std::vector<int>{attendant.id(), younger.id()}));
    EXPECT_EQ(joined_records_of_type(younger, 102).at(3), 11);
}

// A petition replaces the gathering: it lands in dns::apply[2] and no party is filled. That is why
// two draws are enough here, with no guests' draws between the grief and the accusation.
TEST(Death, AGrandFuneralOfALoyalHostIsAskedOfTheRuler) {
    death_world t;
    person& king = t.w.ruler();
    person& d = t.w.official(24, 3, 3, 70);
    person& son = t.w.child(d, nullptr, 40);
    son.loyalty.set(d.id(), 10);
    son.eff = 100;
    son.loyalty.set(king.id(), 0);  // shown loyalty toward the ruler 30
    // The son's grief, then the accusation chance.
    scripted_random draws({0.9, 0.1});
    d.dead(99, true);
    EXPECT_EQ(dns::apply[2], (std::vector<applyrecord>{{11, son.id(), d.id()}}));
    EXPECT_TRUE(dns::partycontent.empty());
}

// The infant prince has no kin with loyalty toward him, so the duty falls to the holder of rank 1.
// A consort of rank 2 does not step in, and then there is neither a petition nor a draw.
TEST(Death, TheRulersChildWithoutLoyalKinIsBuriedByThePrincipalConsort) {
    for (bool principal : {true, false}) {
        death_world t;
        person& king = t.w.ruler();
        person& consort = t.w.spouse(king, principal ? 1 : 2);
        person& prince = t.w.child(consort, &king, 3);
        // The accusation chance after a petition; nothing without a funeral.
        scripted_random draws(principal ? std::initializer_list<double>{0.1} : std::initializer_list<double>{});
        prince.dead(99, true);
        if (principal)
            EXPECT_EQ(dns::apply[2], (std::vector<applyrecord>{{11, consort.id(), prince.id()}}));
        else
            EXPECT_TRUE(dns::apply[2].empty());
        EXPECT_TRUE(dns::partycontent.empty());
    }
}

TEST(Death, ALoyalFollowerBuriesOneWithoutKin) {
    death_world t;
    person& d = t.w.add(3, 70);
    person& young = t.w.add(3, 17);
    person& weaker = t.w.add(3, 40);
    person& follower = t.w.add(3, 40);
    // The first pair fixes the element type, so the others can be plain braces. The loop writes
    // both ends of each bond, the follower's loyalty and the dead person's reloyalty, so it can be
    // found from either side.
    for (auto [p, v] : {std::pair{&young, 90}, {&weaker, 50}, {&follower, 60}}) {
        p->loyalty.set(d.id(), v);
        d.reloyalty.set(p->id(), v);
    }
    person& attendant = t.w.official(9, 0, 4, 20);
    follower.loyalty.set(attendant.id(), 50);
    // The devoted young follower's grief, the attendant's two ranges, then nothing at the gathering passes, nor
    // the accusation chance.
    steady_random draws({0.9, 0, 0}, 0.9f);
    d.dead(99, true);
    // The youngest has the highest loyalty, 90, but at 17 does not host. Between the two aged 40,
    // a loyalty of 60 beats 50.
    EXPECT_EQ(dns::partycontent, (std::vector<int>{11, follower.id(), d.id()}));
    // The other two followers stand at the same place and still are not guests: loyalty to the
    // dead alone does not bring an invitation.
    EXPECT_EQ(dns::partyp, (std::vector<int>{attendant.id(), follower.id()}));
}

}  // namespace

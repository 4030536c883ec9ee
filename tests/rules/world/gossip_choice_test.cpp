/*
 * Pins down which gossip record a teller is given to tell. The tests fill the shared gossip list
 * through dns::addgossip, call dns::regossip with the teller's id and compare the returned list
 * position, or -1 when no record qualifies. Positions count the records in the order they were
 * added, while a scripted draw counts only those that qualify, so the two numbers often differ.
 * The tests then shift a person's place, rank, age or partner to open or close a record.
 */
#include "rules/world/gossip_choice.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/events.h"

namespace {

struct gossip_choice : ::testing::Test {
    world_builder w;
    person& king = w.ruler();
    person& teller = w.add(3, 30);
    person& subject = w.add(3, 30);
    person& other = w.add(4, 30);

    void SetUp() override { teller.cha(1); }
};

TEST_F(gossip_choice, NothingToTell) {
    EXPECT_EQ(dns::regossip(teller.id()), -1);
    dns::addgossip({6, king.id()});     // about the ruler
    dns::addgossip({6, teller.id()});   // about the teller
    dns::addgossip({6, subject.id(), 999});  // names somebody unknown
    // -1 means that no record qualifies, not that the list is empty: three records are in it here.
    EXPECT_EQ(dns::regossip(teller.id()), -1);
}

TEST_F(gossip_choice, EachTellableRecordIsEquallyLikely) {
    dns::addgossip({6, subject.id()});
    dns::addgossip({6, king.id()});
    dns::addgossip({7, other.id()});
    dns::addgossip({8, subject.id(), other.id()});
    scripted_random draws({0, 1, 2});
    // With the ruler's record at position 1 left out, the candidates are positions 0, 2 and 3, so
    // draw 1 gives 2 and draw 2 gives 3.
    EXPECT_EQ(dns::regossip(teller.id()), 0);
    EXPECT_EQ(dns::regossip(teller.id()), 2);
    EXPECT_EQ(dns::regossip(teller.id()), 3);
}

TEST_F(gossip_choice, NeverAboutThePartnerTheRulersChildrenOrConsorts) {
    teller.par(subject.id());
    person& prince = w.child(king, nullptr, 20);
    person& consort = w.spouse(king, 2);
    dns::addgossip({6, subject.id()});
    dns::addgossip({6, prince.id()});
    dns::addgossip({6, consort.id()});
    // One barred name is enough to rule out the record, although other alone could be talked
    // about.
    dns::addgossip({6, other.id(), prince.id()});
    EXPECT_EQ(dns::regossip(teller.id()), -1);
}

TEST_F(gossip_choice, SomeoneNamedMustBeAtTheTellersPlace) {
    other.pos(4);
    dns::addgossip({6, other.id()});
    EXPECT_EQ(dns::regossip(teller.id()), -1);
    teller.pos(4);
    scripted_random draws({0});
    EXPECT_EQ(dns::regossip(teller.id()), 0);
}

TEST_F(gossip_choice, AForeignCourtierKnowsItsBorderProvince) {
    w.hold_rank(teller, 83);
    teller.pos(3);
    subject.pos(20);
    other.pos(2);
    dns::addgossip({6, subject.id()});
    dns::addgossip({6, other.id()});
    {
        scripted_random draws({0});
        EXPECT_EQ(dns::regossip(teller.id()), 0);  // its court's place, 20; place 2 does not count for it
    }
    EXPECT_EQ(teller.lpos(), 20);

    // A remembered border province also knows its kingdom; the place itself knows only itself.
    person& moved = w.add();
    moved.cha(1);
    moved.pos(5);
    moved.lpos(2);
    {
        scripted_random draws({0});
        EXPECT_EQ(dns::regossip(moved.id()), 0);
    }
    moved.lpos(0);
    moved.pos(2);
    scripted_random draws({0});
    // The first candidate is now position 1, so subject at place 20 no longer counts once lpos is
    // 0.
    EXPECT_EQ(dns::regossip(moved.id()), 1);
}

TEST_F(gossip_choice, InsidersTellOfThePowerfulOthersOfThePowerless) {
    person& minister = w.official(24, 2);
    dns::addgossip({6, minister.id()});
    dns::addgossip({6, subject.id()});
    {
        scripted_random draws({0});
        EXPECT_EQ(dns::regossip(teller.id()), 1);  // a commoner: only the powerless
    }
    person& official = w.official(25, 3);
    official.cha(1);
    scripted_random draws({0});
    EXPECT_EQ(dns::regossip(official.id()), 0);
}

TEST_F(gossip_choice, CharacterAgeAndWhatWasToldAlready) {
    dns::addgossip({1, subject.id()});   // not a kind anyone may tell
    dns::addgossip({10, subject.id()});  // anyone, but not a child
    dns::addgossip({6, subject.id()});
    teller.cha(2);
    {
        scripted_random draws({1});
        EXPECT_EQ(dns::regossip(teller.id()), 2);  // positions 1 and 2 qualify
    }
    teller.cha(3);
    teller.age(15);
    dns::didgossip = {2};
    EXPECT_EQ(dns::regossip(teller.id()), -1);
    teller.age(16);
    // Position 0 is the pick, so cha 3 opens kind 1, which cha 2 left closed, and that kind waits
    // for age 16 as well.
    scripted_random draws({0});
    EXPECT_EQ(dns::regossip(teller.id()), 0);
}

TEST_F(gossip_choice, SameSexKind) {
    dns::addgossip({dns::gossip_same_sex_kind, subject.id()});
    EXPECT_EQ(dns::regossip(teller.id()), -1);  // both of sex code 3
    person& woman = w.add(4);
    woman.cha(1);
    scripted_random draws({0});
    EXPECT_EQ(dns::regossip(woman.id()), 0);
}

}  // namespace

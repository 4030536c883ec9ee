/*
 * Checks how a person who leaves is carried on in a new record. dns::leaveperson makes that record
 * and copies looks, growth and traits; dns::leaveperson0 also brings relations along, drops posts
 * and marks the old record as left; dns::elop moves two lovers together and joins their new
 * records. Old and new stay linked, nid on the old naming the new and oid pointing back. The tests
 * set values on the old record, make the call and look up the new one with dns::person_at.
 */
#include "rules/world/leaving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"

namespace {

struct leaving_world {
    leaving_world() {
        load_text_tables();
        // A fixed seed makes the drawn skills and provinces repeat from run to run.
        platform::seed_random(61);
    }
    world_builder w;

    // A person with a face, growth factors, skills, place and a few traits.
    person& leaver(int sex = 4, int age = 27) {
        person& p = w.add(sex, age);
        p.ni[person::slot::skills0] = 113;
        p.ni[person::slot::skills1] = 87;
        p.ni[person::slot::skill0] = 4321;
        p.ni[person::slot::skill1] = 1234;
        p.pos(5);
        p.prov(6);
        p.bl(3.5f);
        p.cha(2);
        p.blacknum(77);
        p.pre(40.0f);
        p.tags.add(11);
        p.tags.add(19);
        p.birthm(7);
        p.birthd(19);
        // The face starts as 46 ones; entry 0 then takes the id and entry 1 the sex, which is why
        // the saved text checked below begins with the id, 4, 1, 1.
        facerecord face(46, 1);
        face[0] = p.id();
        face[1] = sex;
        dns::personsface.set(p.id(), face);
        return p;
    }
};

TEST(Leaveperson, TheNewRecordContinuesFaceGrowthPlaceAndTraits) {
    leaving_world world;
    person& old = world.leaver();
    const int id = dns::leaveperson(old.id(), false);
    const person& now = dns::person_at(id);
    EXPECT_EQ(old.nid(), id);
    EXPECT_EQ(now.oid(), old.id());
    EXPECT_EQ(now.sex(), 4);
    EXPECT_EQ(now.age(), 27);
    EXPECT_EQ(now.ni[person::slot::skills0], 113);
    EXPECT_EQ(now.ni[person::slot::skills1], 87);
    // Without skills the new record keeps those drawn for a new person of that age.
    EXPECT_NE(now.ni[person::slot::skill0], 4321);
    EXPECT_LT(now.skill0(), 60.0f);
    EXPECT_EQ(now.pos(), 5);
    EXPECT_EQ(now.prov(), 6);
    EXPECT_EQ(now.bl(), 3.5f);
    EXPECT_EQ(now.cha(), 2);
    EXPECT_EQ(now.blacknum(), 77);
    // Prestige is not carried over: the old record had 40.
    EXPECT_EQ(now.pre(), 0.0f);
    EXPECT_EQ(now.tags.items(), std::vector<int>{11});  // the disgrace stays behind
    EXPECT_FALSE(old.leave());  // only leaving with relations marks the old record

    // Only entry 0 may differ between the two faces, as it names its owner.
    facerecord expected = dns::personsface.at(old.id());
    expected[0] = id;
    EXPECT_EQ(dns::personsface.at(id), expected);
    EXPECT_TRUE(dns::saveface.contains(id));
    EXPECT_NE(dns::saveface.at(id).find("[" + std::to_string(id) + ",4,1,1"), std::string::npos);

    // now is still used after this further record is made, so records must keep their place in
    // memory when others are added.
    const int skilled = dns::leaveperson(id, true);
    EXPECT_EQ(dns::person_at(skilled).ni[person::slot::skill0], now.ni[person::slot::skill0]);
}

TEST(Leaveperson, AFacelessLeaverGetsAFaceFirst) {
    leaving_world world;
    // Added through the builder and not through leaver(), so no face is stored for this person
    // yet.
    person& old = world.w.add(3, 30);
    const int id = dns::leaveperson(old.id(), false);
    ASSERT_TRUE(dns::personsface.contains(old.id()));
    EXPECT_TRUE(dns::saveface.contains(old.id()));
    // Comparison starts at entry 1, since entry 0 holds a different id in each.
    EXPECT_TRUE(std::equal(dns::personsface.at(id).begin() + 1, dns::personsface.at(id).end(),
                           dns::personsface.at(old.id()).begin() + 1));
}

TEST(Leaveperson, APregnancyGoesAlongAndThePartnerIsTheFather) {
    leaving_world world;
    person& old = world.leaver();
    person& partner = world.w.spouse(old);
    person& lover = world.w.add(3, 30);
    old.flags.add(12);
    old.flags.add(13);
    old.flags.add(21);  // not a pregnancy mark
    const person& now = dns::person_at(dns::leaveperson(old.id(), false));
    EXPECT_TRUE(now.flags.contains(12) && now.flags.contains(13));
    EXPECT_FALSE(now.flags.contains(21));
    EXPECT_TRUE(now.flags.contains(6));
    // No par0 was set on the old record, so the spouse is filled in as father.
    EXPECT_EQ(now.par0(), partner.id());

    // A named other parent stays the father.
    old.par0(lover.id());
    // Leaving twice from the same record works here because the first call left the pregnancy
    // flags on it.
    const person& again = dns::person_at(dns::leaveperson(old.id(), false));
    EXPECT_EQ(again.par0(), lover.id());
    EXPECT_TRUE(again.flags.contains(6));
}

TEST(Leaveperson, WithoutAPregnancyNoFatherIsRecorded) {
    leaving_world world;
    person& old = world.leaver();
    world.w.spouse(old);
    old.flags.add(20);  // just gave birth: copied, but no pregnancy
    const person& now = dns::person_at(dns::leaveperson(old.id(), false));
    EXPECT_TRUE(now.flags.contains(20));
    // Having a spouse is not enough to set flag 6 or par0.
    EXPECT_FALSE(now.flags.contains(6));
    EXPECT_EQ(now.par0(), -1);
}

TEST(Leaveperson0, RelationsComeAlongAndTheOldRecordIsMarkedAsLeft) {
    leaving_world world;
    person& king = world.w.ruler();
    person& father = world.w.add(3, 50);
    person& real_mother = world.w.add(4, 45);
    person& old = world.leaver();
    old.fa(father.id());
    old.mo0(real_mother.id());
    person& friend1 = world.w.add(3, 30);
    old.love.set(friend1.id(), 85);
    old.loyalty.set(king.id(), 12);
    old.loyalty.set(friend1.id(), -20);
    friend1.loyalty.set(old.id(), 33);  // others' feelings stay with the old record
    old.flags.add(0);
    old.flags.add(11);
    world.w.hold_post(old, 12, 3);
    world.w.hold_rank(old, 4);

    const int id = dns::leaveperson0(old.id(), 8);
    const person& now = dns::person_at(id);
    EXPECT_TRUE(old.leave());
    EXPECT_EQ(now.birthm(), 7);
    EXPECT_EQ(now.birthd(), 19);
    // The father set through fa on the old record is found in fa0 on the new one, next to mo0.
    EXPECT_EQ(now.fa0(), father.id());
    EXPECT_EQ(now.mo0(), real_mother.id());
    EXPECT_EQ(now.love.get_or(friend1.id(), 0), 85);
    // A carried feeling is entered at both ends, so the friend's relove must name the new id.
    EXPECT_EQ(friend1.relove.get_or(id, 0), 85);
    EXPECT_EQ(now.loyalty.get_or(king.id(), 0), 12);
    EXPECT_EQ(king.reloyalty.get_or(id, 0), 12);
    EXPECT_EQ(now.loyalty.get_or(friend1.id(), 0), -20);
    EXPECT_FALSE(friend1.loyalty.contains(id));
    EXPECT_TRUE(now.flags.contains(0));
    EXPECT_TRUE(now.flags.contains(51));
    EXPECT_TRUE(now.flags.contains(11));
    EXPECT_FALSE(now.flags.contains(6));  // a pregnancy carried on in the open
    // Post 12 and rank 4 were given above so that their loss shows here.
    EXPECT_EQ(now.job(), 0);
    EXPECT_EQ(now.jobl(), 0);
    EXPECT_EQ(now.pjob(), 0);
    EXPECT_EQ(now.pos(), 8);
    EXPECT_TRUE(has_record(now, {601, 8}));
    EXPECT_EQ(now.ni[person::slot::skill0], 4321);
}

TEST(Leaveperson0, NoPlaceMeansARandomProvince) {
    leaving_world world;
    std::vector<int> leavers;
    for (int n = 0; n < 20; ++n) leavers.push_back(world.w.add(3, 30).id());
    for (int id : leavers) {
        const person& now = dns::person_at(dns::leaveperson0(id, -1));
        EXPECT_TRUE(now.pos() >= 0 && now.pos() <= 9);
        // The record tells the province drawn, not the -1 that was passed in.
        EXPECT_TRUE(has_record(now, {601, now.pos()}));
    }
}

TEST(Elop, TheLoversLeaveTogetherBetrothedWithTheirOldFeelings) {
    leaving_world world;
    person& a = world.leaver(4, 22);
    person& b = world.leaver(3, 25);
    // Starts away from a, who is at 5, so the shared place checked below cannot come from the
    // start.
    b.pos(2);
    a.par(b.id());
    b.par(a.id());
    a.waitm(5);
    b.waitm(5);
    a.love.set(b.id(), 90);
    b.love.set(a.id(), 75);
    a.loyalty.set(b.id(), 60);
    b.loyalty.set(a.id(), 45);
    a.flags.add(15);  // carrying b's child

    dns::elop(a.id(), b.id());
    EXPECT_TRUE(a.leave());
    EXPECT_TRUE(b.leave());
    const person& na = dns::person_at(a.nid());
    const person& nb = dns::person_at(b.nid());
    EXPECT_EQ(na.pos(), nb.pos());
    EXPECT_TRUE(na.pos() >= 0 && na.pos() <= 9);
    EXPECT_EQ(na.par(), nb.id());
    EXPECT_EQ(nb.par(), na.id());
    EXPECT_EQ(na.love.get_or(nb.id(), 0), 90);
    EXPECT_EQ(nb.love.get_or(na.id(), 0), 75);
    EXPECT_EQ(na.loyalty.get_or(nb.id(), 0), 60);
    EXPECT_EQ(nb.loyalty.get_or(na.id(), 0), 45);
    EXPECT_EQ(na.par0(), nb.id());  // the child follows the couple to the new record
    EXPECT_TRUE(has_gossip({139, a.id(), b.id()}));
}

TEST(Elop, ANamedOtherParentAmongTheLoversIsCarriedOver) {
    leaving_world world;
    person& a = world.leaver(3, 30);
    person& b = world.leaver(4, 30);
    b.par0(a.id());
    b.flags.add(11);
    dns::elop(a.id(), b.id());
    // The parent has to be a's new record; the old id would point at a record marked as left.
    EXPECT_EQ(dns::person_at(b.nid()).par0(), a.nid());
}

}  // namespace

/*
 * Checks how a person loses and regains memory, is copied, and has someone else live on in their
 * record. Losing memory puts the old feelings into a separate person who is not alive and sets the
 * live ones to a shown 0; recovery finds that snapshot through lostmemoryid and then drops the
 * link. setfake keeps the former state in a similar snapshot, reached through fakeid2. Loyalty
 * toward the ruler is stored 30 below its shown value, so the tests read both the getters and the
 * raw maps. Feelings are mirrored on the other person in relove and reloyalty, and those mirrors
 * must follow the person, not a copy.
 */
#include <gtest/gtest.h>

#include "fixtures/identity.h"
#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// Members are initialised in the order written and before the constructor body, so w has to stay
// first: the references bind to persons it creates. The ruler and the other three already exist
// when ready_for_new_persons(3) runs.
struct memory_world {
    memory_world() { ready_for_new_persons(3); }
    world_builder w;
    person& king = w.ruler();
    person& self = w.add(4, 25);
    person& friend_ = w.add(3, 26);
    person& rival = w.add(3, 40);
};

TEST(Lostmemory, ForgetsEveryLoveAndLoyaltyWhileTheSnapshotKeepsThem) {
    memory_world m;
    person& self = m.self;
    self.setloyalty(m.king.id(), 70, true, true);  // stored 40
    self.setloyalty(m.rival.id(), -60, true, true);
    self.setlove(m.friend_.id(), 85);
    self.blacknum(40);
    self.tags.add(18);  // carrying a child
    self.addhistory({500, self.id()});
    give_face(self.id(), 3);

    self.lostmemory();

    EXPECT_EQ(self.getloyalty(m.king.id()), 0);
    // A shown 0 toward the ruler is a stored -30, because 30 is added on reading. The fallback 99
    // makes a missing entry fail the check.
    EXPECT_EQ(self.loyalty.get_or(m.king.id(), 99), -30);
    EXPECT_EQ(self.getloyalty(m.rival.id()), 0);
    EXPECT_EQ(self.getlove(m.friend_.id()), 0);
    EXPECT_EQ(m.friend_.relove.get_or(self.id(), 99), 0);
    EXPECT_TRUE(self.tags.contains(20));
    EXPECT_TRUE(self.flags.contains(6));
    EXPECT_EQ(self.blacknum(), 0);

    // The snapshot is a full person record with its own id, but it does not count as living. It
    // holds the stored numbers, so the ruler's entry is 40 and not the shown 70.
    const person& snapshot = dns::person_at(self.lostmemoryid());
    EXPECT_NE(snapshot.id(), self.id());
    EXPECT_FALSE(snapshot.live());
    EXPECT_FALSE(dns::checklive(snapshot.id()));
    EXPECT_EQ(snapshot.loyalty.get_or(m.king.id(), 0), 40);
    EXPECT_EQ(snapshot.loyalty.get_or(m.rival.id(), 0), -60);
    EXPECT_EQ(snapshot.love.get_or(m.friend_.id(), 0), 85);
    EXPECT_EQ(snapshot.blacknum(), 40);
    EXPECT_FALSE(snapshot.tags.contains(20));
    // The snapshot has no snapshot of its own, so the links do not form a chain.
    EXPECT_EQ(snapshot.lostmemoryid(), -1);
    EXPECT_TRUE(snapshot.history.empty());  // taken without the history
    // Flag 77 marks the snapshot that setfake makes; one made by memory loss must not carry it.
    EXPECT_FALSE(snapshot.flags.contains(77));
    // The face is the person's, under the snapshot's id.
    facerecord expected = dns::personsface.at(self.id());
    // Entry 0 of a face record is its owner's id, so it is swapped before the whole records are
    // compared.
    expected[0] = snapshot.id();
    EXPECT_EQ(dns::personsface.at(snapshot.id()), expected);
    // Others' mirrors still name the person, never the snapshot.
    EXPECT_FALSE(m.friend_.relove.contains(snapshot.id()));
}

// Tag 6 damps every rise of loyalty to 70%; a forgotten grudge must still end at 0, not at 30% of itself, and the
// ruler is still told of the change.
TEST(Lostmemory, ATagSixGrudgeIsForgottenWholly) {
    memory_world m;
    person& self = m.self;
    self.tags.add(6);
    self.setloyalty(m.rival.id(), -50, true, true);
    self.setloyalty(m.king.id(), -40, true, true);  // stored -70
    self.setloyalty(m.friend_.id(), 60, true, true);

    // Going from -50 back to 0 is a rise of 50. Damped to 70% it would be 35 and stop at -15, so
    // forgetting has to get round the damping.
    self.lostmemory();

    for (const person* other : {&m.rival, &m.king, &m.friend_}) {
        EXPECT_EQ(self.getloyalty(other->id()), 0) << other->id();
        // The two fallbacks differ, so an entry missing on both sides cannot pass as a match.
        EXPECT_EQ(other->reloyalty.get_or(self.id(), 99), self.loyalty.get_or(other->id(), -99)) << other->id();
    }
    EXPECT_EQ(self.loyalty.get_or(m.king.id(), 99), -30);
    // The ruler is told of the full 40, from a shown -40 up to 0, and not of the 28 that a damped
    // rise would give.
    EXPECT_TRUE(has_record(m.king, {16, self.rejobint(false), self.id(), 40}));
}

TEST(Recovermemory, RemembersWhatIsStrongerInTheSameDirection) {
    memory_world m;
    person& self = m.self;
    person& a = m.w.add();
    person& b = m.w.add();
    person& c = m.w.add();
    person& d = m.w.add();
    person& e = m.w.add();
    person& f = m.w.add();
    // Each person covers one case against the later values: a has 80 against 20 and returns to 80,
    // b has 30 against -50 and keeps the new grudge, c has -40 against nothing and returns. For
    // love, d (90 against 10) and e (80 against 75) return, while f stays at the newer 60.
    self.setloyalty(a.id(), 80, true, true);
    self.setloyalty(b.id(), 30, true, true);
    self.setloyalty(c.id(), -40, true, true);
    self.setloyalty(m.king.id(), 70, true, true);  // stored 40
    self.setlove(d.id(), 90);
    self.setlove(e.id(), 80);
    self.setlove(f.id(), 50);
    self.blacknum(25);
    self.tags.add(18);
    self.lostmemory();
    self.tags.erase(18);
    // Kept here because recovery resets lostmemoryid to -1, and the id is needed afterwards to
    // look the snapshot up.
    const int snapshot = self.lostmemoryid();

    // What the new life brought.
    self.setloyalty(a.id(), 20, true, true);
    self.setloyalty(b.id(), -50, true, true);
    self.setlove(d.id(), 10);
    self.setlove(e.id(), 75);
    self.setlove(f.id(), 60);
    // Cleared so that the love records counted below can come only from the recovery.
    self.history.clear();

    self.recovermemory();

    EXPECT_EQ(self.getloyalty(a.id()), 80);
    EXPECT_EQ(self.getloyalty(b.id()), -50);
    EXPECT_EQ(self.getloyalty(c.id()), -40);
    EXPECT_EQ(c.reloyalty.get_or(self.id(), 0), -40);
    // The remembered stored value is given as a shown one: toward the ruler it comes back 30 lower.
    EXPECT_EQ(self.getloyalty(m.king.id()), 40);
    EXPECT_EQ(self.getlove(d.id()), 90);
    EXPECT_EQ(self.getlove(e.id()), 80);
    EXPECT_EQ(self.getlove(f.id()), 60);
    const int title = self.rejobint(false);
    // d climbs from 10 to 90 and gets type 626, e from 75 to 80 and gets 627. f gains nothing and
    // so gets neither, which makes two records in all.
    EXPECT_TRUE(has_record(self, {626, title, self.id(), d.id()}));
    EXPECT_TRUE(has_record(self, {627, title, self.id(), e.id()}));
    EXPECT_EQ(count_records_of_type(self, 626) + count_records_of_type(self, 627), 2);

    EXPECT_EQ(self.lostmemoryid(), -1);
    EXPECT_FALSE(self.tags.contains(20));
    EXPECT_FALSE(self.flags.contains(6));
    EXPECT_EQ(self.blacknum(), 25);
    EXPECT_NE(dns::find_person(snapshot), nullptr);  // snapshots are never deleted

    // Nothing more to remember.
    self.setloyalty(a.id(), 0, true, true);
    // The old snapshot still holds 80 for a, but with lostmemoryid at -1 a second call has nothing
    // to read and leaves the 0 alone.
    self.recovermemory();
    EXPECT_EQ(self.getloyalty(a.id()), 0);
}

TEST(Copyto, OntoItselfOnlyLogs) {
    memory_world m;
    m.self.setlove(m.friend_.id(), 40);
    // Taken by value before the call, so it can show that copying onto itself leaves the number
    // slots unchanged.
    const auto before = m.self.ni;
    platform::log_capture log;
    m.self.copyto(m.self, true);
    EXPECT_TRUE(log.contains(std::to_string(m.self.id()) + "_" + std::to_string(m.self.id())));
    EXPECT_EQ(m.self.ni, before);
    EXPECT_EQ(m.self.love.size(), 1u);
    EXPECT_TRUE(m.self.history.empty());
}

TEST(Copyto, WithLogCopiesTheHistoryUnderTheCopysOwnId) {
    memory_world m;
    person& self = m.self;
    person& target = m.w.add();
    self.cds.add(m.friend_.id());
    self.flags.add(44);
    self.setloyalty(m.rival.id(), 15, true, true);
    self.addhistory({500, self.id()});
    self.addhistory({501, self.id(), 2});
    // Measured after the two records were added, so any growth below comes from the copy alone.
    const size_t all = dns::allhistory.size();
    const size_t waiting = dns::saveinfohistory.size();

    self.copyto(target, true);

    EXPECT_NE(target.id(), self.id());
    EXPECT_EQ(target.age(), self.age());
    EXPECT_TRUE(target.cds.contains(m.friend_.id()));
    EXPECT_TRUE(target.flags.contains(44));
    EXPECT_EQ(target.loyalty.get_or(m.rival.id(), 0), 15);
    // The copy holds loyalty toward the rival, but the rival's mirror is not given an entry for
    // it.
    EXPECT_FALSE(m.rival.reloyalty.contains(target.id()));
    ASSERT_EQ(target.history.size(), 2u);
    EXPECT_EQ(target.history[1].at(0), target.id());
    EXPECT_EQ(history_bodies(target), history_bodies(self));
    // Copied records join the list waiting to be saved, one entry each, but not the list of all
    // history.
    EXPECT_EQ(dns::allhistory.size(), all);
    EXPECT_EQ(dns::saveinfohistory.size(), waiting + 2);
    EXPECT_EQ(dns::saveinfohistory.back().at(0), target.id());
    // A copy, not a share: a later change to the source leaves the copy alone.
    self.cds.add(m.rival.id());
    EXPECT_FALSE(target.cds.contains(m.rival.id()));
}

TEST(Setfake, TheTakerLivesOnInTheRecordUnderItsIdentity) {
    memory_world m;
    person& self = m.self;
    person& taker = m.w.add(4, 33);
    person& taker_father = m.w.add(3, 60);   // legal father only
    person& taker_mother0 = m.w.add(4, 55);  // biological mother
    taker.fa(taker_father.id());
    taker_father.cds.add(taker.id());
    taker.mo0(taker_mother0.id());
    taker_mother0.cds0.add(taker.id());
    self.namel(7);
    self.namef(8);
    taker.namel(17);
    taker.namef(18);
    taker.cha(2);
    taker.skill0(61.5f);
    self.addhistory({500, self.id()});
    // give_face puts its second argument plus 5 into entry 5, so 105 identifies the owner's face
    // and 205 the taker's.
    give_face(self.id(), 100);
    give_face(taker.id(), 200);

    self.setfake(taker.id());

    EXPECT_EQ(self.namel(), 7);
    EXPECT_EQ(self.namef(), 8);
    EXPECT_EQ(self.age(), 33);
    EXPECT_EQ(self.cha(), 2);
    EXPECT_FLOAT_EQ(self.skill0(), 61.5f);
    EXPECT_TRUE(self.flags.contains(28));
    EXPECT_EQ(dns::personsface.at(self.id())[5], 205);
    EXPECT_EQ(dns::personsface.at(self.id())[0], self.id());
    // The taker's parents count the record among their biological children.
    EXPECT_EQ(self.fa0(), taker_father.id());
    EXPECT_EQ(self.mo0(), taker_mother0.id());
    EXPECT_TRUE(taker_father.cds0.contains(self.id()));
    EXPECT_TRUE(taker_mother0.cds0.contains(self.id()));
    // The taker's own record is retired into this one.
    EXPECT_FALSE(taker.live());
    EXPECT_EQ(taker.toid(), self.id());
    // The owner's former state waits in a snapshot with its history and its own face.
    const person& snapshot = dns::person_at(self.fakeid2());
    EXPECT_FALSE(snapshot.live());
    EXPECT_TRUE(snapshot.flags.contains(77));
    EXPECT_EQ(snapshot.age(), 25);
    EXPECT_EQ(snapshot.namel(), 7);
    EXPECT_TRUE(has_record(snapshot, {500, self.id()}));
    EXPECT_EQ(dns::personsface.at(snapshot.id())[5], 105);
}

TEST(Setfake, ATakerWithoutAFaceIsRefusedBeforeAnythingChanges) {
    memory_world m;
    const size_t persons = dns::persons.size();
    EXPECT_THROW(m.self.setfake(m.friend_.id()), game_error);
    // With a face in place, the refusal below cannot come from a missing one: taking over one's
    // own record is itself refused.
    give_face(m.self.id(), 1);
    EXPECT_THROW(m.self.setfake(m.self.id()), game_error);
    EXPECT_FALSE(m.self.flags.contains(28));
    // An unchanged count shows that the refusal comes before a snapshot person is created.
    EXPECT_EQ(dns::persons.size(), persons);
    EXPECT_TRUE(m.friend_.live());
    EXPECT_EQ(m.self.fakeid2(), -1);
}

}  // namespace

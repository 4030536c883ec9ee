/*
 * Covers two ways of settling who a person really is. dns::replacefake ends an imposture: after
 * take() the impostor lives in the owner's record and a snapshot record, named by fakeid2, keeps
 * the owner's former state; unmask() then shares out history, feelings, marriage and children.
 * dns::findlostmemoryp handles a lost person found under another persona and either keeps both
 * records or folds the persona into the former one. A record given up is no longer live, and its
 * toid names its replacement. Since unmasking clears fakeid2, the snapshot's id has to be read
 * before it.
 */
#include "rules/world/impostors.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "fixtures/identity.h"
#include "fixtures/partners.h"
#include "fixtures/queued_random.h"
#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// The first three numbers are the person's id, another number and the date, so the type stands at
// index 3; shorter records are passed over instead of being read past their end.
std::optional<historyrecord> first_of_type(const person& p, int type) {
    for (historyview r : p.history)
        if (r.size() > 3 && r[3] == type) return to_record(r);
    return std::nullopt;
}

// The impostor takes over the owner's record; the true owner now lives in another record.
struct imposture {
    // The members below are initialised in their order before this body runs, so the world and its
    // four people already exist here.
    imposture() { ready_for_new_persons(9); }
    world_builder w;
    person& king = w.ruler();
    person& owner = w.add(3, 30);     // the record whose identity is taken
    person& impostor = w.add(3, 35);  // the impostor's own record
    person& now = w.add(3, 31);       // where the true owner lives now

    // The taking over, and the record of it that the monthly update writes.
    void take() {
        give_face(impostor.id(), 10);
        owner.setfake(impostor.id());
        owner.fakeid(impostor.id());
        // This 571 record is the dividing line in the owner's history: what is added after it
        // belongs to the impostor, what stands before it to the owner.
        owner.addhistory({571, owner.id(), impostor.id()});
    }
    void unmask() { dns::replacefake(owner, impostor, now); }
};

TEST(Replacefake, TheDeedsAfterTheTakingAreTheImpostorsAndEveryRecordFindsItsOwner) {
    imposture t;
    t.owner.addhistory({500, t.owner.id()});
    t.take();
    const int snapshot_id = t.owner.fakeid2();
    dns::ints.set("month", t.owner.id());  // a date that equals the owner's id stays a date
    t.owner.addhistory({700, t.owner.id(), 5});
    t.owner.addhistory({701, 9});
    const size_t owner_records = t.owner.history.size();

    t.unmask();

    const std::optional<historyrecord> deed = first_of_type(t.impostor, 700);
    ASSERT_TRUE(deed);
    // Built from {700, owner, 5} dated with the owner's id: the owner in the body becomes the
    // impostor, while the equal number in the date place is left alone.
    EXPECT_EQ(*deed, (historyrecord{t.impostor.id(), 1, t.owner.id(), 700, t.impostor.id(), 5}));
    EXPECT_EQ(count_records_of_type(t.impostor, 700), 1);
    EXPECT_EQ(count_records_of_type(t.impostor, 701), 1);
    EXPECT_EQ(count_records_of_type(t.impostor, 571), 0);
    EXPECT_FALSE(has_record(t.impostor, {500, t.impostor.id()}));
    // Deeds are copied to the impostor, not moved, so the owner's record keeps its full length.
    EXPECT_EQ(t.owner.history.size(), owner_records);
    EXPECT_TRUE(has_record(t.owner, {700, t.owner.id(), 5}));

    // The impostor lives on in its own record, the owner's former state is back, the stolen record is retired.
    EXPECT_TRUE(t.impostor.live());
    EXPECT_FALSE(t.impostor.flags.contains(9));
    EXPECT_EQ(t.impostor.toid(), -1);
    person& s = dns::person_at(snapshot_id);
    EXPECT_TRUE(s.live());
    EXPECT_EQ(s.toid(), -1);
    EXPECT_EQ(s.fakeid2(), -1);
    EXPECT_FALSE(t.owner.live());
    EXPECT_EQ(t.owner.toid(), snapshot_id);
    EXPECT_EQ(t.owner.fakeid(), -1);
    EXPECT_EQ(t.owner.fakeid2(), -1);
    EXPECT_FALSE(t.now.live());
    EXPECT_EQ(t.now.toid(), snapshot_id);
    EXPECT_EQ(s.getloyalty(t.impostor.id()), -80);
    EXPECT_EQ(t.impostor.blacknum(), 50);
}

TEST(Replacefake, TheImpostorsOwnOldFeelingsKeepTheirMirrorsTrue) {
    imposture m;
    m.take();
    // Left over on the impostor's retired record: its love for c, and c's love for it.
    person& c = m.w.add(4, 30);
    m.impostor.setlove(c.id(), 40);
    c.setlove(m.impostor.id(), 45);

    m.unmask();

    // relove is the mirror of love on the loved person's side. The impostor's love of 40 goes from
    // both ends, while c's 45 stays on both; dropping one end alone would leave the two maps at
    // odds.
    EXPECT_FALSE(m.impostor.love.contains(c.id()));
    EXPECT_FALSE(c.relove.contains(m.impostor.id()));
    EXPECT_EQ(c.love.get_or(m.impostor.id(), 0), 45);
    EXPECT_EQ(m.impostor.relove.get_or(c.id(), 0), 45);
}

TEST(Replacefake, AnImpostorBetrothedToTheRulerIsReportedToThePlayer) {
    imposture t;
    wed(t.owner, t.king, 12);
    t.take();

    t.unmask();

    EXPECT_EQ(dns::events.back(), (evententry{62, t.owner.id()}));
    // Both sides get the record, and its last number is the id of the stolen record.
    for (const person* who : {&t.impostor, &t.king}) {
        const std::optional<historyrecord> r = first_of_type(*who, 616);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->back(), t.owner.id());
    }
    EXPECT_EQ(t.impostor.par(), -1);
    EXPECT_EQ(t.king.par(), -1);
    EXPECT_EQ(t.owner.par(), -1);
}

TEST(Replacefake, ASpouseWhoDoesNotLoveTheImpostorMayLeave) {
    struct row {
        float draw;
        int record;
        bool divorced;
    };
    for (const row& r : {row{0.1f, 620, true}, row{0.9f, 621, false}}) {
        imposture t;
        person& q = t.w.add(4, 30);
        wed(t.owner, q);
        t.take();
        q.setlove(t.owner.id(), 40);
        // Twenty equal draws keep the outcome independent of which of them makes the decision.
        queued_random draws(std::deque<float>(20, r.draw));

        t.unmask();

        // Love given to the stolen record during the imposture was meant for the impostor, so the
        // 40 is found under the impostor's own id.
        EXPECT_EQ(q.getlove(t.impostor.id()), 40);
        EXPECT_EQ(count_records_of_type(q, r.record), 1);
        EXPECT_EQ(count_records_of_type(t.impostor, r.record), 1);
        EXPECT_EQ(q.par(), r.divorced ? -1 : t.impostor.id());
        EXPECT_EQ(t.impostor.par(), r.divorced ? -1 : q.id());
        EXPECT_EQ(has_gossip_any_life({47, t.impostor.id(), q.id(), t.owner.id()}), !r.divorced);
    }
}

TEST(Replacefake, TheImpostorsOwnChildStaysListed) {
    imposture t;
    t.take();
    person& own = t.w.add(3, 5);  // still naming the impostor's own record as its father
    own.fa(t.impostor.id());
    t.impostor.cds.add(own.id());
    t.unmask();
    EXPECT_TRUE(t.impostor.cds.contains(own.id()));
    EXPECT_EQ(own.fa(), t.impostor.id());
}

TEST(Replacefake, ChildrenOfTheImpostureBelongToTheImpostor) {
    imposture t;
    t.owner.namel(40);
    t.impostor.namel(41);
    person& earlier = t.w.child(t.owner, nullptr, 8, 3);  // born before the taking: stays with the owner
    earlier.namel(40);
    // Made before the taking (the builder does not know the snapshot's id), born to the record after it.
    person& named = t.w.add(3, 2);
    named.namel(40);
    person& other = t.w.add(4, 1);
    other.namel(77);
    t.take();
    const int snapshot_id = t.owner.fakeid2();
    for (person* c : {&named, &other}) {
        c->fa(t.owner.id());
        t.owner.cds.add(c->id());
    }

    t.unmask();

    // A child bearing the owner's namel of 40 changes to the impostor's 41; 77 matched neither and
    // stays.
    EXPECT_EQ(named.namel(), 41);
    EXPECT_EQ(other.namel(), 77);
    EXPECT_EQ(earlier.namel(), 40);
    for (const person* c : {&named, &other}) {
        EXPECT_EQ(c->fa(), t.impostor.id());
        EXPECT_TRUE(t.impostor.cds.contains(c->id()));
        EXPECT_TRUE(has_record(*c, {623, t.impostor.id(), c->id(), t.owner.id()}));
    }
    EXPECT_FALSE(t.impostor.cds.contains(earlier.id()));
    // The earlier child follows its true father to the snapshot, since the owner's record is
    // retired.
    EXPECT_EQ(earlier.fa(), snapshot_id);
}

// ---- recognition ----

struct recognition {
    recognition() {
        ready_for_new_persons(4);
        former.fa(father.id());
        former.mo(mother.id());
        father.cds.add(former.id());
        mother.cds.add(former.id());
        wed(former, partner);
    }
    world_builder w;
    person& king = w.ruler();
    person& father = w.add(3, 60);
    person& mother = w.add(4, 58);
    person& former = w.add(3, 30);  // p0
    person& partner = w.add(4, 29);
    person& persona = w.add(3, 30);  // p1
    person& finder = w.add(4, 40);   // p2
    // Argument order is finder, persona, former, the reverse of the declarations above.
    void recognise() { dns::findlostmemoryp(finder, persona, former); }
};

TEST(Findlostmemoryp, AHostilePersonaIsNeverMerged) {
    recognition r;
    // Loyalty of -30 toward the former person's father is what makes this persona hostile.
    r.persona.setloyalty(r.father.id(), -30, true, true);
    r.father.setloyalty(r.former.id(), 60, true, true);

    r.recognise();

    EXPECT_TRUE(r.persona.flags.contains(53));
    EXPECT_TRUE(r.persona.live());
    EXPECT_EQ(r.persona.toid(), -1);
    EXPECT_FALSE(r.persona.flags.contains(9));
    for (const person* who : {&r.persona, &r.finder, &r.former, &r.father, &r.mother, &r.partner})
        EXPECT_EQ(count_records_of_type(*who, 585), 1);
    EXPECT_TRUE(has_gossip_any_life({66, r.former.id()}));
    EXPECT_TRUE(has_gossip_any_life({67, r.former.id()}));
    // Even unmerged, the persona inherits what the father felt for the former record.
    EXPECT_EQ(r.father.getloyalty(r.persona.id()), 60);
}

TEST(Findlostmemoryp, APersonWhoLeftWithRelationsKeptIsTakenBackUnmerged) {
    recognition r;
    // Flag 51 is the mark that dns::leaveperson0 puts on a record that left with its relations.
    r.persona.flags.add(51);
    r.mother.setloyalty(r.former.id(), 50, true, true);
    r.partner.setlove(r.former.id(), 88);

    r.recognise();

    EXPECT_TRUE(r.persona.flags.contains(52));
    EXPECT_TRUE(r.persona.live());
    EXPECT_EQ(r.persona.toid(), -1);
    const std::vector<int> found{599, r.finder.id(), r.persona.id()};
    for (const person* who : {&r.persona, &r.finder, &r.former, &r.father, &r.mother, &r.partner})
        EXPECT_TRUE(has_record(*who, found));
    EXPECT_EQ(r.mother.getloyalty(r.persona.id()), 50);
    EXPECT_EQ(r.partner.getlove(r.persona.id()), 88);
}

TEST(Findlostmemoryp, OtherwiseTheFormerRecordTakesThePersonasPlace) {
    struct row {
        float draw;
        int record;
        bool loses_memory;
    };
    // One draw chooses the record: 0.5 gives 582, 0.85 gives 583 and 0.95 gives 584, and only the
    // last sets lostmemoryid.
    for (const row& c : {row{0.5f, 582, false}, row{0.85f, 583, false}, row{0.95f, 584, true}}) {
        recognition r;
        r.persona.tags.add(20);
        r.persona.age(33);
        queued_random draws({c.draw});

        r.recognise();

        EXPECT_EQ(count_records_of_type(r.persona, c.record), 1) << c.draw;
        EXPECT_EQ(count_records_of_type(r.father, c.record), 1) << c.draw;
        EXPECT_EQ(count_records_of_type(r.finder, c.record), 0) << c.draw;
        EXPECT_FALSE(r.persona.live());
        EXPECT_EQ(r.persona.toid(), r.former.id());
        // The former record survives but takes over the persona's age, 33 in place of 30.
        EXPECT_EQ(r.former.age(), 33);
        EXPECT_EQ(r.persona.lostmemoryid() != -1, c.loses_memory) << c.draw;
        EXPECT_TRUE(has_gossip_any_life({67, r.former.id()}));
    }
}

}  // namespace

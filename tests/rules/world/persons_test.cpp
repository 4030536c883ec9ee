/*
 * Checks how person records come into being and how they are judged: the choice of an id, the
 * generated values, recruiting for a post, finding a helper and the wealth of a family. The layers
 * build on each other, since recruiting and helper search fall back on creating a person, and
 * creating one takes its id from newpersonid. Randomness enters through the platform's installed
 * source, so tests either seed it and check ranges over many persons, or pin it and check exact
 * values. Registry, faces and the list of the living are global, and each test starts them afresh
 * with a world_builder.
 */
#include "rules/world/persons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/person_json.h"

namespace {

// A random source pinned to the end of every range: float draws come from a queue and then `rest`, int and
// float ranges answer their lowest (or, with high, their highest) value. It shows what a generator does when
// every chance comes out the same way.
class pinned_random {
public:
    // Ownership of the filled source passes to the platform and no pointer is kept here, so a
    // script cannot be changed once it is running.
    pinned_random(std::deque<float> values, float rest, bool high) {
        auto source = std::make_unique<source_t>();
        source->values = std::move(values);
        source->rest = rest;
        source->high = high;
        platform::install_random(std::move(source));
    }
    // Takes the source out again when the enclosing block ends. A test that needs two settings
    // puts each in its own block so that they do not overlap.
    ~pinned_random() { platform::install_random(nullptr); }
    // A copy would uninstall the source in its destructor while the first object still counts on
    // it.
    pinned_random(const pinned_random&) = delete;
    pinned_random& operator=(const pinned_random&) = delete;

private:
    struct source_t final : platform::random_source {
        std::deque<float> values;
        float rest = 0.0f;
        bool high = false;
        float value() override {
            // A script needs to reach only as far as the last draw that matters; from then on each
            // chance comes out as `rest` says.
            if (values.empty()) return rest;
            const float v = values.front();
            values.pop_front();
            return v;
        }
        // The second bound is excluded in both directions: range(1, 5) answers 1 or 4, and
        // range(5, 1) answers 2 or 5. Equal bounds give that value.
        int range(int a, int b) override {
            if (a == b) return a;
            if (a < b) return high ? b - 1 : a;
            return high ? a : b + 1;
        }
        // Both ends can be answered here, unlike in the int range, and the order of the bounds
        // does not matter.
        float range_float(float a, float b) override { return high ? std::max(a, b) : std::min(a, b); }
    };
};

// A world with the name lists loaded, as every generated person needs them.
struct creation_world {
    creation_world() { load_text_tables(); }
    world_builder w;
};

// ---- the new-id rule ----

struct id_case {
    std::vector<int> ids;
    // Element k becomes the nextlife of the person ids[k], so this list must not be longer than
    // ids.
    std::vector<int> reserved;
    int expected;
};

class NewPersonId : public ::testing::TestWithParam<id_case> {};

// The search starts at the registry size plus one and climbs past taken and reserved ids. With 18
// persons it starts at 19; if 19 is reserved and 20 taken, 21 is the answer. The gap at 5 lies
// below the start and is never filled, and a reservation below the start, as 2 among three
// persons, changes nothing.
TEST_P(NewPersonId, StartsAfterTheRegistrySizeAndSkipsTakenAndReservedIds) {
    const id_case c = GetParam();
    // Not used by name, but the case without ids expects 1 and so needs the empty registry.
    world_builder w;
    for (int id : c.ids) {
        auto p = std::make_unique<person>();
        p->id(id);
        dns::persons.set(id, std::move(p));
    }
    for (size_t k = 0; k < c.reserved.size(); ++k) dns::persons.at(c.ids[k])->nextlife(c.reserved[k]);
    EXPECT_EQ(dns::newpersonid(), c.expected);
}

std::vector<int> one_to_twenty_without_5_and_19() {
    std::vector<int> ids;
    for (int i = 1; i <= 20; ++i)
        if (i != 5 && i != 19) ids.push_back(i);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Creatperson, NewPersonId,
                         ::testing::Values(id_case{one_to_twenty_without_5_and_19(), {19}, 21},
                                           id_case{one_to_twenty_without_5_and_19(), {}, 19},
                                           id_case{{1, 2, 3}, {5, 4}, 6}, id_case{{1, 2, 3}, {2}, 4},
                                           id_case{{}, {}, 1}));

// A reserved id must be known however it got into a record, or a new person would take the number
// promised to somebody's next life. Three persons make 4 the first candidate, so the answer moves
// between 4 and 5 as the reservation of 4 comes and goes.
TEST(Creatperson, TheKeptIdsFollowEveryWayANextLifeChanges) {
    world_builder w;
    for (int i = 0; i < 3; ++i) w.add();
    EXPECT_EQ(dns::newpersonid(), 4);
    dns::person_at(2).nextlife(4);  // the setter
    EXPECT_EQ(dns::newpersonid(), 5);
    // -1 means no next life, and it has to give the id back at once.
    dns::person_at(2).nextlife(-1);
    EXPECT_EQ(dns::newpersonid(), 4);
    person saved;  // a record read back from a save
    saved.id(3);
    // Written into the slot array, past the setter, and on a record outside the registry. The
    // reservation can therefore be noticed only when the record read back is put in below.
    saved.ni[person::slot::nextlife] = 4;
    saved.save();
    dns::persons.set(3, read_personjson(write_personjson(saved)));
    EXPECT_EQ(dns::newpersonid(), 5);
    person& copy = dns::person_at(1);  // a record copied over another
    dns::person_at(3).copyto(copy, false);
    // Two records now hold the same reservation, and giving up one must not free the id. A plain
    // set of ids that forgets 4 at the first release would fail here.
    dns::person_at(3).nextlife(-1);
    EXPECT_EQ(dns::newpersonid(), 5) << "the copy still keeps the id";
    // The reservations have to go with the world; a leftover one could push ids up in the next.
    world_builder::reset();
    EXPECT_EQ(dns::newpersonid(), 1);
}

TEST(Creatperson, TheNewPersonTakesTheIdKeptFreeByTheRule) {
    creation_world world;
    for (int i = 0; i < 20; ++i) world.w.add();
    dns::persons.erase(5);
    dns::persons.erase(19);
    dns::persons.at(3)->nextlife(19);
    // Emptied so that the last check proves creatperson adds nobody by itself. Callers that need
    // the person listed at once do it on their own, as creatpersonjob does.
    dns::liveperson.clear();
    platform::seed_random(1);
    const int id = dns::creatperson(3, 0, 30);
    EXPECT_EQ(id, 21);
    EXPECT_EQ(dns::person_at(21).id(), 21);
    EXPECT_TRUE(dns::liveperson.empty());  // listed by the next index rebuild
}

// ---- the generated record ----

TEST(Creatperson, ARandomPersonIsWithinEveryRange) {
    creation_world world;
    platform::seed_random(21);
    bool seen3 = false, seen4 = false;
    for (int n = 0; n < 400; ++n) {
        // -1 leaves sex and age to chance; the 0 between them is the nation.
        const int id = dns::creatperson(-1, 0, -1);
        const person& p = dns::person_at(id);
        seen3 |= p.sex() == 3;
        seen4 |= p.sex() == 4;
        EXPECT_TRUE(p.oc());
        EXPECT_TRUE(p.live());
        EXPECT_EQ(p.pos(), 0);
        EXPECT_TRUE(p.birthm() >= 1 && p.birthm() <= 12);
        EXPECT_TRUE(p.birthd() >= 1 && p.birthd() <= 28);
        EXPECT_TRUE(p.prov() >= 0 && p.prov() <= 9);
        EXPECT_TRUE(p.blacknum() >= 0 && p.blacknum() <= 99);
        // The last three family names are kept for foreigners: the third from the end for nation
        // 8, the second for 9 and the last for 11.
        EXPECT_TRUE(p.namel() >= 0 && p.namel() < static_cast<int>(dns::namel.size()) - 3);
        EXPECT_LT(p.namef(), static_cast<int>((p.sex() == 3 ? dns::namef3 : dns::namef4).size()));
        EXPECT_TRUE(p.cha() >= 0 && p.cha() <= 3);
        EXPECT_TRUE(p.age() >= 10 && p.age() <= 39);
        EXPECT_LE(p.tags.size(), 3u);
        // Tags may shift the two growth values after they are drawn, as tag 7 adds 30, so the
        // plain range of 80 to 120 holds for untagged persons.
        if (p.tags.empty()) {
            EXPECT_TRUE(p.ni[person::slot::skills0] >= 80 && p.ni[person::slot::skills0] <= 120);
            EXPECT_TRUE(p.ni[person::slot::skills1] >= 80 && p.ni[person::slot::skills1] <= 120);
        }
        EXPECT_GE(p.skill0(), 0.0f);
        EXPECT_GE(p.skill1(), 0.0f);
        const facerecord& face = dns::personsface.at(id);
        EXPECT_EQ(face[0], id);
        EXPECT_EQ(face[1], p.sex());
        EXPECT_TRUE(dns::saveface.contains(id));
    }
    // Guards the loop itself: if one sex never came up, half of the name check would have tested
    // nothing.
    EXPECT_TRUE(seen3 && seen4);
}

TEST(Creatperson, WhenEveryTagDrawSucceedsTheExclusionsAndTheLimitOfThreeHold) {
    creation_world world;
    // With 0 each chance succeeds, and the ranges give their lowest value, which is where the 80
    // below comes from.
    pinned_random all_succeed({}, 0.0f, false);
    const person& p = dns::person_at(dns::creatperson(3, 0, 30));
    // 2 is skipped for 1, 4 for 3, and drawing stops at the third tag.
    EXPECT_EQ(p.tags.items(), (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(p.cha(), 3);
    EXPECT_EQ(p.ni[person::slot::skills0], 80 + 30);  // tag 7
    // Tag 3 made the face handsome.
    const facerecord& face = dns::personsface.at(p.id());
    EXPECT_NE(std::find(dns::beautyeye3.begin(), dns::beautyeye3.end(), face[5]), dns::beautyeye3.end());
}

TEST(Creatperson, ACharacterTraitLeavesRoomForTwoDrawnTags) {
    creation_world world;
    // blacknum, its rare high draw and its value, the skin, then the character's 0.05 fails and tag 6 comes.
    pinned_random draws({0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f}, 0.0f, false);
    const person& p = dns::person_at(dns::creatperson(3, 0, 30));
    EXPECT_EQ(p.cha(), 0);
    EXPECT_EQ(p.tags.items(), (std::vector<int>{6, 1, 3}));
}

TEST(Creatperson, TalentTagsNeverJoinTheirOpposites) {
    creation_world world;
    // Before the tags: blacknum, the rare high draw, its value, the skin, the character. Then tags 0 to 6 fail.
    pinned_random draws({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.99f, 0.99f, 0.99f, 0.99f, 0.99f, 0.99f, 0.99f}, 0.0f,
                        false);
    const person& p = dns::person_at(dns::creatperson(3, 0, 30));
    // 8 is skipped for 7, 9 and 10 for 7, 12 for 11.
    EXPECT_EQ(p.tags.items(), (std::vector<int>{7, 11, 13}));
}

TEST(Creatperson, ANewbornsSkillsStartFromItsGrowthLessFourThirds) {
    // The slots hold a hundred times the value. At growth 120 a newborn gets (1.2 - 1.333) x 20 +
    // 9 = 6.33, stored as 633.
    creation_world world;
    {
        // 0.99 lets the chances fail, so no tag disturbs the growth, while the ranges give their
        // highest values.
        pinned_random highest({}, 0.99f, true);
        const person& p = dns::person_at(dns::creatperson(3, 0, 0));
        EXPECT_EQ(p.ni[person::slot::skills0], 120);
        // (1.2 - 4/3) x 20 + 9
        EXPECT_EQ(p.ni[person::slot::skill0], 633);
        EXPECT_EQ(p.ni[person::slot::skill1], 633);
    }
    {
        // Growth 80 gives (0.8 - 1.333) x 20 = -10.67. Even the full 9 on top would leave it
        // negative, so the lower bound is surely what makes it 0.
        pinned_random lowest({}, 0.99f, false);
        const person& p = dns::person_at(dns::creatperson(3, 0, 0));
        EXPECT_EQ(p.ni[person::slot::skill0], 0);  // below 0 becomes 0
        EXPECT_EQ(p.ni[person::slot::skill1], 0);
    }
    {
        pinned_random highest({}, 0.99f, true);
        const person& p = dns::person_at(dns::creatperson(3, 0, 50));
        EXPECT_EQ(p.age(), 50);
        // The growth of 120 is the same, but at 50 the term added to it is 2 in place of minus
        // 4/3, which gives 73.
        EXPECT_EQ(p.ni[person::slot::skill0], (120 + 200) * 20 + 900);  // (1.2 + 2) x 20 + 9
    }
}

TEST(Creatperson, Nation11LosesADrawnPlainnessAndIsMadeBeautiful) {
    creation_world world;
    // blacknum, no rare draw, character 0 kept without tag 6, tags 0 to 3 fail, 4 drawn, then every draw succeeds.
    pinned_random draws({0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}, 0.0f, false);
    const person& p = dns::person_at(dns::creatperson(3, 11, 30));
    // The removal comes after the drawing: 4, 7 and 11 filled the three places, which is why 13 is
    // missing although its draw would have succeeded.
    EXPECT_EQ(p.tags.items(), (std::vector<int>{7, 11}));  // 4 was drawn (it kept 3 out) and removed
    EXPECT_EQ(p.pjob(), 110);
    EXPECT_EQ(p.namel(), static_cast<int>(dns::namel.size()) - 1);
    const facerecord& face = dns::personsface.at(p.id());
    // Nation 11 also has fixed face values, so slot 3 is not left to the pinned draws.
    EXPECT_EQ(face[3], 1);
    EXPECT_NE(std::find(dns::beautyeye3.begin(), dns::beautyeye3.end(), face[5]), dns::beautyeye3.end());
    EXPECT_EQ(face[6], dns::beautymou3[0]);  // the plain mouth of the zero face is replaced
}

TEST(Creatperson, ForeignersTakeTheirKingdomsFamilyName) {
    creation_world world;
    platform::seed_random(4);
    const int size = static_cast<int>(dns::namel.size());
    EXPECT_EQ(dns::person_at(dns::creatperson(3, 8, -1)).namel(), size - 3);
    EXPECT_EQ(dns::person_at(dns::creatperson(4, 9, -1)).namel(), size - 2);
    const person& p = dns::person_at(dns::creatperson(4, 9, -1));
    EXPECT_EQ(dns::personsface.at(p.id())[13], dns::foriface1[3]);
}

TEST(Creatranperson, APersonOfEitherSexAtThePlace) {
    creation_world world;
    platform::seed_random(14);
    bool seen3 = false, seen4 = false;
    for (int n = 0; n < 60; ++n) {
        // The place is the one argument. Sex is left to chance, so the loop has to run long enough
        // to meet both.
        const person& p = dns::person_at(dns::creatranperson(7));
        EXPECT_EQ(p.pos(), 7);
        seen3 |= p.sex() == 3;
        seen4 |= p.sex() == 4;
    }
    EXPECT_TRUE(seen3 && seen4);
}

// ---- recruiting for a post ----

TEST(Creatpersonjob, AnAttendantIsNeverOfSexcode4) {
    creation_world world;
    world.w.ruler();
    // Persons who left but do not fit post 9.
    person& woman = world.w.add(4, 30);
    person& plain = world.w.add(3, 30);
    plain.tags.add(4);
    person& young = world.w.add(3, 24);
    person& kept = world.w.add(3, 30);
    kept.flags.add(63);
    for (person* p : {&woman, &plain, &young, &kept}) p->leave(true);

    platform::seed_random(31);
    for (int n = 0; n < 40; ++n) {
        const int id = dns::creatpersonjob(9, 0);
        const person& p = dns::person_at(id);
        // The result must be a fresh person: not marked as left, and without a link to an older
        // record.
        EXPECT_FALSE(p.leave());
        EXPECT_EQ(p.oid(), -1);
        EXPECT_EQ(p.sex(), 3);
        EXPECT_TRUE(p.age() >= 25 && p.age() <= 49);
        EXPECT_EQ(p.job(), 9);
        EXPECT_TRUE(p.pre() >= 60.0f && p.pre() <= 89.0f);
        EXPECT_FALSE(p.tags.contains(4));
        EXPECT_TRUE(has_record(p, {199, p.prov(), 0, 9}));
        // Entered among the living at once, unlike after a bare creatperson.
        EXPECT_EQ(dns::liveperson.back(), id);
        const facerecord& face = dns::personsface.at(id);
        EXPECT_NE(std::find(dns::beautyeye3.begin(), dns::beautyeye3.end(), face[5]), dns::beautyeye3.end());
    }
    // Nobody was continued under a new record, since the forward link is still unset in all four.
    for (const person* p : {&woman, &plain, &young, &kept}) EXPECT_EQ(p->nid(), -1);
}

TEST(Creatpersonjob, AServantOfAMasterMayBeEitherSexFromEighteenToThirtyNine) {
    creation_world world;
    world.w.ruler();
    platform::seed_random(32);
    bool seen3 = false, seen4 = false;
    for (int n = 0; n < 100; ++n) {
        const person& p = dns::person_at(dns::creatpersonjob(0, 3));
        seen3 |= p.sex() == 3;
        seen4 |= p.sex() == 4;
        EXPECT_TRUE(p.age() >= 18 && p.age() <= 39);
        // The second argument is the place, the first the post.
        EXPECT_EQ(p.pos(), 3);
        EXPECT_TRUE(has_record(p, {4, p.prov()}));
    }
    EXPECT_TRUE(seen3 && seen4);
}

TEST(Creatpersonjob, APersonWhoLeftComesBackUnderANewRecord) {
    creation_world world;
    world.w.ruler();
    person& left = world.w.add(3, 28);
    left.leave(true);
    left.tags.add(11);
    // Tag 19 is the one that must not survive the return, while 11 does.
    left.tags.add(19);
    // Odd values inside the ordinary range, so that a match means they were copied and not drawn
    // again.
    left.ni[person::slot::skills0] = 117;
    left.ni[person::slot::skills1] = 93;
    facerecord face(46, 0);
    // A repeating pattern makes a shifted or partly copied face show up in the comparison below.
    for (int e = 0; e < 46; ++e) face[e] = e % 5;
    face[0] = left.id();
    face[1] = 3;
    dns::personsface.set(left.id(), face);

    platform::seed_random(33);
    const int id = dns::creatpersonjob(12, 4);
    ASSERT_NE(id, left.id());
    const person& p = dns::person_at(id);
    // The two records point at each other: nid leads forward from the old one and oid back from
    // the new. The old record stays in the registry, and its set nid is what bars a second return.
    EXPECT_EQ(left.nid(), id);
    EXPECT_EQ(p.oid(), left.id());
    EXPECT_EQ(p.age(), 28);
    EXPECT_EQ(p.ni[person::slot::skills0], 117);
    EXPECT_EQ(p.ni[person::slot::skills1], 93);
    EXPECT_EQ(p.tags.items(), std::vector<int>{11});
    const facerecord& now = dns::personsface.at(id);
    EXPECT_EQ(now[0], id);
    // Slot 0 carries the person's own id and has to differ; from slot 1 on the face is the same.
    EXPECT_TRUE(std::equal(now.begin() + 1, now.end(), face.begin() + 1));
    EXPECT_TRUE(has_record(p, {505, id}));
    EXPECT_EQ(p.job(), 12);
    EXPECT_EQ(p.pos(), 4);
    EXPECT_EQ(dns::liveperson.back(), id);

    // Continued once, the old record is not brought back again.
    const int next = dns::creatpersonjob(12, 4);
    EXPECT_EQ(dns::person_at(next).oid(), -1);
}

TEST(Creatpersonjob, AGuardBroughtBackMeetsTheRuler) {
    creation_world world;
    world.w.ruler();
    person& left = world.w.add(3, 30);
    left.leave(true);
    platform::seed_random(34);
    const person& p = dns::person_at(dns::creatpersonjob(10, 0));
    EXPECT_EQ(p.oid(), left.id());
    EXPECT_TRUE(has_record(p, {504}));
    EXPECT_TRUE(p.flags.contains(0));
    // Compared with the old record, which keeps its value, so the 10 points are the gain from
    // coming back for post 10.
    EXPECT_EQ(p.ni[person::slot::skills1], left.ni[person::slot::skills1] + 10);
}

// ---- the helper of a returning person ----

TEST(Getben, OneFriendlyPersonIsNotEnoughTwoAreChosenFrom) {
    // The candidates come from the list of the place, not from the persons' own place fields: of
    // those listed here just the returning person has been put at 6. He himself, the hostile one,
    // the child of 11 and the one who left drop out, so friend1 alone remains.
    creation_world world;
    person& back = world.w.add(3, 30);
    back.pos(6);
    person& friend1 = world.w.add(3, 40);
    person& hostile = world.w.add(3, 40);
    hostile.loyalty.set(back.id(), -5);
    person& child = world.w.add(3, 11);
    person& gone = world.w.add(3, 40);
    gone.leave(true);
    person& friend2 = world.w.add(4, 40);  // listed later
    auto list = std::make_shared<std::vector<int>>(
        std::vector<int>{back.id(), friend1.id(), hostile.id(), child.id(), gone.id()});
    dns::posperson.set(6, list);

    platform::seed_random(41);
    const int helper = dns::getben(back.id());
    // friend2 was the last person created, so a larger id means that the helper is new.
    EXPECT_GT(helper, friend2.id());
    EXPECT_EQ(dns::person_at(helper).pos(), 6);

    // The table shares this vector, so the addition is visible to the next call without setting
    // the list again.
    list->push_back(friend2.id());
    bool chose1 = false, chose2 = false;
    for (int n = 0; n < 40; ++n) {
        const int chosen = dns::getben(back.id());
        chose1 |= chosen == friend1.id();
        chose2 |= chosen == friend2.id();
        // The helper made above must not turn up, so creating him did not put him on the list of
        // the place.
        EXPECT_TRUE(chosen == friend1.id() || chosen == friend2.id());
    }
    EXPECT_TRUE(chose1 && chose2);
}

TEST(Getben, APlaceWithoutAListMakesANewPersonThere) {
    creation_world world;
    person& back = world.w.add(3, 30);
    back.pos(9);
    platform::seed_random(42);
    // A place missing from the table counts as one without candidates and is no error.
    const int helper = dns::getben(back.id());
    EXPECT_NE(helper, back.id());
    EXPECT_EQ(dns::person_at(helper).pos(), 9);
}

// ---- wealth ----

TEST(Reprich, DisgracedOfRankOrNeither) {
    // 1 stands for a post or a rank, -1 for disgrace and 0 for neither.
    world_builder w;
    person& plain = w.add();
    person& ranked = w.official(12, 3);
    person& consort = w.add(4);
    w.hold_rank(consort, 5);
    person& disgraced = w.official(12, 3);
    // Put on somebody who also holds a post, to show that a negative rank outweighs it.
    disgraced.ni[person::slot::pjob] = -2;
    EXPECT_EQ(dns::reprich(plain.id()), 0);
    EXPECT_EQ(dns::reprich(ranked.id()), 1);
    EXPECT_EQ(dns::reprich(consort.id()), 1);
    EXPECT_EQ(dns::reprich(disgraced.id()), -1);
    // An id that is not in the registry counts as neither, without an exception.
    EXPECT_EQ(dns::reprich(99), 0);
}

// The lines are taken in order: the person's own state, then the partner, then the relatives. A
// disgrace found early ends the search, so moving a line changes the answers even if each check
// stays as it is.
TEST(Checkrich, TheFirstApplicableLineDecides) {
    world_builder w;
    auto ranked = [&w]() -> person& { return w.official(12, 3); };

    // Own disgrace outweighs parents of rank.
    person& f1 = ranked();
    person& fallen = w.child(f1);
    fallen.ni[person::slot::pjob] = -1;
    EXPECT_FALSE(dns::checkrich(fallen.id()));
    EXPECT_TRUE(dns::checkrich(w.child(f1).id()));  // a sibling is of a ranked father

    // A betrothed partner's family is not looked at; a married partner's is.
    person& gf = ranked();
    person& in_law = w.child(gf, nullptr, 30, 4);
    person& groom = w.add(3, 30);
    groom.par(in_law.id());
    // A waitm above 0 marks a betrothal. With 6 the in-law's ranked father does not count, and
    // with 0 the same partner link is a marriage and he does.
    groom.waitm(6);
    EXPECT_FALSE(dns::checkrich(groom.id()));
    groom.waitm(0);
    EXPECT_TRUE(dns::checkrich(groom.id()));
    // A disgraced married partner decides at once.
    in_law.ni[person::slot::pjob] = -3;
    EXPECT_FALSE(dns::checkrich(groom.id()));

    // Grandparents and grandchildren count.
    person& elder = ranked();
    person& mid = w.child(elder, nullptr, 40);
    // The man between has neither post nor rank, so the answer must come from two generations up.
    EXPECT_TRUE(dns::checkrich(w.child(mid).id()));
    person& old = w.add(3, 70);
    person& son = w.child(old, nullptr, 40);
    person& grandchild = w.child(son, nullptr, 20);
    // Establishes that the old man's family has nothing yet; the change after the next line is
    // then owed to the grandchild's rank alone.
    EXPECT_FALSE(dns::checkrich(old.id()));
    w.hold_rank(grandchild, 17);
    EXPECT_TRUE(dns::checkrich(old.id()));

    EXPECT_FALSE(dns::checkrich(404));
}

}  // namespace

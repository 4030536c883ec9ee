// Rows 27 to 29 of the month: a past life met again, the ruler's children asking for mentors and companions,
// pupils and teaching, companions, fellow pupils and finding a mentor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/piece_fixture.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_context;

// Looks for a record equal in every field anywhere in the list for that application type, so
// neither its position nor the other applications matter. filed(3, {8, id, -1}), for example,
// searches dns::apply[3] and needs the -1 to match too.
bool filed(int type, const applyrecord& content) {
    const auto& list = dns::apply[static_cast<size_t>(type)];
    return std::find(list.begin(), list.end(), content) != list.end();
}

class Mentors : public piece_test {
protected:
    // A dead past life of p.
    person& past_life_of(person& p) {
        // Code 4 makes a woman, here aged 60. She is created alive and then marked dead, and only
        // p receives the link, so the past life herself holds no reference to her later life.
        person& l = w.add(4, 60);
        l.live(false);
        p.pastlife(l.id());
        return l;
    }
};

TEST_F(Mentors, APastLifesAdmirerMeetsThePersonOnlyFromLoveSeventyAndOnlyOnce) {
    // 70 and 69 sit on either side of the love threshold. Both rounds share one world, so each
    // creates its own four people and checks only those; whoever the first round added is still
    // there in the second.
    for (int value : {70, 69}) {
        SCOPED_TRACE(value);
        person& p = w.add(3, 20);
        p.pos(2);
        person& l = past_life_of(p);
        person& admirer = w.add(4, 40);
        admirer.pos(20);  // across the border counts as the same place
        admirer.setlove(l.id(), value);
        person& servant = w.add(3, 40);
        servant.pos(2);
        // The servant is the fallback. Loyalty of 80 toward the past life qualifies him in both
        // rounds, yet he may be reached only when the admirer's love is 69 and the first walk ends
        // without a match.
        servant.setloyalty(l.id(), 80, true, true);
        // The stage's draw, then the admirer's (only at 70), then the servant's when the first walk found nobody.
        steady_random draws({0.0, 0.0}, 0.9f);
        person_month::past_life(p, m);
        // The type comes first, then title and id of the admirer, title and id of the person, and
        // the past life's id last. The same six fields are expected on both records.
        const std::vector<int> met{684, admirer.rejobint(false), admirer.id(), p.rejobint(false), p.id(), l.id()};
        EXPECT_EQ(has_record(admirer, met), value == 70);
        EXPECT_EQ(has_record(p, met), value == 70);
        EXPECT_EQ(admirer.getloyalty(p.id()) > 0, value == 70);
        EXPECT_EQ(has_record_of_type(servant, 685), value == 69);
    }
}

TEST_F(Mentors, ThePastLifesOwnLoveNamesThePastLifeOnlyOnThePersonsRecord) {
    person& p = w.add(3, 20);
    person& l = past_life_of(p);
    person& o = w.add(4, 22);
    // Here the feeling runs the other way: the dead woman loved someone who is still alive, and
    // that love of 75 leads to the meeting.
    l.setlove(o.id(), 75);
    steady_random draws({0.0, 0.0}, 0.9f);
    person_month::past_life(p, m);
    EXPECT_TRUE(has_record(o, {747, p.rejobint(false), p.id(), o.rejobint(false), o.id()}));
    // Each side's record names the other one first. The person's copy has a sixth field, the past
    // life's id, while the other's copy stops after five, so the two cannot be built once and
    // shared.
    EXPECT_TRUE(has_record(p, {747, o.rejobint(false), o.id(), p.rejobint(false), p.id(), l.id()}));
    EXPECT_GT(p.getloyalty(o.id()), 0);
}

TEST_F(Mentors, TheRulersChildAsksForACompanionByLoveAgainstLoyalty) {
    struct row {
        int love;
        bool by_love;
    };
    // The loyalty candidate stands at 70 in both rows. Love of 50 still wins over it, while love
    // of 49 no longer counts and the trusted one is named, so love is tested against its own
    // threshold and not against the loyalty figure.
    for (const row r : {row{50, true}, row{49, false}}) {
        SCOPED_TRACE(r.love);
        person& prince = w.child(king, nullptr, 10);
        person& loved = w.add(3, 11);
        person& trusted = w.add(3, 9);
        prince.setlove(loved.id(), r.love);
        prince.setloyalty(trusted.id(), 70, true, true);
        scripted_random draws({0.5, 0.0});  // no mentor asked for; the companion is
        person_month::mentor_requests_and_pupils(prince, m);
        EXPECT_TRUE(filed(3, {8, prince.id(), r.by_love ? loved.id() : trusted.id()}));
    }
    person& lonely = w.child(king, nullptr, 10);
    scripted_random draws({0.5, 0.0});
    person_month::mentor_requests_and_pupils(lonely, m);
    // With nobody loved or trusted, the request is still filed, with -1 in the place of the
    // companion's id.
    EXPECT_TRUE(filed(3, {8, lonely.id(), -1}));
}

TEST_F(Mentors, TheRulersChildIsProposedTheBestOlderOfficial) {
    person& prince = w.child(king, nullptr, 12);
    prince.skills0(5.0f);
    // The lean decides which skill the candidates are measured by: 9 against 5 selects the second,
    // so the officials below differ in skill1.
    prince.skills1(9.0f);  // leans to the second skill
    person& younger = w.official(20, 3, 3, 11);
    person& same_age = w.official(21, 3, 3, 12);
    person& older = w.official(22, 3, 3, 40);
    person& best = w.official(23, 3, 3, 50);
    // The two who are not older than the twelve-year-old prince get the highest skill, 90. A
    // choice by skill alone would pick one of them; with the age rule only 30 and 60 compete, and
    // 60 wins.
    for (person* o : {&younger, &same_age}) o->skill1(90.0f);
    older.skill1(30.0f);
    best.skill1(60.0f);
    for (person* o : {&younger, &same_age, &older, &best}) dns::allofficer.add(o->id());
    scripted_random draws({0.0, 0.9, 0.9});  // asks; not by prestige; no companion asked for
    person_month::mentor_requests_and_pupils(prince, m);
    // The exact size shows that the failed companion draw left no type 8 application beside the
    // mentor's.
    EXPECT_EQ(dns::apply[3].size(), 1u);
    EXPECT_TRUE(filed(3, {9, prince.id(), best.id()}));
}

TEST_F(Mentors, AYoungPupilAwayTakesNoPartWhileAGrownOneThereStillCounts) {
    person& teacher = w.add(3, 50);
    teacher.skill0(50.0f);
    person& young = w.add(3, 15);
    person& grown = w.add(3, 25);
    young.pos(3);
    grown.pos(3);
    young.skill0(80.0f);
    grown.skill0(20.0f);
    for (person* x : {&young, &grown}) {
        // Teaching needs the bond from both ends: the teacher's apps list holds the pupil and the
        // pupil's ma holds the teacher. The teacher's loyalty toward each pupil is kept equal, so
        // only age and skill tell the two apart.
        teacher.apps.add(x->id());
        x->ma(teacher.id());
        teacher.setloyalty(x->id(), 10, true, true);
    }
    steady_random draws({0.0, 0.0}, 0.9f);
    person_month::mentor_requests_and_pupils(teacher, m);
    // The grown pupil rises by 5, from 20 to 25, although he is in province 3 and the teacher is
    // not.
    EXPECT_FLOAT_EQ(grown.skill0(), 25.0f);
    EXPECT_TRUE(has_gossip({147, grown.id(), teacher.id()}));
    EXPECT_TRUE(has_record(grown, {693, teacher.rejobint(false), teacher.id(), grown.id()}));
    EXPECT_FALSE(has_record_of_type(young, 693));
}

TEST_F(Mentors, TheCompanionOfTheMonthDependsOnWhoIsAliveAndHere) {
    struct row {
        const char* name;
        bool fr0_alive;
        int fr0_pos;
        // A negative value means that no choice is scripted, because only one companion can be
        // taken. The away row still supplies 0.9, which would keep the first companion if it were
        // consulted.
        double pick;  // the 0.5 draw, when both live
        bool expect_fr1;
    };
    const row rows[] = {
        {"both here, the draw keeps the first", true, 0, 0.9, false},
        {"both here, the draw picks the second", true, 0, 0.1, true},
        {"the first away, whatever the draw", true, 4, 0.9, true},
        {"the first dead and away", false, 4, -1, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        person& prince = w.child(king, nullptr, 12);
        person& fr0 = w.add(3, 12);
        person& fr1 = w.add(3, 13);
        fr0.pos(r.fr0_pos);
        fr0.live(r.fr0_alive);
        prince.fr0(fr0.id());
        prince.fr1(fr1.id());
        steady_random draws({0.0}, 0.9f);
        // The stage draw must come first in the queue; the choice between the two companions is
        // added behind it only for rows that supply one.
        if (r.pick >= 0) draws.push(r.pick);
        person_month::companions_and_mentors(prince, m);
        const person& c = r.expect_fr1 ? fr1 : fr0;
        const person& other = r.expect_fr1 ? fr0 : fr1;
        // The fourth field is 61 whichever companion is chosen, so the record does not tell the
        // first from the second.
        EXPECT_TRUE(has_record(c, {686, prince.rejobint(false), prince.id(), 61, c.id()}));
        EXPECT_FALSE(has_record_of_type(other, 686));
        EXPECT_GT(prince.getloyalty(c.id()), 0);
    }
}

TEST_F(Mentors, OnlyAPupilWithABadNameQuarrelsWithAFellow) {
    for (int blacknum : {0, 1, 2}) {
        SCOPED_TRACE(blacknum);
        person& mentor = w.add(3, 50);
        person& p = w.add(3, 15);
        person& fellow = w.add(4, 14);
        // The fellow is reached through the shared mentor, which is why both pupils need the link
        // in both directions.
        for (person* x : {&p, &fellow}) {
            mentor.apps.add(x->id());
            x->ma(mentor.id());
        }
        p.blacknum(blacknum);
        steady_random draws({0.0, 0, 0.0}, 0.9f);  // the stage, the fellow picked, the rivalry draw
        person_month::companions_and_mentors(p, m);
        // A blacknum of 0 or 1 leads to the friendly record 687 on p even with a rivalry draw of
        // 0.0; from 2 the same draw produces 690 on the fellow's record instead.
        const bool rival = blacknum >= 2;
        // The fellow is a younger woman: code 11.
        EXPECT_EQ(has_record(fellow, {690, 11, fellow.id(), p.id()}), rival);
        EXPECT_EQ(has_record(p, {687, p.rejobint(false), p.id(), 11, fellow.id()}), !rival);
    }
}

TEST_F(Mentors, AMentorIsFoundTenYearsOlderWithRoomAndAboveTheParents) {
    struct row {
        const char* name;
        int age;
        int pupils;
        float father_pre;
        bool taken;
    };
    const row rows[] = {
        {"exactly ten years older", 25, 0, 5.0f, true},
        {"nine years older", 24, 0, 5.0f, false},
        {"ten pupils already", 25, 10, 5.0f, false},
        {"the father measures the same", 25, 0, 10.0f, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto fam = w.family(1);
        person& p = *fam.children[0];
        // The pupil is fixed at 15, so the candidate's 25 is exactly ten years more and 24 falls
        // one short.
        p.age(15);
        // The father's figure is compared with the candidate's 10. A father at 5 lets the
        // candidate through and one at 10 does not, so the candidate has to be strictly above him.
        fam.father->pre(r.father_pre);
        person& k = w.add(3, r.age);
        k.pre(10.0f);
        // These ids only fill the list, as its length is what matters here. Ten entries leave no
        // room for an eleventh.
        for (int n = 0; n < r.pupils; ++n) k.apps.add(10000 + n);
        p.setloyalty(k.id(), 5, true, true);
        steady_random draws({0.0, 0.0}, 0.9f);  // the stage; measured by prestige
        person_month::companions_and_mentors(p, m);
        EXPECT_EQ(p.ma(), r.taken ? k.id() : -1);
        // Both ends of the bond must change together: a refusal leaves ma at -1 and the
        // candidate's list without the pupil.
        EXPECT_EQ(k.apps.contains(p.id()), r.taken);
        EXPECT_EQ(has_record(k, {273, p.rejobint(false), p.id(), k.rejobint(false), k.id()}), r.taken);
        EXPECT_EQ(has_gossip({98, p.id(), k.id()}), r.taken);
    }
}

}  // namespace

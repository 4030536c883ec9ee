/*
 * Builds small households in a world_builder and checks what follows from the family links: lists
 * of siblings, cousins and the wider circle, and whether a person may move, rebel or be held
 * liable. Lists compared as vectors pin the order as well as the members. People are held by
 * reference while more are added, so the builder has to keep earlier ones in place.
 */
#include <gtest/gtest.h>

#include "fixtures/partners.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace {

// The list contains the person itself and holds a child of both parents once. half_by_ruler is
// created before half_by_consort yet comes last, so the consort's children are taken before the
// ruler's.
TEST(Siblings, GetbrosJoinsBothParentsChildrenWithoutTheRuler) {
    world_builder w;
    person& king = w.ruler();  // sex 4
    person& consort = w.spouse(king, 1);
    person& p = w.child(king, &consort, 12);
    person& full = w.child(king, &consort, 10, 4);
    person& other_consort = w.add(3, 30);
    person& half_by_ruler = w.child(king, &other_consort, 8);
    person& other_mother = w.add(4, 30);
    person& half_by_consort = w.child(consort, &other_mother, 9);
    EXPECT_EQ(p.getbros().items(), (std::vector<int>{p.id(), full.id(), half_by_consort.id(), half_by_ruler.id()}));
    // Without parents there is no list to draw from, so not even the person itself is returned.
    EXPECT_TRUE(w.add().getbros().empty());

    // The ruler's own sibling does not count the ruler.
    person& dowager = w.add(4, 60);
    dowager.cds.add(king.id());
    king.mo(dowager.id());
    person& aunt = w.child(dowager, nullptr, 28, 4);
    EXPECT_EQ(aunt.getbros().items(), (std::vector<int>{aunt.id()}));
}

struct cousins {
    // Members are initialised in declaration order, so w has to stay first and parents before
    // their children.
    world_builder w;
    person& gf = w.add(3, 70);
    person& gm = w.spouse(gf);
    person& f = w.child(gf, &gm, 45, 3);
    person& aunt = w.child(gf, &gm, 43, 4);
    person& p = w.child(f, nullptr, 20, 4);
    person& sister = w.child(f, nullptr, 22, 4);
    person& brother = w.child(f, nullptr, 21, 3);
    // Ages 25 and 26 lie on both sides of the limit: p is 20, so near is exactly five years away
    // and far is six.
    person& near = w.child(aunt, nullptr, 25, 4);
    person& far = w.child(aunt, nullptr, 26, 4);
    person& away = w.child(aunt, nullptr, 20, 4);
    person& wed_cousin = w.child(aunt, nullptr, 20, 4);
    person& engaged = w.child(aunt, nullptr, 19, 4);

    cousins() {
        away.pos(5);
        wed(wed_cousin, w.add(3, 22));
        wed(engaged, w.add(3, 22), 3);
    }
};

TEST(Siblings, GetbroswithfamiKeepsUnmarriedSiblingsAndCousinsHere) {
    cousins k;
    const auto here = k.p.getbroswithfami(true);
    for (const person* in : {&k.p, &k.sister, &k.brother, &k.near, &k.far, &k.engaged})
        EXPECT_TRUE(here.contains(in->id())) << in->id();
    EXPECT_FALSE(here.contains(k.away.id()));
    EXPECT_FALSE(here.contains(k.wed_cousin.id()));
    EXPECT_FALSE(here.contains(k.f.id()));  // the parents' generation is not listed
    EXPECT_TRUE(k.p.getbroswithfami(false).contains(k.away.id()));
    k.near.live(false);
    EXPECT_FALSE(k.p.getbroswithfami(true).contains(k.near.id()));
}

TEST(Siblings, GetsisterswithageTakesFreeSameSexRelativesWithinFiveYears) {
    cousins k;
    // p is part of her own list. brother fails on sex, far on age, away on place and wed_cousin on
    // marriage; engaged is 19 and present, so here the betrothal alone rules her out.
    EXPECT_EQ(k.p.getsisterswithage(), (std::vector<int>{k.p.id(), k.sister.id(), k.near.id()}));
}

TEST(Households, GetsfamiListsTheCircleWithGapsAndDropsTheFirstRuler) {
    world_builder w;
    person& p = w.add(3, 40);
    person& c = w.child(p, nullptr, 10);
    person& pupil = w.add(3, 15);
    p.apps.add(pupil.id());
    // The -1 is a gap between groups, not an id, so code that walks this list must not look it up
    // as a person.
    EXPECT_EQ(p.getsfami(), (std::vector<int>{p.id(), -1, c.id(), pupil.id()}));

    person& king = w.ruler();
    person& grandma = w.add(4, 70);
    person& father = w.child(grandma, nullptr, 60, 3);
    // king is set on both father and q, so two paths lead to the ruler; the expected list still
    // holds that id once, at the end.
    father.ma(king.id());
    person& q = w.child(father, nullptr, 30);
    q.ma(king.id());
    EXPECT_EQ(q.getsfami(), (std::vector<int>{q.id(), father.id(), -1, grandma.id(), king.id()}));
}

TEST(Households, LivecdsnumCountsOnlyLivingPresentChildren) {
    world_builder w;
    person& p = w.add(3, 60);
    person& dead = w.child(p, nullptr, 30);
    person& gone = w.child(p, nullptr, 28);
    EXPECT_EQ(p.livecdsnum(), 2);
    dead.live(false);
    gone.leave(true);
    EXPECT_EQ(p.livecdsnum(), 0);
}

TEST(Movement, CanmoveByOfficeAndRank) {
    world_builder w;
    // home is the answer expected from canmove(false), abroad from canmove(true). Ranks 11 and 85
    // separate the two: they allow the first and refuse the second.
    struct row {
        int job, pjob;
        bool home, abroad;
    };
    const row rows[] = {
        {0, 0, true, true},    {6, 0, true, true},     {9, 0, true, true},     {12, 0, false, false},
        {2, 0, false, false},  {0, 11, true, false},   {0, 17, true, true},    {0, 110, true, true},
        {0, 1, false, false},  {0, 85, true, false},   {0, 81, true, true},    {0, 19, false, false},
    };
    for (const auto& r : rows) {
        person& p = w.add();
        world_builder::hold_post(p, r.job, 0);
        world_builder::hold_rank(p, r.pjob);
        EXPECT_EQ(p.canmove(false), r.home) << r.job << "/" << r.pjob;
        EXPECT_EQ(p.canmove(true), r.abroad) << r.job << "/" << r.pjob;
    }
    person& king = w.ruler();
    king.ni[person::slot::job] = 0;  // even without office and rank
    EXPECT_FALSE(king.canmove(false));
}

TEST(Movement, CanmovewithfamiWaitsForCloseFamilyAtTheSamePlace) {
    world_builder w;
    person& gf = w.add(3, 70);
    person& p = w.child(gf, nullptr, 40);
    person& q = w.spouse(p);
    person& c = w.child(p, &q, 10);
    gf.live(false);
    q.pos(3);
    EXPECT_TRUE(p.canmovewithfami());  // partner elsewhere, father dead, child movable

    world_builder::hold_post(c, 12, 5);
    EXPECT_FALSE(p.canmovewithfami());  // a child bound to the place holds the person back
    c.pos(4);
    EXPECT_TRUE(p.canmovewithfami());

    // q is given no post here: a partner at the same place is enough, whereas an unbound child was
    // not.
    q.pos(0);
    EXPECT_FALSE(p.canmovewithfami());
    q.waitm(3);  // a betrothed partner holds back as well
    p.waitm(3);
    EXPECT_FALSE(p.canmovewithfami());
    q.pos(3);

    person& beloved = w.add(4, 35);
    p.love.set(beloved.id(), 90);
    EXPECT_FALSE(p.canmovewithfami());
    beloved.pos(8);
    EXPECT_TRUE(p.canmovewithfami());

    // q, c and beloved are elsewhere and gf is dead by now, so p's own post is what refuses.
    world_builder::hold_post(p, 12, 5);
    EXPECT_FALSE(p.canmovewithfami());
}

TEST(Movement, Canfami3SparesProtectedRanksAndRelativesOfTheOverMighty) {
    world_builder w;
    struct row {
        int pjob;
        bool liable;
    };
    const row rows[] = {{17, true}, {0, true}, {9, false}, {19, false}, {85, false}, {86, true}, {22, true}};
    for (const auto& r : rows) {
        person& p = w.add();
        world_builder::hold_rank(p, r.pjob);
        EXPECT_EQ(p.canfami3(), r.liable) << r.pjob;
    }
    person& consort_post = w.add(4);
    world_builder::hold_post(consort_post, 3, 0);
    EXPECT_FALSE(consort_post.canfami3());
    EXPECT_FALSE(w.ruler().canfami3());

    person& mighty = w.add(3, 50);
    person& son = w.child(mighty, nullptr, 20);
    mighty.isbahu = true;
    EXPECT_FALSE(son.canfami3());
    mighty.leave(true);  // having left the court does not matter
    EXPECT_FALSE(son.canfami3());
    // Death ends the protection where leaving did not, so the relative's flag has to be read
    // together with live.
    mighty.live(false);
    EXPECT_TRUE(son.canfami3());
    son.isbahu = true;
    EXPECT_FALSE(mighty.canfami3());  // a child protects the parent too
}

TEST(Movement, CanrebelUnlessBoundByPalaceOrHighRank) {
    world_builder w;
    struct row {
        int job, jobl, pjob;
        bool rebel;
    };
    // Refusal needs two things at once: being unable to move, and a palace position or high rank.
    // Post 12 binds, and level 3 then refuses while 6 does not, so a smaller jobl is the higher
    // rank.
    const row rows[] = {
        {0, 0, 0, true},    // free to move
        {0, 3, 0, true},    // a rank without a post does not bind
        {12, 0, 0, true},   // bound, but neither palace nor high rank
        {12, 3, 0, false},
        {12, 6, 0, true},
        {0, 0, 3, false},   // palace rank 3: cannot move, inner palace
        {2, 0, 0, false},
    };
    for (const auto& r : rows) {
        person& p = w.add();
        world_builder::hold_post(p, r.job, r.jobl);
        world_builder::hold_rank(p, r.pjob);
        EXPECT_EQ(p.canrebel(), r.rebel) << r.job << "/" << r.jobl << "/" << r.pjob;
    }
}

}  // namespace

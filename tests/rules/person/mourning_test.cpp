#include <gtest/gtest.h>

#include "fixtures/foreign_courts.h"
#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

struct mourning_world {
    world_builder w;
    mourning_world() {
        seat_foreign_generals(w);
    }
};

// Three generations up and down, with uncles, cousins, a mentor and pupils. Persons of family name 1 share the
// dead person's name; those of name 2 do not.
struct clan : mourning_world {
    person& f = w.add(3, 70);
    person& m = w.add(4, 68);
    person& d = w.child(f, &m, 40);
    person& wife = w.add(4, 38);
    person& s = w.child(f, &m, 45);         // elder sibling
    person& n = w.child(s, nullptr, 20);    // nephew
    person& gf = w.add(3, 90);              // father's father
    person& u = w.child(gf, nullptr, 60);   // father's brother
    person& c = w.child(u, nullptr, 20);    // cousin, younger than d
    person& mgf = w.add(3, 88);             // mother's father
    person& mu = w.child(mgf, nullptr, 60); // mother's brother
    person& mc = w.child(mu, nullptr, 50);  // cousin, older than d
    person& k = w.child(d, nullptr, 15);    // child
    person& g = w.child(k, nullptr, 8);     // grandchild, same name
    person& gg = w.child(g, nullptr, 5);    // great-grandchild of another name
    person& mentor = w.add(3, 70);
    person& fellow = w.add(3, 20);          // the mentor's other pupil, younger
    person& pupil = w.add(3, 18);

    explicit clan(int sex) {
        d.sex(sex);
        wed(d, wife);
        f.cds.add(d.id());  // the builder linked d through its sex-3 slot; keep both parents
        d.fa(f.id());
        d.mo(m.id());
        f.fa(gf.id());
        gf.cds.add(f.id());
        m.fa(mgf.id());
        mgf.cds.add(m.id());
        for (person* p : {&f, &d, &s, &n, &gf, &u, &c, &k, &g}) p->namel(1);
        for (person* p : {&m, &mgf, &mu, &mc, &gg}) p->namel(2);
        d.ma(mentor.id());
        fellow.ma(mentor.id());
        mentor.apps.add(d.id());
        mentor.apps.add(fellow.id());
        pupil.ma(d.id());
        d.apps.add(pupil.id());
    }

    std::vector<person*> mourners() {
        return {&wife, &k, &g, &gg, &f, &m, &s, &n, &gf, &u, &c, &mgf, &mu, &mc, &mentor, &fellow, &pupil};
    }
};

TEST(MourningWalk, EachRelativeMournsWithItsKincodeAndMonths) {
    struct row {
        int code_if_male, code_if_female, months;
    };
    // In the order of clan::mourners.
    const std::vector<row> rows{{17, 12, 12}, {6, 7, 36},  {39, 38, 36}, {45, 44, 36}, {14, 15, 3},  {14, 15, 3},
                                {2, 9, 9},    {41, 40, 12}, {21, 20, 0},  {35, 34, 0},  {27, 26, 0},  {23, 22, 0},
                                {33, 32, 0},  {29, 28, 0},  {16, 16, 0},  {3, 10, 0},   {5, 5, 12}};
    for (int sex : {3, 4}) {
        clan t(sex);
        t.d.dead(99, true);  // nobody is fond of d: no draw
        const std::vector<person*> mourners = t.mourners();
        ASSERT_EQ(mourners.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const person& p = *mourners[i];
            const int code = sex == 3 ? rows[i].code_if_male : rows[i].code_if_female;
            SCOPED_TRACE("sex " + std::to_string(sex) + ", mourner " + std::to_string(p.id()));
            // Reached once, even the sibling listed by both parents and the nephew reachable through both.
            EXPECT_EQ(joined_records_of_type(p, 231), (std::vector<int>{231, code, t.d.id(), p.id(), 1}));
            EXPECT_EQ(p.mourning(), rows[i].months);
        }
    }
}

TEST(Mourning, FondMournersGrieveAndMayFallIll) {
    mourning_world t;
    person& d = t.w.add(3, 50);
    person& ill = t.w.child(d, nullptr, 20);
    person& sad = t.w.child(d, nullptr, 18);
    person& little = t.w.child(d, nullptr, 4);
    for (person* c : {&ill, &sad, &little}) c->loyalty.set(d.id(), 10);
    scripted_random draws({0.04, 0.05});  // the child of 4 draws nothing
    ill.deadhis(6, d.id());
    sad.deadhis(6, d.id());
    little.deadhis(6, d.id());
    EXPECT_EQ(last_record(ill), (std::vector<int>{231, 6, d.id(), ill.id(), 2}));
    EXPECT_TRUE(ill.tags.contains(17));
    EXPECT_EQ(last_record(sad), (std::vector<int>{231, 6, d.id(), sad.id(), 3}));
    EXPECT_FALSE(sad.tags.contains(17));
    EXPECT_TRUE(little.history.empty());
    EXPECT_EQ(little.mourning(), 36);
}

TEST(Mourning, OnlyTheLargerMourningIsKeptAndTheDeadAndTheDeceasedDoNotMourn) {
    mourning_world t;
    person& d = t.w.add(3, 50);
    person& pupil = t.w.add(3, 20);
    pupil.love.set(d.id(), 80);  // fond: 12 months by both tables
    pupil.mourning(20);
    scripted_random draws({0.9});
    pupil.deadhis(5, d.id());
    EXPECT_EQ(pupil.mourning(), 20);

    person& gone = t.w.add(3, 20);
    gone.live(false);
    gone.deadhis(5, d.id());
    d.deadhis(5, d.id());
    EXPECT_TRUE(gone.history.empty());
    EXPECT_TRUE(d.history.empty());
    EXPECT_EQ(gone.mourning(), 0);
}

TEST(Mourning, TheDeathOfABetrothedGivesMourningOnlyToAFondPartner) {
    for (bool fond : {true, false}) {
        mourning_world t;
        person& d = t.w.add(3, 40);
        person& b = t.w.add(4, 30);
        wed(d, b, 8);
        if (fond) b.loyalty.set(d.id(), 10);
        scripted_random draws(fond ? std::initializer_list<double>{0.9} : std::initializer_list<double>{});
        d.dead(99, true);
        EXPECT_EQ(b.mourning(), fond ? 6 : 0);
        EXPECT_EQ(last_record(b), (std::vector<int>{231, 18, d.id(), b.id(), fond ? 3 : 1}));
        // The betrothal is over on both sides.
        EXPECT_EQ(b.par(), -1);
        EXPECT_EQ(d.par(), -1);
        EXPECT_EQ(b.waitm(), 0);
        EXPECT_EQ(d.waitm(), 0);
    }
}

TEST(Mourning, AWeddingWaitsForTheMourningOnBothSides) {
    mourning_world t;
    person& parent = t.w.add(3, 60);
    person& x = t.w.child(parent, nullptr, 20);
    person& y = t.w.add(4, 19);
    wed(x, y, 10);
    parent.dead(99, true);
    EXPECT_EQ(x.waitm(), 36);
    EXPECT_EQ(y.waitm(), 36);
    const std::vector<int> postponed{402, x.rejobint(false), x.id(), 6, y.rejobint(false), y.id(), 26};
    EXPECT_EQ(last_record(x), postponed);
    EXPECT_EQ(last_record(y), postponed);
}

TEST(Mourning, AWeddingWithADeadBetrothedIsNotPostponed) {
    mourning_world t;
    person& parent = t.w.add(3, 60);
    person& x = t.w.child(parent, nullptr, 20);
    person& y = t.w.add(4, 19);
    wed(x, y, 10);
    y.live(false);
    parent.dead(99, true);
    EXPECT_EQ(x.waitm(), 10);
    EXPECT_EQ(x.mourning(), 36);
    EXPECT_TRUE(joined_records_of_type(x, 402).empty());
}

TEST(Mourning, LoversAndFollowersGrieveOnceAndARelativeOnlyAsKin) {
    mourning_world t;
    person& d = t.w.add(3, 50);
    person& devoted = t.w.add(4, 30);  // tag 11: always ill, 24 months, no draw
    person& lover = t.w.add(4, 30);
    person& follower = t.w.add(3, 30);
    person& son = t.w.child(d, nullptr, 20);  // loves d too, but mourns as a son
    devoted.addtag(11);
    for (person* p : {&devoted, &lover, &son}) {
        p->love.set(d.id(), 80);
        d.relove.set(p->id(), 80);
    }
    follower.loyalty.set(d.id(), 75);
    d.reloyalty.set(follower.id(), 75);
    person& attendant = t.w.official(9, 0, 4, 20);
    follower.loyalty.set(attendant.id(), 50);
    // The son's grief, the lover's and the follower's illness, then the funeral the follower gives (the
    // attendant's two ranges; nothing at the gathering passes, nor the accusation chance).
    steady_random draws({0.9, 0.5, 0.05, 0, 0}, 0.9f);
    d.dead(99, true);

    const int dt = d.rejobint(false);
    EXPECT_EQ(last_record(devoted), (std::vector<int>{232, devoted.rejobint(false), devoted.id(), dt, d.id(), 2}));
    EXPECT_TRUE(devoted.tags.contains(17));
    EXPECT_EQ(devoted.mourning(), 24);
    EXPECT_EQ(history_of_type(lover, 232),
              (std::vector<std::vector<int>>{{232, lover.rejobint(false), lover.id(), dt, d.id(), 1}}));
    EXPECT_EQ(lover.mourning(), 6);
    EXPECT_EQ(joined_records_of_type(follower, 232), (std::vector<int>{232, follower.rejobint(false), follower.id(), dt, d.id(), 2}));
    EXPECT_TRUE(follower.tags.contains(17));
    EXPECT_EQ(follower.mourning(), 6);
    EXPECT_EQ(history_of_type(son, 231), (std::vector<std::vector<int>>{{231, 6, d.id(), son.id(), 3}}));
    EXPECT_TRUE(history_of_type(son, 232).empty());  // a son, not a lover
    // At the funeral the two who loved the dead are struck with grief.
    EXPECT_TRUE(has_record_of_type(son, 410));
    EXPECT_TRUE(has_record_of_type(lover, 410));
}

TEST(Mourning, TheRulerMournsByTheTablesNeverFallsIllAndIsNoLover) {
    mourning_world t;
    person& king = t.w.ruler();
    person& consort = t.w.spouse(king, 1);
    person& prince = t.w.child(consort, &king, 20);
    person& admired = t.w.add(3, 40);
    king.love.set(prince.id(), 90);
    prince.relove.set(king.id(), 90);
    king.love.set(admired.id(), 90);
    admired.relove.set(king.id(), 90);
    // Only the consort's grief draws (shown loyalty toward its own child is 0: not fond) - none at all.
    prince.dead(99, true);
    EXPECT_EQ(joined_records_of_type(king, 858), (std::vector<int>{858, 14, prince.id()}));
    EXPECT_EQ(king.mourning(), 3);
    EXPECT_FALSE(king.tags.contains(17));
    admired.dead(99, true);
    EXPECT_TRUE(joined_records_of_type(king, 232).empty());
    EXPECT_EQ(king.mourning(), 3);
}

}  // namespace

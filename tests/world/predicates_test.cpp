#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

TEST(Predicates, ForeignCourtDependsOnRankTieToTheRulerAndPlace) {
    world_builder w;
    person& king = w.ruler();
    struct row {
        int pjob;
        int pos;
        bool wed_to_ruler;
        bool withpos;
        bool foreign;
    };
    const row rows[] = {
        {81, 0, false, true, false},   // at the capital
        {81, 20, false, true, true},   // at its court
        {81, 0, false, false, true},   // the capital only counts when asked
        {81, 20, true, true, false},   // married to the ruler
        {96, 30, false, true, true},
        {83, 0, true, true, true},     // always foreign
        {83, 0, false, false, true},
        {85, 20, false, true, false},  // not in either list
        {5, 20, false, true, false},
    };
    for (const auto& r : rows) {
        person& p = w.add(4);
        world_builder::hold_rank(p, r.pjob);
        p.pos(r.pos);
        if (r.wed_to_ruler) p.par(king.id());
        EXPECT_EQ(p.isfori(r.withpos), r.foreign) << "pjob " << r.pjob << " pos " << r.pos;
    }
}

TEST(Predicates, BorderProvincesShareThePlaceOfTheKingdomBehindThem) {
    world_builder w;
    person& p = w.add();
    struct row {
        int pos, tpos;
        bool same;
    };
    const row rows[] = {{2, 20, true}, {20, 2, true}, {8, 30, true}, {30, 8, true},
                        {2, 30, false}, {8, 20, false}, {5, 5, true}, {0, 1, false}};
    for (const auto& r : rows) {
        p.pos(r.pos);
        EXPECT_EQ(p.pose0(r.tpos), r.same) << r.pos << " vs " << r.tpos;
    }
    person& q = w.add();
    p.pos(20);
    q.pos(2);
    EXPECT_TRUE(p.pose(q));
}

TEST(Predicates, OlderBySameAgeBirthMonthsAgainstTheCurrentMonth) {
    world_builder w;
    person& s = w.add(3, 20);
    person& o = w.add(3, 20);
    struct row {
        int month, bs, bo;
        bool older;
    };
    const row rows[] = {
        {6, 3, 9, false},
        {6, 9, 3, true},
        {6, 4, 4, true},   // equal birth months count as older
        {6, 7, 5, true},   // O had a birthday this year, S not yet
        {10, 3, 9, true},  // both had a birthday this year, S first
        {1, 3, 9, true},   // neither yet
        {10, 9, 3, false},
        {9, 3, 9, false},  // the current month is O's birth month
    };
    for (const auto& r : rows) {
        dns::ints.set("month", r.month);
        s.birthm(r.bs);
        o.birthm(r.bo);
        EXPECT_EQ(s.isoldthan(o.id()), r.older) << "month " << r.month << " S " << r.bs << " O " << r.bo;
    }
    o.age(19);
    EXPECT_TRUE(s.isoldthan(o.id()));
    o.age(21);
    EXPECT_FALSE(s.isoldthan(o.id()));
    EXPECT_THROW(s.isoldthan(999), game_error);
}

TEST(Predicates, GrandchildrenOfTheRulerThroughTheParentsMotherSlot) {
    world_builder w;
    person& king = w.ruler();  // sex 4: the ruler's children name the ruler as mo
    person& son = w.child(king, nullptr, 30, 3);
    person& daughter = w.child(king, nullptr, 28, 4);
    person& sons_child = w.child(son, nullptr, 8);
    person& daughters_child = w.child(daughter, nullptr, 6);
    person& great = w.child(sons_child, nullptr, 1);
    person& nobody = w.add();
    person& outsider_child = w.child(nobody);

    EXPECT_TRUE(sons_child.isgson());
    EXPECT_FALSE(sons_child.isggson());
    EXPECT_TRUE(daughters_child.isgson());
    EXPECT_FALSE(great.isgson());
    EXPECT_TRUE(great.isggson());
    EXPECT_FALSE(nobody.isgson());
    EXPECT_FALSE(nobody.isggson());
    EXPECT_FALSE(outsider_child.isgson());
    EXPECT_FALSE(son.isgson());  // a child, not a grandchild
}

TEST(Predicates, ParentsThatCountFollowFalseParentage) {
    world_builder w;
    person& p = w.add();
    p.fa(9);
    p.mo(10);
    p.fa0(7);
    EXPECT_EQ(p.getfa(), 7);
    EXPECT_EQ(p.getmo(), 10);  // no biological mother recorded
    EXPECT_EQ(p.getfa1(), 9);
    p.addtag(21);
    EXPECT_EQ(p.getfa1(), 7);
    p.removetag(21);
    p.flags.add(50);
    EXPECT_EQ(p.getfa1(), 7);
    p.mo0(11);
    EXPECT_EQ(p.getmo1(), 11);
    p.fa0(-1);
    EXPECT_EQ(p.getfa1(), 9);
    p.flags.erase(50);
    EXPECT_EQ(p.getfa1(), 9);
    EXPECT_EQ(p.getmo1(), 10);
}

TEST(Predicates, ForeignFacesMustWearTheirKingdomsColours) {
    world_builder w;
    auto with_face = [&](int pjob, const auto& colours) -> person& {
        person& p = w.add();
        world_builder::hold_rank(p, pjob);
        facerecord face(25, 0);
        face[0] = p.id();
        std::copy(colours.begin(), colours.end(), face.begin() + 10);
        dns::personsface.set(p.id(), face);
        return p;
    };
    EXPECT_TRUE(with_face(85, dns::foriface0).checkforiface());
    EXPECT_FALSE(with_face(95, dns::foriface0).checkforiface());
    EXPECT_TRUE(with_face(95, dns::foriface1).checkforiface());
    EXPECT_FALSE(with_face(80, dns::foriface1).checkforiface());
    auto off_by_one = dns::foriface0;
    off_by_one[8] += 1;
    EXPECT_FALSE(with_face(84, off_by_one).checkforiface());
    // Other ranks pass without a face being looked at.
    person& plain = w.add();
    world_builder::hold_rank(plain, 5);
    EXPECT_TRUE(plain.checkforiface());
    // A short face record is bad data, never a read past its end.
    person& short_face = w.add();
    world_builder::hold_rank(short_face, 90);
    dns::personsface.set(short_face.id(), facerecord(11, 0));  // colour 0 matches, then it ends
    EXPECT_THROW(short_face.checkforiface(), game_error);
}

}  // namespace

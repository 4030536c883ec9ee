// New persons, children and pupils made from the editor's form.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "editor/person_creation.h"
#include "editor_stage.h"
#include "world/office_chart.h"
#include "platform/log.h"

namespace {

// The stage starts without a cast, so the first person made gets id 1. The two buttons differ in
// the sex code they give, 3 for addp1 and 4 for addp0.
TEST(person_creation, new_persons_take_the_smallest_free_id_and_are_shown_and_listed) {
    editor_stage s;
    s.start();
    s.click("addp1");
    EXPECT_EQ(addp::infoid, 1);
    EXPECT_EQ(dns::person_at(1).sex(), 3);
    s.click("addp0");
    EXPECT_EQ(addp::infoid, 2);
    EXPECT_EQ(dns::person_at(2).sex(), 4);
    EXPECT_EQ(s.text("lrect/content/bt2/Text"), addp::getpersonname(2) + " 0");
    EXPECT_EQ(s.text("text0"), addp::af.at("addp_id") + " 2");
    // 2 gone: the gap is filled before 4.
    dns::persons.set(3, std::make_unique<person>());
    // The record needs its own id besides the map key. With 1 and 3 left after the erase below,
    // the next ids are 2 and then 4.
    dns::person_at(3).id(3);
    dns::persons.erase(2);
    EXPECT_EQ(addp::creatperson0(3), 2);
    EXPECT_EQ(addp::creatperson0(3), 4);
}

// Loyalty is kept on both sides: the new person's value toward 1 must equal the one person 1 holds
// in reloyalty under the new id. Person 1 is cast first so that this second side exists.
TEST(person_creation, a_new_person_is_a_drawn_adult_whose_loyalty_mirror_agrees) {
    editor_stage s;
    s.cast(1);
    s.start();
    for (int k = 0; k < 30; ++k) {
        const int id = addp::creatperson0(k % 2 ? 3 : 4);
        const person& p = dns::person_at(id);
        EXPECT_GE(p.age(), 20);
        EXPECT_LE(p.age(), 49);
        EXPECT_GE(p.skill0(), 20.0f);
        EXPECT_LE(p.skill0(), 49.0f);
        EXPECT_GE(p.birthm(), 1);
        EXPECT_LE(p.birthm(), 12);
        EXPECT_LE(p.tags.size(), 3u);
        EXPECT_TRUE(dns::personsface.contains(id));
        EXPECT_EQ(dns::personsface.at(id)[0], id);
        // The pointer is checked with ASSERT because the next lines dereference it.
        ASSERT_NE(p.loyalty.find(1), nullptr);
        EXPECT_GE(*p.loyalty.find(1), 30);
        EXPECT_LE(*p.loyalty.find(1), 69);
        ASSERT_NE(dns::person_at(1).reloyalty.find(id), nullptr);
        EXPECT_EQ(*dns::person_at(1).reloyalty.find(id), *p.loyalty.find(1)) << id;
    }
}

// Answers the draws in [0, 1] from a list (the first is the ambition draw, then one per tag) and every other draw
// with its lowest value.
class tag_draws final : public platform::random_source {
public:
    explicit tag_draws(std::deque<float> draws) : draws_(std::move(draws)) {}
    float value() override { return 0.5f; }
    int range(int a, int) override { return a; }
    float range_float(float a, float b) override {
        // A draw uses up a list entry just when its bounds are exactly 0 and 1, so draws over
        // other ranges, such as ages or skills, cannot shift the answers meant for the tags. Once
        // the list is empty the lowest value is returned here too.
        if (a == 0.0f && b == 1.0f && !draws_.empty()) {
            const float d = draws_.front();
            draws_.pop_front();
            return d;
        }
        return a;
    }

private:
    std::deque<float> draws_;
};

// Tag 1 keeps out 2, 3 keeps out 4, 7 keeps out 8 and 11 keeps out 12. In the first case 1, 3 and
// 7 fill the three places, so the rest of the offer is ignored. The fourth case shows that 12 is
// allowed when 11 is absent, and the last that the limit of three also stops tags that are not
// paired.
TEST(person_creation, tags_stop_at_three_and_never_pair_the_forbidden_ones) {
    const std::pair<std::set<int>, std::set<int>> cases[] = {
        {{1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {1, 3, 7}},
        {{1, 2}, {1}},
        {{7, 8, 11, 12}, {7, 11}},
        {{3, 4, 12}, {3, 12}},
        {{9, 10, 11, 12, 13}, {9, 10, 11}},
    };
    for (const auto& [offered, held] : cases) {
        editor_stage s;
        s.start();
        std::deque<float> draws{0.5f};
        // A draw of 0 grants a tag and a draw of 1 denies it. The 0.5 in front answers the
        // ambition draw. A tag that is refused because of its pair must still use up its draw, or
        // the following tags would read the wrong entries.
        for (int tag = 0; tag < 19; ++tag) draws.push_back(offered.contains(tag) ? 0.0f : 1.0f);
        // The list has to serve this one creation, so it is installed after the stage has started
        // and taken out again right after the call.
        platform::install_random(std::make_unique<tag_draws>(draws));
        const person& p = dns::person_at(addp::creatperson0(3));
        platform::install_random(nullptr);
        EXPECT_EQ(std::set<int>(p.tags.begin(), p.tags.end()), held);
    }
}

// A couple: 1 (sex code 4, the shown parent) and 2 (sex code 3), partners, with faces.
struct couple_stage : editor_stage {
    // The default age of 20 puts most first children below zero, which the first test needs. Other
    // tests pass 40 to stay clear of that.
    couple_stage(int age = 20) {
        cast(2);
        start();
        person& mother = dns::person_at(1);
        person& father = dns::person_at(2);
        mother.par(2);
        father.par(1);
        mother.age(age);
    }
};

// From a parent of 20 the differences 18, 19 and 20 give 2, 1 and 0. From 21 to 29 the result is
// negative and becomes 1, so 0, 1 and 2 are the possible ages.
TEST(person_creation, a_first_child_is_younger_than_its_parent_by_18_to_29_a_negative_age_becoming_1) {
    std::set<int> ages;
    for (int seed = 0; seed < 40; ++seed) {
        couple_stage s;
        // Seeding comes after the set-up, right before the click, so that the seed governs the
        // child's draws.
        platform::seed_random(static_cast<std::uint64_t>(seed));
        s.click("bt4");
        ASSERT_EQ(dns::persons.size(), 3u);
        const person& child = dns::person_at(3);
        ages.insert(child.age());
        EXPECT_EQ(child.mo(), 1);
        EXPECT_EQ(child.fa(), 2);
        EXPECT_EQ(child.sex(), 4);
        EXPECT_TRUE(dns::person_at(1).cds.contains(3));
        EXPECT_TRUE(dns::person_at(2).cds.contains(3));
        // Making a child leaves the parent on the form, while the child appears among its children
        // and in the full list.
        EXPECT_EQ(addp::infoid, 1);
        EXPECT_EQ(s.text("text12/content/bt3/Text"), addp::getpersonname(3));
        EXPECT_EQ(s.text("lrect/content/bt3/Text"), addp::getpersonname(3) + " 1");
    }
    EXPECT_TRUE(ages.contains(1));
    for (int age : ages) EXPECT_TRUE(age == 0 || age == 1 || age == 2) << age;
}

TEST(person_creation, a_later_child_is_2_to_9_years_younger_than_the_last_and_at_least_1) {
    for (const int last_age : {15, 4}) {
        for (int seed = 0; seed < 20; ++seed) {
            couple_stage s(40);
            s.click("bt3");
            // The first child's drawn age is overwritten, as the second is counted from it: 15
            // gives 15 - 9 = 6 up to 15 - 2 = 13.
            dns::person_at(3).age(last_age);
            platform::seed_random(static_cast<std::uint64_t>(seed));
            s.click("bt3");
            const int age = dns::person_at(4).age();
            if (last_age == 15) {
                EXPECT_GE(age, 6);
                EXPECT_LE(age, 13);
            } else {
                EXPECT_GE(age, 0);  // 4 - 4 is 0; only a negative age becomes 1
                EXPECT_LE(age, 2);
            }
        }
    }
}

// Person 1 is the shown parent and 2 the partner, and the last number of a case says whose surname
// is expected. With both jobs at 0 the weights are equal, so person 1 decides. Code 305 weighs
// nothing, so the partner's post wins.
TEST(person_creation, a_child_takes_the_surname_of_the_weightier_office_and_the_shown_parents_on_a_tie) {
    struct surname_case {
        int parent_job, partner_job;
        int surname_of;
    };
    // Jobs 1 (the ruler), 12 and 0 weigh by the chart; 305 has no entry of its own and weighs nothing.
    dns::setjobstate();
    const int heavy = dns::jobstate.at(12)[1] > 0 ? 12 : 1;
    const surname_case cases[] = {{0, heavy, 2}, {heavy, 0, 1}, {0, 0, 1}, {305, heavy, 2}};
    for (const surname_case& c : cases) {
        couple_stage s;
        dns::person_at(1).job(c.parent_job);
        dns::person_at(2).job(c.partner_job);
        // The surnames must differ, otherwise the comparison could not tell which parent gave it.
        dns::person_at(1).namel(7);
        dns::person_at(2).namel(9);
        s.click("bt3");
        EXPECT_EQ(dns::person_at(3).namel(), dns::person_at(c.surname_of).namel()) << c.parent_job << " " << c.partner_job;
    }
}

TEST(person_creation, a_childs_face_takes_the_ear_of_the_parent_of_its_sex_and_the_tints_of_the_other) {
    for (int seed = 0; seed < 10; ++seed) {
        couple_stage s;
        // The two ears are set apart, so slot 3 of the child's face shows which parent it came
        // from.
        dns::personsface.at(2)[3] = 1;  // the father's ear
        dns::personsface.at(1)[3] = 0;
        platform::seed_random(static_cast<std::uint64_t>(seed));
        s.click("bt3");  // a son: the father is the part parent
        const facerecord& face = dns::personsface.at(3);
        EXPECT_EQ(face[3], 1);
        for (size_t k = 10; k <= 18; ++k) EXPECT_EQ(face[k], dns::personsface.at(1)[k]) << k;
    }
}

TEST(person_creation, no_child_without_a_partner) {
    editor_stage s;
    s.cast(2);
    s.start();
    platform::log_capture log;
    s.click("bt3");
    EXPECT_TRUE(log.contains("没有配偶"));
    // The refusal must come before a record is made, so the count stays at the two cast persons.
    EXPECT_EQ(dns::persons.size(), 2u);
}

TEST(person_creation, a_pupil_of_a_mentor_of_40_is_18_to_29_with_equal_skills) {
    for (int seed = 0; seed < 30; ++seed) {
        editor_stage s;
        s.cast(1);
        s.start();
        person& mentor = dns::person_at(1);
        mentor.age(40);
        mentor.skill0(60.0f);
        platform::seed_random(static_cast<std::uint64_t>(seed));
        s.click("bt6");
        ASSERT_EQ(dns::persons.size(), 2u);
        const person& pupil = dns::person_at(2);
        EXPECT_GE(pupil.age(), 18);
        EXPECT_LE(pupil.age(), 29);
        EXPECT_EQ(pupil.skill0(), pupil.skill1());
        // The pupil gets the mentor's skill in proportion to age, plus 10, with the fraction cut:
        // at 20 it is 60 × 20 / 40 + 10 = 40, and at 29 the sum 53.5 becomes 53.
        EXPECT_FLOAT_EQ(pupil.skill0(), static_cast<float>(static_cast<int>(60.0f * pupil.age() / 40.0f + 10.0f)));
        EXPECT_EQ(pupil.ma(), 1);
        EXPECT_TRUE(mentor.apps.contains(2));
        EXPECT_EQ(s.text("text14/content/bt2/Text"), addp::getpersonname(2));
    }
}

// The cap needs an extreme mentor. At skill 100 and age 40 a pupil of 29 reaches 100 × 29 / 40 +
// 10 = 82.5, well under 99. With a mentor of 1000 the sum reaches 100 for a pupil of 900. The
// second skill has no cap, so the two differ here.
TEST(person_creation, the_first_skill_of_a_pupil_is_capped_at_99_and_a_mentor_of_28_has_no_pupil) {
    editor_stage s;
    s.cast(1);
    s.start();
    person& mentor = dns::person_at(1);
    mentor.age(1000);
    mentor.skill0(100.0f);
    s.click("bt6");
    EXPECT_FLOAT_EQ(dns::person_at(2).skill0(), 99.0f);
    EXPECT_GT(dns::person_at(2).skill1(), 99.0f);

    // The pupil button works for the person on the form, so 1 is shown again before the second
    // click.
    addp::showperson(1);
    mentor.age(28);
    platform::log_capture log;
    s.click("bt6");
    EXPECT_EQ(dns::persons.size(), 2u);
    EXPECT_TRUE(log.contains("no pupil age"));
}

}  // namespace

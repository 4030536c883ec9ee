/*
 * Checks which clothes, hair, ornaments and tints a person gets from office, palace rank, wealth
 * and costume mark. The two table tests ask the choosing functions directly, one for adults and
 * one for children, and compare the returned keys. The last two tests go further: they compose a
 * whole face on the shared facecamera0 and then read back the layers and material values. A
 * composition must therefore succeed before its layers are read, which is why those calls are
 * asserted.
 */
#include "face_fixture.h"

#include <optional>

#include "faces/costumes.h"
#include "rules/world/offices.h"

namespace {

using costume_test = face_test;

// A face whose slot n holds n, so a costume's key and tint show which slots it read.
facerecord numbered_face(int id) {
    // Slots 0 and 1 break the pattern: they hold the person's id and the code 4, the same code the
    // adult cases pass to add. In the table below a hue of 37 thus means that slot 37 was read.
    facerecord f(dns::facerecord_size);
    for (int i = 0; i < dns::facerecord_size; ++i) f[i] = i;
    f[0] = id;
    f[1] = 4;
    return f;
}

// The base code of a local post whose level is level.
int local_post_of_level(int level) {
    // The pointer from find is tested before use, as not every code in the range needs an entry.
    // The result is -1 if no post has the level, which the caller asserts against.
    for (int code = 200; code < 300; ++code)
        if (const auto* row = dns::jobstate.find(code); row && (*row)[0] == level) return code;
    return -1;
}

// An empty optional means that the costume leaves this part unset, and it must stay distinct from
// key 0, which the ruler's hair and cloth really use. The first two rows set several conditions at
// once to fix their order: the mark beats both office and palace rank, and post 1 beats palace
// rank 9.
TEST_F(costume_test, adult_costume_rows) {
    struct row_case {
        const char* what;
        int job, jobl, pjob, sp;
        bool rich;
        std::optional<int> hair;
        int cloth;
        std::optional<int> ornament;
        std::optional<int> accessory_hue;
        std::optional<int> cloth_tint_hue;
    };
    const int local4 = local_post_of_level(4);
    int local_other = -1;  // a level outside 2 to 7 wears what the highest posts wear
    // The levels are tried in turn and the first one that some post has is kept, so the test does
    // not depend on which of them the chart uses.
    for (int level : {1, 8, 9, 0})
        if (local_other < 0) local_other = local_post_of_level(level);
    ASSERT_GT(local4, 0);
    ASSERT_GT(local_other, 0);
    const row_case cases[] = {
        {"costume mark wins", 3, 0, 9, 104, false, 104, 104, {}, {}, {}},
        {"ruler before palace rank", 1, 0, 9, 0, false, 0, 0, {}, {}, {}},
        {"palace rank 2", 0, 0, 2, 0, false, 7, 7, 7, {}, {}},
        {"palace rank 6", 0, 0, 6, 0, false, 16, 11, 16, {}, {}},
        {"palace rank 19", 0, 0, 19, 0, false, 11, 10, 11, {}, {}},
        {"local post level 4", local4 + 100, 0, 0, 0, false, 56, 22, {}, 37, {}},
        {"local post level 0, 1, 8 or 9", local_other + 300, 0, 0, 0, false, 56, 25, {}, 37, {}},
        {"army post 2003", 2003, 0, 0, 0, false, 68, 33, {}, 39, {}},
        {"army post 2103", 2103, 0, 0, 0, false, 68, 33, {}, 39, {}},
        {"office 150 rank 5", 150, 5, 0, 0, false, 68, 32, {}, 39, {}},
        {"office 150 rank 7", 150, 7, 0, 0, false, 68, 33, {}, 39, {}},
        {"office 6", 6, 0, 0, 0, false, 100, 100, {}, {}, {}},
        {"palace rank 16", 0, 0, 16, 0, false, 47, 55, 13, 35, 43},
        {"palace rank 15", 0, 0, 15, 0, false, 47, 55, {}, 35, 43},
        {"palace rank 95", 0, 0, 95, 0, false, 91, 91, {}, {}, {}},
        {"palace rank 90", 0, 0, 90, 0, false, 90, 90, {}, {}, {}},
        {"palace rank 85", 0, 0, 85, 0, false, 81, 81, {}, {}, {}},
        {"palace rank below 0", 0, 0, -1, 0, false, {}, 100, {}, {}, 31},
        {"palace rank 7 and rich", 0, 1, 7, 0, true, 100, 86, {}, 41, 27},
        {"commoner", 0, 0, 0, 0, false, {}, 100, {}, {}, 31},
    };
    for (const auto& c : cases) {
        // A new person for each row keeps one case from leaving its post or rank to the next.
        person& p = w.add(4, 30);
        p.ni[person::slot::job] = c.job;
        // The same slot serves as the rank within office 150 and, set to 1, as the sign of a rich
        // person.
        p.ni[person::slot::jobl] = c.rich ? 1 : c.jobl;
        p.ni[person::slot::pjob] = c.pjob;
        p.sp(c.sp);
        const faces::adult_costume got = faces::choose_adult_costume(p.id(), p, numbered_face(p.id()));
        EXPECT_EQ(got.hair, c.hair) << c.what;
        EXPECT_EQ(got.cloth, c.cloth) << c.what;
        EXPECT_EQ(got.ornament, c.ornament) << c.what;
        EXPECT_EQ(got.accessory_hue, c.accessory_hue) << c.what;
        // A missing tint is turned into an empty optional first, so that reading the hue never
        // touches an absent value.
        EXPECT_EQ(got.cloth_tint ? std::optional<int>(got.cloth_tint->hue) : std::nullopt, c.cloth_tint_hue) << c.what;
    }
}

// A costume mark comes first, then a palace rank with its own row, then wealth. A rank below 0
// gives the plain cloth 70 even to a rich child, whereas rank 0 with riches gives 60.
TEST_F(costume_test, child_clothing_rows) {
    struct child_case {
        int pjob, sp;
        bool rich;
        int cloth;
    };
    const child_case cases[] = {
        {9, 105, false, 105}, {9, 0, false, 2},   {11, 0, false, 4},   {17, 0, false, 13}, {84, 0, false, 81},
        {99, 0, false, 91},   {110, 0, false, 110}, {-2, 0, true, 70},
        {90, 0, false, 60},  // no palace-rank row: a palace rank above 0 makes the family rich
        {0, 0, true, 60},     {0, 0, false, 70},
    };
    for (const auto& c : cases) {
        person& child = w.add(3, 8);
        child.ni[person::slot::pjob] = c.pjob;
        child.ni[person::slot::jobl] = c.rich ? 1 : 0;
        child.sp(c.sp);
        EXPECT_EQ(faces::child_cloth_key(child.id(), child), c.cloth) << c.pjob << " " << c.sp;
    }
}

// The mark fixes the head dress as two layers, upper and lower, so the single layer acch has to
// stay empty.
TEST_F(costume_test, a_child_in_costume_105_wears_the_fixed_head_dress) {
    person& child = with_face(w.add(4, 8));
    child.sp(105);
    ASSERT_TRUE(root::facecamera0.compose(child.id()));
    EXPECT_EQ(shown("cloth"), "c2_cloth105");
    EXPECT_EQ(shown("acch_u"), "c2_acch105_u");
    EXPECT_EQ(shown("acch_b"), "c2_acch105_b");
    EXPECT_EQ(shown("acch"), "");
    EXPECT_EQ(shown("bhair"), "c2_bhair-1");
}

TEST_F(costume_test, tints_are_set_before_the_flagged_layers_show) {
    person& consort = with_face(w.add(4, 30));
    w.hold_rank(consort, 16);
    facerecord& f = dns::personsface.at(consort.id());
    // For palace rank 16 the table above names slots 35 and 43 as the hues, and here they are
    // given 200 and 120. The cloth value 0.6 is the 60 from slot 45 divided by 100.
    f[34] = 1, f[35] = 200, f[42] = 2, f[43] = 120, f[44] = 50, f[45] = 60;
    ASSERT_TRUE(root::facecamera0.compose(consort.id()));
    const auto& acc = root::facecamera0.rig.material(faces::rig_material::acchm);
    EXPECT_FLOAT_EQ(acc.param("_Hue"), 200);
    EXPECT_FLOAT_EQ(acc.param("_Sat"), 1);
    const auto& cloth = root::facecamera0.rig.material(faces::rig_material::clothm);
    EXPECT_FLOAT_EQ(cloth.param("_Hue"), 120);
    EXPECT_FLOAT_EQ(cloth.param("_Val"), 0.6f);
    EXPECT_EQ(shown("acce"), "c4_acce13");
    EXPECT_EQ(shown("acch_c"), "c4_acch14_c");  // hair4h[14]: the tinted layer only
    // The tinted layers must carry the material that received the values, or the hues set above
    // would not show on them.
    EXPECT_EQ(layer("acch_c").material, faces::rig_material::acchm);
    EXPECT_EQ(shown("acch"), "");
    EXPECT_EQ(shown("cloth_c"), "c4_cloth15_c");
    EXPECT_EQ(layer("cloth_c").material, faces::rig_material::clothm);
}

}  // namespace

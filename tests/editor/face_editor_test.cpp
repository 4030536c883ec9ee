// The face on the editor's form: the preview, new and inherited faces, and the face panel's controls.
#include <gtest/gtest.h>

#include "editor/face_editor.h"
#include "editor_stage.h"

namespace {

// Finds the first layer of that sprite name in the recorder's list of the last drawing, or null.
// The pointer goes into that list, so fetch it anew after each step that draws.
const platform::recording_face_renderer::layer* drawn(const std::string& sprite) {
    for (const auto& l : platform::face_render_stand_in().last)
        if (l.sprite.name == sprite) return &l;
    return nullptr;
}

// Person 2 has sex code 3 from the stage's cast, hence the c3 prefix of the sprites. The age of 10
// must not change which look is drawn.
TEST(face_editor, the_preview_draws_the_adult_look_with_old_marks_whatever_the_age) {
    editor_stage s;
    s.cast(2);
    s.start();
    person& boy = dns::person_at(2);
    boy.age(10);
    facerecord& face = dns::personsface.at(2);
    face[2] = 7;
    face[5] = 2;
    // Slots 10 to 12 tint the body as whole numbers: the hue goes to the material as it is, the
    // other two as hundredths, so 57 becomes 0.57 and 120 becomes 1.2.
    face[10] = 30;
    face[11] = 57;
    face[12] = 120;
    s.click("lrect/content/bt2");
    ASSERT_NE(drawn("c3_body7"), nullptr);
    EXPECT_EQ(drawn("c3_body7")->sprite.resource, "body/c3");
    EXPECT_FLOAT_EQ(drawn("c3_body7")->material.param("_Hue"), 30.0f);
    EXPECT_FLOAT_EQ(drawn("c3_body7")->material.param("_Sat"), 0.57f);
    EXPECT_FLOAT_EQ(drawn("c3_body7")->material.param("_Val"), 1.2f);
    for (const std::string& sprite : std::vector<std::string>{"c3_ear0", "c3_cloth24", "c3_eye2", "c3_eyeb2",
                                     "c3_olde" + std::to_string(dns::olde3[2])})
        EXPECT_NE(drawn(sprite), nullptr) << sprite;
    EXPECT_NE(s.view("face/Image").raw_image(), nullptr);
}

TEST(face_editor, steppers_wrap_at_the_limit_of_the_persons_sex) {
    struct stepping {
        int id;
        int start;
        const char* button;
        int shown;
    };
    // Person 1 has sex code 4 (body limit 4), person 2 sex code 3 (limit 9).
    const stepping cases[] = {{2, 9, "rbt", 0}, {2, 0, "lbt", 9}, {1, 4, "rbt", 0}, {1, 0, "lbt", 4}, {2, 3, "rbt", 4}};
    for (const stepping& c : cases) {
        editor_stage s;
        s.cast(2);
        s.start();
        dns::personsface.at(c.id)[2] = c.start;
        // Shown after the record is changed, so the form and the panel work on this person and the
        // start value.
        addp::showperson(c.id);
        // A second set of handlers would step twice per click: the last case would go from 3 to 5
        // instead of 4, and a wrap from 9 would end at 1 instead of 0.
        s.click("face/bt1");
        s.click("face/bt1");  // opened twice: one handler still
        EXPECT_EQ(s.text("creatface/content/bg2/face0/Text"), std::to_string(c.start));
        s.click(std::string("creatface/content/bg2/face0/") + c.button);
        EXPECT_EQ(dns::personsface.at(c.id)[2], c.shown) << c.id << " " << c.start << " " << c.button;
        EXPECT_EQ(s.text("creatface/content/bg2/face0/Text"), std::to_string(c.shown));
        // The step must reach the record, the label and the drawn preview alike.
        EXPECT_NE(drawn("c" + std::to_string(dns::person_at(c.id).sex()) + "_body" + std::to_string(c.shown)), nullptr);
    }
}

TEST(face_editor, a_slider_stores_its_value_truncated_and_tints_at_once) {
    editor_stage s;
    s.cast(1);
    s.start();
    s.click("face/bt1");
    s.ui.move_slider(editor_stage::at("creatface/content/bg2/face02/Slider"), 57.9f);
    EXPECT_EQ(dns::personsface.at(1)[11], 57);
    // The tint comes from the stored 57, not from the slider's 57.9, which would give 0.579.
    EXPECT_FLOAT_EQ(addp::m1().param("_Sat"), 0.57f);
    s.ui.move_slider(editor_stage::at("creatface/content/bg6/face01/Slider"), 200.6f);
    EXPECT_EQ(dns::personsface.at(1)[16], 200);
    EXPECT_FLOAT_EQ(addp::m3().param("_Hue"), 200.0f);
    // Opening the panel again sets the sliders to the record without writing it.
    dns::personsface.at(1)[11] = 80;
    // The record was set to 80 behind the panel's back while the slider still stood near 57.
    // Opening must carry the value from record to slider and not the other way.
    s.click("face/bt1");
    EXPECT_FLOAT_EQ(s.view("creatface/content/bg2/face02/Slider").slider()->value(), 80.0f);
    EXPECT_EQ(dns::personsface.at(1)[11], 80);
    s.click("creatface/content/enterbt");
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("creatface")));
}

TEST(face_editor, a_child_inherits_the_ear_of_its_own_sexs_parent_and_the_tints_of_the_other) {
    editor_stage s;
    s.cast(3);
    s.start();
    // 3 is a daughter (sex code 4) of father 2 and mother 1.
    person& child = dns::person_at(3);
    child.sex(4);
    child.fa(2);
    child.mo(1);
    // The parents get different ears so that the one inherited shows its source; the mother shares
    // the daughter's sex code 4.
    dns::personsface.at(1)[3] = 1;  // the mother's ear
    dns::personsface.at(2)[3] = 0;
    // Twelve seeds, because part of the face is drawn at random and the rules must hold for every
    // draw tried.
    for (int seed = 0; seed < 12; ++seed) {
        platform::seed_random(static_cast<std::uint64_t>(seed));
        addp::showperson(3);
        s.click("face/bt0");
        const facerecord& face = dns::personsface.at(3);
        const facerecord& mother = dns::personsface.at(1);
        const facerecord& father = dns::personsface.at(2);
        EXPECT_EQ(face[3], 1) << seed;
        int kept_random = 0;
        // Counts the slots among 2, 4, 5 and 6 that differ from the mother's. At most one may, and
        // none need to, since a random value can equal hers.
        for (int k : {2, 4, 5, 6}) kept_random += face[static_cast<size_t>(k)] != mother[static_cast<size_t>(k)];
        EXPECT_LE(kept_random, 1) << seed;
        for (size_t k = 10; k <= 18; ++k) EXPECT_EQ(face[k], father[k]) << seed << " slot " << k;
        // Slots 0 and 1 stay the child's own: its id and its sex code.
        EXPECT_EQ(face[0], 3);
        EXPECT_EQ(face[1], 4);
    }
}

TEST(face_editor, one_recorded_parent_gives_a_random_face_and_no_parent_face_is_a_refusal) {
    editor_stage s;
    s.cast(3);
    s.start();
    person& child = dns::person_at(3);
    child.fa(2);
    addp::showperson(3);
    platform::seed_random(5);
    const facerecord expected = dns::creatface(3, child.sex(), 0);
    // Seeded again with the same number, so the click must make the same draws as the direct call
    // above; an extra draw before the face would give another result.
    platform::seed_random(5);
    s.click("face/bt0");
    EXPECT_EQ(dns::personsface.at(3), expected);
    child.mo(1);
    dns::personsface.erase(1);
    // A copy, not a reference: a reference would follow the record and the comparison could never
    // fail.
    const facerecord before = dns::personsface.at(3);
    s.click("face/bt0");
    EXPECT_EQ(dns::personsface.at(3), before);
}

}  // namespace

/*
 * Dresses the rig of root::facecamera0 for one person at a time and checks which sprite, atlas,
 * material and tint its layers end up with. A case makes a person with world_builder, gives them a
 * hand-made record through with_face, changes the slots or marks it is about, and calls compose,
 * which goes past the queue and the frame loop. The rig is one shared object that the next compose
 * dresses again, so a case reads its layers before it draws another person. Only the last test
 * goes through addface and the loop, because it needs what the renderer received.
 */
#include "face_fixture.h"

#include "faces/costumes.h"

namespace {

class drawing_test : public face_test {
protected:
    // Composes the face of p on the single-face rig; true when it was dressed.
    bool compose(const person& p) { return root::facecamera0.compose(p.id()); }
};

// The ages sit on both sides of each boundary: 3 still has the baby body, 4 to 15 the child body,
// and 16 is the first adult one. Flag 23 puts a person of 40 back into the child look, so age
// alone does not decide.
TEST_F(drawing_test, the_look_follows_age_and_flag_23) {
    struct look_case {
        int age;
        bool flag23;
        const char* body;
        const char* atlas;
    };
    const look_case cases[] = {
        {0, false, "c2_babybody", "body/c2"}, {3, false, "c2_babybody", "body/c2"},
        {4, false, "c2_body0", "body/c2"},    {15, false, "c2_body0", "body/c2"},
        {16, false, "c4_body1", "body/c4"},   {40, true, "c2_body0", "body/c2"},
    };
    for (const auto& c : cases) {
        person& p = with_face(w.add(4, c.age));
        if (c.flag23) p.flags.add(23);
        ASSERT_TRUE(compose(p)) << c.age;
        EXPECT_EQ(layer("body").sprite.name, c.body) << c.age;
        EXPECT_EQ(layer("body").sprite.resource, c.atlas) << c.age;
        EXPECT_EQ(layer("body").material, faces::rig_material::bodym);
        EXPECT_EQ(layer("ico").sprite.resource, "body/faceico4");
        // Hidden for the person of 40 too, as none of these ages is past 45.
        EXPECT_EQ(layer("om").visible, false) << c.age;
    }
}

// Sex code 3 takes its baby and child sprites from the c1 set, where code 4 takes its young bodies
// from c2. Both persons are drawn on the same rig in turn, so the second half also shows that a
// layer used by the baby is hidden again for the child.
TEST_F(drawing_test, the_baby_and_child_looks_dress_their_own_layers) {
    person& baby = with_face(w.add(3, 2));
    ASSERT_TRUE(compose(baby));
    EXPECT_EQ(shown("fhair"), "c1_babyhair");
    EXPECT_EQ(shown("cloth"), "c1_babycloth");
    EXPECT_EQ(layer("cloth").material, faces::rig_material::normalm);
    EXPECT_EQ(shown("acch_b"), "c1_babyacch_b");
    EXPECT_EQ(layer("acch_b").material, faces::rig_material::normalm);
    EXPECT_EQ(shown("ear"), "c1_babyear0");
    for (const char* hidden : {"brow", "eye", "eyeb", "mou", "bhair"}) EXPECT_EQ(shown(hidden), "") << hidden;

    person& child = with_face(w.add(3, 8));
    child.tags.add(13);
    ASSERT_TRUE(compose(child));
    EXPECT_EQ(shown("eyeb"), "c1_eyeb0");
    EXPECT_EQ(shown("bhair"), "c1_bhair0");
    EXPECT_EQ(shown("accf"), "c1_accf0");
    EXPECT_EQ(shown("cloth"), "c1_cloth70");  // not of a rich family
    EXPECT_EQ(shown("acch_b"), "");           // the baby's head-dress does not stay
}

TEST_F(drawing_test, old_age_marks_come_after_45_unless_tag_0) {
    struct age_case {
        int age;
        bool tag0;
        bool marks;
    };
    // The limit is strict: 45 gives no marks, 46 gives both, and tag 0 takes both away again at
    // 46. Slots 5 and 6 hold table positions rather than sprite numbers, so position 0 ends in
    // c3_olde1.
    for (const auto& c : {age_case{45, false, false}, age_case{46, false, true}, age_case{46, true, false}}) {
        person& p = with_face(w.add(3, c.age));
        dns::personsface.at(p.id())[5] = 0;   // olde3[0] = 1
        dns::personsface.at(p.id())[6] = 20;  // oldm3[20] = 20
        if (c.tag0) p.tags.add(0);
        ASSERT_TRUE(compose(p));
        EXPECT_EQ(shown("oe"), c.marks ? "c3_olde1" : "") << c.age << c.tag0;
        EXPECT_EQ(shown("om"), c.marks ? "c3_oldm20" : "") << c.age << c.tag0;
    }
}

TEST_F(drawing_test, the_rulers_eyes_the_hair_fallbacks_and_the_short_back_hair) {
    person& ruler = with_face(w.ruler(4, 30));
    ASSERT_TRUE(compose(ruler));
    // The records of the ruler and of the commoner below hold the same values for the eyes; being
    // the ruler switches the sprite from eye1 to eyee1.
    EXPECT_EQ(shown("eye"), "c4_eyee1");
    EXPECT_EQ(shown("eyeb"), "c4_eyeb1");

    person& p = with_face(w.add(4, 30));
    dns::personsface.at(p.id())[7] = 99;  // no such back hair in the atlas
    // Index 99 falls back to sprite 0 on both hair layers instead of failing the drawing.
    dns::personsface.at(p.id())[8] = 99;
    ASSERT_TRUE(compose(p));
    EXPECT_EQ(shown("eye"), "c4_eye1");
    EXPECT_EQ(shown("bhair"), "c4_bhair0");
    EXPECT_EQ(shown("fhair"), "c4_fhair0");
    EXPECT_EQ(layer("bhair").material, faces::rig_material::hairm);

    // Two separate causes lead to the same back hair -1: round 0 holds rank 94, round 1 has sp
    // 105. A new person in each round keeps the two from working together.
    for (int mark : {0, 1}) {
        person& q = with_face(w.add(4, 30));
        if (mark) q.sp(105); else w.hold_rank(q, 94);
        ASSERT_TRUE(compose(q));
        EXPECT_EQ(shown("bhair"), "c4_bhair-1");
    }
}

// with_face runs while the person still reads sex code 4, so slot 1 of the record holds 4 and
// keeps the body in c4. The drawing leaves the person with code 3, yet the icon is the one of code
// 4, so it is picked before the change.
TEST_F(drawing_test, office_9_counts_as_sex_code_3_after_the_icon) {
    person& p = with_face(w.official(9, 1, 4, 30));
    p.tags.add(13);
    ASSERT_TRUE(compose(p));
    EXPECT_EQ(p.sex(), 3);
    EXPECT_EQ(layer("ico").sprite.resource, "body/faceico4");
    EXPECT_EQ(layer("body").sprite.resource, "body/c4");  // the atlas follows the face
    EXPECT_EQ(shown("accf"), "c4_accf1");
    EXPECT_EQ(shown("cloth"), "c4_cloth103");
    EXPECT_EQ(shown("fhair"), "");
    EXPECT_EQ(shown("bhair"), "");
}

TEST_F(drawing_test, tints_come_from_the_record_and_an_all_zero_tint_stays_neutral) {
    person& p = with_face(w.add(4, 30));
    facerecord& f = dns::personsface.at(p.id());
    // Hue is passed on as it stands, while saturation and value are stored as percentages: 80
    // becomes 0.8 and 90 becomes 0.9.
    f[10] = 10, f[11] = 80, f[12] = 90;
    f[30] = 0, f[31] = 0, f[32] = 0, f[33] = 0;  // a commoner wearing clothing 70 with an unset colour
    ASSERT_TRUE(compose(p));
    const auto& skin = root::facecamera0.rig.material(faces::rig_material::bodym);
    EXPECT_FLOAT_EQ(skin.param("_Hue"), 10);
    EXPECT_FLOAT_EQ(skin.param("_Sat"), 0.8f);
    EXPECT_FLOAT_EQ(skin.param("_Val"), 0.9f);
    // Taken literally, the zeros would give 0 for both parameters; an all-zero tint leaves them at
    // 1 instead.
    const auto& cloth = root::facecamera0.rig.material(faces::rig_material::clothm);
    EXPECT_FLOAT_EQ(cloth.param("_Sat"), 1.0f);
    EXPECT_FLOAT_EQ(cloth.param("_Val"), 1.0f);
}

TEST_F(drawing_test, a_male_ruler_is_drawn_without_a_costume_row_of_his_own) {
    person& king = with_face(w.ruler(3, 30));
    // compose still returns true: the missing costume hides cloth and acch and is logged, while
    // body and eyes are dressed as usual.
    ASSERT_TRUE(compose(king));
    EXPECT_EQ(shown("body"), "c3_body1");
    EXPECT_EQ(shown("eye"), "c3_eyee1");
    EXPECT_EQ(shown("cloth"), "");  // costume 0 is not in the tables of sex code 3
    EXPECT_EQ(shown("acch"), "");
    EXPECT_FALSE(log.contains("posterr"));
    EXPECT_TRUE(log.contains("costume 0 missing"));
}

// Four persons take the failure paths in turn: no face at all, no face but a past life with one, a
// broken face of their own, and a past life without a face. The log is cleared before each later
// step, so a message left by an earlier person cannot satisfy a check.
TEST_F(drawing_test, failures_report_and_copy_the_past_life_only_without_an_own_face) {
    person& lost = w.add(4, 30);  // no face, no past life
    EXPECT_FALSE(compose(lost));
    EXPECT_TRUE(log.contains("noface" + std::to_string(lost.id())));
    EXPECT_FALSE(root::facecamera0.onshow);

    person& past = with_face(w.add(4, 60));
    dns::personsface.at(past.id())[2] = 3;
    person& reborn = w.add(4, 20);
    reborn.pastlife(past.id());
    log.clear();
    // The copy is made inside the failing call. It returns false, but afterwards the record is
    // there, with slot 0 rewritten to the new owner's id and that id entered in dns::saveface.
    EXPECT_FALSE(compose(reborn));  // no own face: takes the past life's
    const facerecord& copy = dns::personsface.at(reborn.id());
    EXPECT_EQ(copy[0], reborn.id());
    EXPECT_EQ(copy[2], 3);
    EXPECT_TRUE(dns::saveface.contains(reborn.id()));
    EXPECT_TRUE(log.contains("[" + std::to_string(reborn.id()) + ",4,3,"));
    EXPECT_TRUE(compose(reborn));  // the next drawing uses it
    EXPECT_EQ(shown("body"), "c4_body3");

    person& own = with_face(w.add(4, 20));
    own.pastlife(past.id());
    // Seven slots leave 0 to 6, so hair slots 7 and 8 are out of reach. The past life has a whole
    // record, yet it is not copied over the broken one.
    dns::personsface.at(own.id()).resize(7);  // too short for the hair slots
    log.clear();
    EXPECT_FALSE(compose(own));
    EXPECT_EQ(dns::personsface.at(own.id()).size(), 7u);  // its own face is kept
    EXPECT_TRUE(log.contains("game_error"));
    EXPECT_FALSE(root::facecamera0.onshow);

    person& orphan = w.add(4, 20);
    orphan.pastlife(lost.id());  // the past life has no face either
    log.clear();
    EXPECT_FALSE(compose(orphan));
    EXPECT_TRUE(log.contains("noface" + std::to_string(orphan.id())));
    EXPECT_FALSE(root::facecamera0.onshow);
}

TEST_F(drawing_test, an_old_age_index_past_its_table_fails_the_drawing) {
    person& p = with_face(w.add(4, 50));
    // Valid positions are 0 to 33, and at 50 the marks are due, so the slot is used. Unlike an
    // unknown hair index, this one has no fallback.
    dns::personsface.at(p.id())[5] = 40;  // olde4 has 34 entries
    EXPECT_FALSE(compose(p));
    EXPECT_TRUE(log.contains("old-age eye"));
}

TEST_F(drawing_test, layers_render_in_the_catalogue_order) {
    person& p = with_face(w.add(4, 30));
    platform::ui::view top;
    platform::ui::view& img = top.add_child("img");
    root::facecamera0.addface(p.id(), img);
    loop.step_frames(2);
    ASSERT_EQ(recorder().renders, 1);
    std::vector<std::string> drawn;
    for (const auto& l : recorder().last) drawn.push_back(l.sprite.name);
    // The list is compared as a whole, so a layer that is added, missing or moved fails it. The
    // last entry is a layer drawn without a sprite name.
    const std::vector<std::string> expected{"c4_bhair1", "c4_ear0", "c4_body1", "c4_cloth71_c",
                                            "c4_mou1", "c4_eyeb1", "c4_eye1", "c4_brow1", "c4_fhair1", ""};
    EXPECT_EQ(drawn, expected);
}

}  // namespace

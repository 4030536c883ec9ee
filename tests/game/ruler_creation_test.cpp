/*
 * Drives the new-game creation panel through its on-screen controls and checks what each control
 * leaves behind. The fixture opens a fresh panel before every test, and clicks, sliders and typed
 * names then act on the same shared world data that the checks read back. The look of the preview
 * is judged from the layers recorded at its last drawing. Confirming with enterbt either stores
 * the names and the ruler's face and moves on to the opening's black screen, or shows a tip and
 * leaves the panel up.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_scene.h"
#include "game/new_game.h"
#include "game/ruler_creation.h"
#include "platform/face_render.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace {

const std::string panel = "Canvas/this1/startgame/content/";

class creation : public ::testing::Test {
protected:
    void SetUp() override {
        scene.use_cast(small_cast());
        root::startgame();
        // A fatal failure in SetUp makes gtest skip the test body, so no test clicks on a panel
        // that never opened.
        ASSERT_TRUE(scene.ui.is_shown("Canvas/this1/startgame"));
    }
    void click(const std::string& path) { scene.ui.click(panel + path); }
    // The sprite and material of a preview layer as last drawn.
    const platform::recording_face_renderer::layer& drawn(const std::string& sprite) {
        for (const auto& l : platform::face_render_stand_in().last)
            if (l.sprite.name == sprite) return l;
        // Throwing on a missing layer lets EXPECT_NO_THROW around this call serve as the check
        // that a sprite was drawn.
        throw game_error("no layer " + sprite + " in the last drawing");
    }
    shell_scene scene;
};

TEST_F(creation, stepped_rows_wrap_at_both_ends_and_redraw_the_preview) {
    struct row {
        const char* path;
        const char* key;
        int top;
    };
    // The third value is the highest index of the row, so bdc runs 0 to 7: from 0, left gives 7,
    // right gives 0 again, and right once more gives 1.
    for (row r : {row{"bg2/face0", "bd", 4}, row{"bg2/face1", "bdc", 7}, row{"bg3/face2", "e", 29},
                  row{"bg3/face3", "ec", 8}, row{"bg4/face4", "br", 13}, row{"bg5/face5", "m", 31},
                  row{"bg6/face6", "fh", 23}, row{"bg6/face8", "bh", 17}}) {
        dns::ints.set(r.key, 0);
        click(std::string(r.path) + "/lbt");
        EXPECT_EQ(dns::ints[r.key], r.top) << r.key;
        click(std::string(r.path) + "/rbt");
        EXPECT_EQ(dns::ints[r.key], 0) << r.key;
        click(std::string(r.path) + "/rbt");
        EXPECT_EQ(dns::ints[r.key], 1) << r.key;
    }
    // The loop leaves all eight keys at 1, which is why the checks below look for sprites ending
    // in 1 and read row 1 of the colour tables.
    EXPECT_EQ(scene.ui.text_of(panel + "bg2/face0/Text"), "1");
    EXPECT_NO_THROW(drawn("c4_body1"));
    EXPECT_NO_THROW(drawn("c4_eyeb1"));
    EXPECT_NO_THROW(drawn("c4_eyee1"));
    // Swatches show the table's colour; the skin material takes its hue, saturation and value.
    const dns::colour eye = dns::eyecolors[1];
    EXPECT_FLOAT_EQ(scene.ui.find(panel + "bg3/face3/Image").image()->tint.b, eye.b / 255.0f);
    EXPECT_FLOAT_EQ(drawn("c4_body1").material.param("_Sat"), dns::bodycolor[1][1] / 100.0f);
    EXPECT_FLOAT_EQ(drawn("c4_eyeb1").material.param("_Hue"), static_cast<float>(dns::eyecolor[1][0]));
}

TEST_F(creation, the_hair_sliders_change_only_the_hair) {
    // Kept as a copy, because drawn returns a reference into the recorded drawing and moving the
    // slider draws again.
    const auto before_body = drawn("c4_body2").material;
    scene.ui.move_slider(panel + "bg6/face7/Slider", 200);
    EXPECT_EQ(dns::ints["hhue"], 200);
    EXPECT_FLOAT_EQ(drawn("c4_fhair11").material.param("_Hue"), 200.0f);
    EXPECT_FLOAT_EQ(drawn("c4_bhair0").material.param("_Hue"), 200.0f);
    EXPECT_EQ(drawn("c4_body2").material, before_body);
    scene.ui.move_slider(panel + "bg6/face9/Slider", 75);
    // Saturation is scaled from percent, 75 to 0.75, while the hue above reaches the material
    // unscaled.
    EXPECT_FLOAT_EQ(drawn("c4_fhair11").material.param("_Sat"), 0.75f);
    EXPECT_EQ(drawn("c4_fhair11").sprite.resource, "body/c4");
}

TEST_F(creation, the_birthday_follows_the_days_of_each_month) {
    person& ruler = dns::person_at(1);
    const auto set = [&](int m, int d) {
        ruler.birthm(m);
        ruler.birthd(d);
    };
    struct month_case {
        int m, d, next_m, next_d;
    };
    // The day is cut to the length of the month stepped into: 31 January becomes 28 February.
    // December wraps to January. In this calendar August has 30 days and September 31.
    for (month_case c : {month_case{12, 5, 1, 5}, {1, 31, 2, 28}, {3, 31, 4, 30}, {7, 31, 8, 30}, {8, 30, 9, 30}}) {
        set(c.m, c.d);
        click("bg1/text2/mbt");
        EXPECT_EQ(ruler.birthm(), c.next_m) << c.m;
        EXPECT_EQ(ruler.birthd(), c.next_d) << c.m;
    }
    // Relies on the list's last case, which steps from August to September.
    EXPECT_EQ(scene.ui.text_of(panel + "bg1/text2/mbt/Text"), "9");
    struct day_case {
        int m, last;
    };
    for (day_case c : {day_case{2, 28}, {8, 30}, {9, 31}}) {
        set(c.m, c.last - 1);
        click("bg1/text2/dbt");
        EXPECT_EQ(ruler.birthd(), c.last) << c.m;
        click("bg1/text2/dbt");
        EXPECT_EQ(ruler.birthd(), 1) << c.m;
    }
}

TEST_F(creation, names_are_cut_to_two_characters_not_bytes) {
    // Three characters but nine bytes in UTF-8; the cut must keep the first two whole, which take
    // six.
    scene.ui.type_into(panel + "bg1/input0/InputField", "欧阳修");
    scene.ui.type_into(panel + "bg1/input1/InputField", "Li Ming");
    scene.ui.type_into(panel + "bg7/text0/InputField", "大");
    scene.ui.type_into(panel + "bg7/text1/InputField", "永乐长安");
    click("enterbt");
    EXPECT_EQ(dns::helps["hnamel"], "欧阳");
    EXPECT_EQ(dns::helps["hnamef0"], "Li");
    EXPECT_EQ(dns::helps["dname"], "大");
    EXPECT_EQ(dns::helps["dyear0"], "永乐");
    EXPECT_FALSE(scene.ui.is_shown("Canvas/this1/startgame"));
    EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/blackevent"));
}

// Fields are checked in the order hnamel, hnamef0, dname, dyear0. An empty field's own key is
// still stored before the refusal, while the later key named in the row is not.
TEST_F(creation, the_first_empty_name_is_refused_with_its_tip_and_the_panel_stays) {
    struct refusal {
        // Unfilled slots are null pointers, which the loop below skips.
        const char* empty[4];  // fields left empty
        const char* tip;
        const char* stored_last;  // the last key stored before the refusal
        const char* not_stored;
    };
    const refusal cases[] = {
        {{"bg1/input0/InputField", "bg7/text0/InputField"}, "noname1", "hnamel", "dname"},
        {{"bg1/input1/InputField"}, "noname1", "hnamef0", "dname"},
        {{"bg7/text0/InputField", "bg7/text1/InputField"}, "nonamed", "dname", "dyear0"},
        {{"bg7/text1/InputField"}, "nonamer", "dyear0", ""},
    };
    for (const refusal& c : cases) {
        // Reopening has to put names back into the fields emptied by earlier rows; otherwise the
        // third row would meet noname1 before nonamed.
        root::startgame();
        for (const char* field : c.empty)
            if (field) scene.ui.type_into(panel + field, "");
        click("enterbt");
        EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/helps")) << c.tip;
        EXPECT_EQ(scene.ui.text_of("Canvas/this1/helps/Image/Text"), dns::af.at(c.tip));
        EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/startgame"));
        EXPECT_TRUE(dns::helps.contains(c.stored_last)) << c.tip;
        if (*c.not_stored) {
            EXPECT_FALSE(dns::helps.contains(c.not_stored)) << c.tip;
        }
        EXPECT_FALSE(scene.ui.is_shown("Canvas/this1/blackevent"));
        // A tip left open could satisfy the next round's is_shown check.
        scene.ui.click("Canvas/this1/helps");
    }
}

TEST_F(creation, confirming_writes_the_rulers_face_over_the_preset_one) {
    facerecord& preset = dns::personsface.at(1);
    // Entries 1, 19 and 20 get values unlike those expected after confirming (4, 100, 100), so a
    // head left unwritten would fail.
    preset[1] = 3;
    preset[19] = 7;
    preset[20] = 8;
    preset[30] = 55;  // a costume part the panel does not set
    dns::ints.set("bd", 3);
    dns::ints.set("bdc", 2);
    dns::ints.set("ec", 4);
    dns::ints.set("hhue", 30);
    click("enterbt");
    const facerecord& face = dns::personsface.at(1);
    const facerecord expected_head{1, 4, 3, 0, 7, 8, 14, 0, 11, 0, 0, 100, 110, 258, 160, 100, 30, 41, 33, 100, 100};
    // Only the first 21 entries are compared: bd 3 lands at index 2 and hhue 30 at index 16. Entry
    // 30 lies beyond them and must keep its 55.
    EXPECT_EQ(facerecord(face.begin(), face.begin() + 21), expected_head);
    EXPECT_EQ(face[30], 55);
    EXPECT_NE(dns::saveface.at(1).find("[1,4,3,0,7,8,14,0,11,0"), std::string::npos) << dns::saveface.at(1);
}

}  // namespace

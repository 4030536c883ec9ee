#include "platform/sdl/face_painter.h"

#include <gtest/gtest.h>

#include "faces/face_camera.h"
#include "fixtures/world_builder.h"
#include "platform/assets.h"
#include "rules/world/faces.h"
#include "sdl_test_support.h"
#include "world/dns.h"
#include "world/init.h"

namespace {

using platform::face_layer_draw;
using platform::sdl::face_painter;

struct rgba {
    int r, g, b, a;
};
rgba at(const std::vector<std::uint8_t>& px, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

class face_painter_test : public ::testing::Test {
protected:
    face_painter_test() : dir("face_painter") {
        // body/t: an 8 × 4 atlas, "left" the left half and "right" the right half of one 4 × 4 frame each.
        // The left frame is the iris base colour, opaque; the right one half-transparent white on its left column.
        sdl_test::write_png(dir.path() / "body" / "t.png", 8, 4, {189, 115, 76, 255}, {255, 255, 255, 0});
        dir.write("body/t.json", R"({"sprites": {"left": [0, 0, 4, 4], "right": [4, 0, 4, 4]}})");
        sdl_test::write_png(dir.path() / "body" / "half.png", 4, 4, {255, 255, 255, 128}, {0, 0, 0, 0});
    }
    platform::ui::material tint(float hue, float sat, float val) {
        platform::ui::material m;
        m.name = "body/rgbma";
        m.set("_Hue", hue);
        m.set("_Sat", sat);
        m.set("_Val", val);
        return m;
    }
    sdl_test::scratch_dir dir;
};

TEST_F(face_painter_test, the_material_turns_a_known_base_colour_into_its_swatch) {
    // The iris is drawn near hue 22; the editor's yellow eyes {328, 160, 160} show as (255, 231, 0) and the green
    // ones {258, 160, 100} as a green near the swatch (67, 197, 15): the hue is turned back by _Hue.
    face_painter painter({dir.path()});
    struct swatch {
        float hue, sat, val;
        rgba expected;
    };
    for (const swatch& s : {swatch{328, 1.6f, 1.6f, {255, 231, 0, 255}}, swatch{258, 1.6f, 1.0f, {8, 189, 20, 255}}}) {
        const platform::ui::material m = tint(s.hue, s.sat, s.val);
        const face_layer_draw layers[] = {{{"body/t", "left"}, &m}};
        std::vector<std::uint8_t> px;
        painter.render(layers, 4, 4, px);
        const rgba c = at(px, 4, 1, 1);
        EXPECT_NEAR(c.r, s.expected.r, 12) << s.hue;
        EXPECT_NEAR(c.g, s.expected.g, 12) << s.hue;
        EXPECT_NEAR(c.b, s.expected.b, 12) << s.hue;
        EXPECT_EQ(c.a, 255);
    }
}

TEST_F(face_painter_test, layers_compose_back_to_front_and_a_drawing_replaces_the_buffer) {
    face_painter painter({dir.path()});
    const platform::ui::material plain;
    const face_layer_draw both[] = {{{"body/t", "left"}, &plain}, {{"body/half", ""}, nullptr}};
    std::vector<std::uint8_t> px(4 * 4 * 4, 77);
    painter.render(both, 4, 4, px);
    const rgba over = at(px, 4, 0, 0);  // half-transparent white over the opaque base
    EXPECT_NEAR(over.r, (189 + 255) / 2, 2);
    EXPECT_EQ(over.a, 255);
    EXPECT_EQ(at(px, 4, 3, 3).r, 189);  // the upper layer is transparent there

    const face_layer_draw only_half[] = {{{"body/half", ""}, nullptr}, {{"body/t", "missing"}, nullptr}};
    painter.render(only_half, 4, 4, px);
    EXPECT_EQ(at(px, 4, 3, 3).a, 0);  // nothing of the earlier drawing is left
    EXPECT_EQ(at(px, 4, 0, 0).a, 128);
    EXPECT_EQ(at(px, 4, 0, 0).r, 255);
    painter.unload_unused();
    EXPECT_EQ(painter.loaded_count(), 0u);
}

TEST_F(face_painter_test, released_atlases_are_not_read_again_for_the_sprites_cut_from_them) {
    face_painter painter({dir.path()});
    const platform::ui::material m = tint(328, 1.6f, 1.6f);
    const face_layer_draw layers[] = {{{"body/t", "left"}, &m}, {{"body/t", "right"}, nullptr},
                                      {{"body/t", "missing"}, nullptr}};
    std::vector<std::uint8_t> first, again;
    painter.render(layers, 4, 4, first);
    EXPECT_EQ(painter.loaded_count(), 1u);
    painter.release_sources();
    EXPECT_EQ(painter.loaded_count(), 0u);  // the atlas is gone, its sprites (and the missing one) are kept
    EXPECT_EQ(painter.cut_count(), 3u);
    painter.render(layers, 4, 4, again);
    EXPECT_EQ(painter.loaded_count(), 0u);  // drawn without reading the atlas again
    EXPECT_EQ(again, first);
    EXPECT_EQ(at(again, 4, 3, 3).a, 255);  // the tinted base, from the kept sprite
    EXPECT_NEAR(at(again, 4, 3, 3).g, 231, 12);
    painter.unload_unused();
    EXPECT_EQ(painter.cut_count(), 0u);
}

TEST_F(face_painter_test, rendered_faces_of_the_game_are_varied_and_tinted) {
    face_painter painter({platform::assets_root() / "sprites"});
    platform::install_face_renderer(&painter);
    dns::init();
    world_builder w;
    platform::frame_loop loop;
    platform::ui::view top;
    std::vector<std::vector<std::uint8_t>> drawn;
    for (int i = 0; i < 3; ++i) {
        person& p = w.add(4, 30);
        facerecord face = dns::creatface(p.id(), 4, 0);
        face[10] = 0, face[11] = 100, face[12] = 100;  // the plain skin swatch (255, 203, 176)
        face[16] = i * 120;                            // hair turned a third round each
        dns::personsface.set(p.id(), face);
        platform::ui::view& img = top.add_child("face" + std::to_string(i));
        root::facecamera0.addface(p.id(), img);
        loop.step_frames(2);
        ASSERT_EQ(img.raw_image()->height(), 255);
        drawn.push_back(img.raw_image()->pixels());
    }
    platform::install_face_renderer(nullptr);
    // The cheek below the eyes is skin of the plain swatch.
    const rgba cheek = at(drawn[0], 256, 100, 150);
    EXPECT_NEAR(cheek.r, 255, 30);
    EXPECT_NEAR(cheek.g, 203, 30);
    EXPECT_NEAR(cheek.b, 176, 30);
    EXPECT_EQ(cheek.a, 255);
    size_t opaque = 0;
    for (size_t i = 3; i < drawn[0].size(); i += 4) opaque += drawn[0][i] != 0;
    EXPECT_GT(opaque, drawn[0].size() / 4 / 5);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
}

}  // namespace

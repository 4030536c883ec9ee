#pragma once
// A face rig as data: its named sprite layers in drawing order (back to front, the order the face art is drawn
// for), each with its sprite, the rig material it is drawn with and whether it shows, and the rig's six
// materials. A face rig of the game (faceCamera) dresses one for each face; a preview can dress one of its own.
// Rendering hands the shown layers with a sprite to the platform's face renderer (platform/face_render.h).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/parts.h"

namespace faces {

inline constexpr int face_size = 256;         // the render target is face_size × face_size
inline constexpr int face_image_height = 255; // the image is given the top-cut 256 × 255 part of it

// The rig's materials; `none` keeps the sprite as drawn.
enum class rig_material : std::uint8_t { none, bodym, eyem, hairm, clothm, acchm, normalm };

// Layer names, back to front.
inline constexpr std::array<std::string_view, 21> layer_names{
    "bhair", "acch_b_c", "acch_b", "ear", "body", "cloth_c", "cloth", "mou", "om", "eyeb", "eye",
    "oe", "brow", "accf", "fhair", "acch_c", "acch", "acch_u_c", "acch_u", "acce", "ico"};

struct rig_layer {
    std::string_view name;
    platform::ui::sprite_ref sprite;  // empty: the layer shows nothing
    rig_material material = rig_material::none;
    bool visible = true;
};

class face_rig {
public:
    // Every layer shown without a sprite; materials: five instances of "body/rgbma" (neutral) and "body/normalma".
    face_rig();

    rig_layer& layer(std::string_view name);  // game_error for a name the rig lacks
    const rig_layer& layer(std::string_view name) const;
    const std::array<rig_layer, layer_names.size()>& layers() const { return layers_; }

    void show(std::string_view name) { layer(name).visible = true; }
    void hide(std::string_view name) { layer(name).visible = false; }
    // Gives the layer an atlas sprite ("body/c3", "c3_body5") or a plain image (resource, "").
    void set_sprite(std::string_view name, std::string_view resource, std::string_view sprite);
    void set_material(std::string_view name, rig_material m) { layer(name).material = m; }

    platform::ui::material& material(rig_material m);
    const platform::ui::material* material_or_null(rig_material m) const;

    // Draws the shown layers that have a sprite, back to front, into a face_size × face_size RGBA buffer that
    // is replaced whole.
    void render(std::vector<std::uint8_t>& rgba) const;

private:
    std::array<rig_layer, layer_names.size()> layers_;
    std::array<platform::ui::material, 6> materials_;  // bodym .. normalm
};

// Sets a tint on a hue/saturation/value material: "_Hue" = hue in degrees, "_Sat" = sat / 100, "_Val" = val / 100.
// An all-zero tint (a colour the face never drew, such as the first clothing colour of generated faces) leaves the
// material neutral instead of painting the layer black.
void set_tint(platform::ui::material& m, int hue, int sat, int val);

}  // namespace faces

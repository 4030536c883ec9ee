/*
 * Holds one face as named layers plus six materials and turns it into pixels. Callers set sprite,
 * visibility and material by layer name; render then hands the visible layers, in their stored
 * order, to the platform renderer. The state stays between drawings, so what one face changes is
 * still there for the next.
 */
#include "faces/face_rig.h"

#include <string>

#include "platform/error.h"
#include "platform/face_render.h"

namespace faces {

face_rig::face_rig() {
    for (size_t i = 0; i < layer_names.size(); ++i) layers_[i].name = layer_names[i];
    for (size_t i = 0; i < 5; ++i) {
        materials_[i].name = "body/rgbma";
        set_tint(materials_[i], 0, 100, 100);
    }
    materials_[5].name = "body/normalma";
}

rig_layer& face_rig::layer(std::string_view name) {
    return const_cast<rig_layer&>(static_cast<const face_rig&>(*this).layer(name));
}

const rig_layer& face_rig::layer(std::string_view name) const {
    for (const rig_layer& l : layers_)
        if (l.name == name) return l;
    throw game_error("face rig has no layer \"" + std::string(name) + "\"");
}

void face_rig::set_sprite(std::string_view name, std::string_view resource, std::string_view sprite) {
    layer(name).sprite = {std::string(resource), std::string(sprite)};
}

platform::ui::material& face_rig::material(rig_material m) {
    if (m == rig_material::none) throw game_error("face rig: no material to edit");
    // none has no entry in the array, so the index is the enum value less one.
    return materials_[static_cast<size_t>(m) - 1];
}

const platform::ui::material* face_rig::material_or_null(rig_material m) const {
    return m == rig_material::none ? nullptr : &materials_[static_cast<size_t>(m) - 1];
}

void face_rig::render(std::vector<std::uint8_t>& rgba) const {
    // Sized for the full layer count; only the first n entries are filled and passed on.
    std::array<platform::face_layer_draw, layer_names.size()> draws;
    size_t n = 0;
    for (const rig_layer& l : layers_)
        if (l.visible && !l.sprite.empty()) draws[n++] = {l.sprite, material_or_null(l.material)};
    platform::face_render().render(std::span(draws.data(), n), face_size, face_size, rgba);
}

void set_tint(platform::ui::material& m, int hue, int sat, int val) {
    // Three zeros count as no tint and become full saturation and value; 200, 80, 100 gives 200,
    // 0.8 and 1.0.
    if (hue == 0 && sat == 0 && val == 0) {
        sat = 100;
        val = 100;
    }
    m.set("_Hue", static_cast<float>(hue));
    m.set("_Sat", static_cast<float>(sat) / 100.0f);
    m.set("_Val", static_cast<float>(val) / 100.0f);
}

}  // namespace faces

#pragma once
// Drawing a face rig into pixels: the layers of one face, back to front, each a 256 × 256 frame sprite with its
// material (the hue/saturation/value material "body/rgbma", the plain "body/normalma", or none), composed into an
// RGBA buffer that replaces the buffer's old contents. The desktop backend composes the atlas sprites on the CPU;
// until it is installed (and in tests) a recording stand-in keeps the layers it was asked to draw and answers a
// transparent buffer.
//
// The material turns a sprite's hue back by "_Hue" degrees and multiplies its saturation and value by "_Sat" and
// "_Val" (clamped to 1): the face art is drawn around base colours chosen for that direction.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/parts.h"

namespace platform {

// One layer to draw: a sprite of an atlas ("body/c3", "c3_body5") or a plain image ("body/faceico3", "").
struct face_layer_draw {
    ui::sprite_ref sprite;
    const ui::material* material = nullptr;  // nullptr or an unnamed material: drawn as it is
};

class face_renderer {
public:
    virtual ~face_renderer() = default;
    // Draws the layers back to front into a width × height RGBA buffer (rows from the top). A sprite missing from
    // its atlas is skipped. The buffer is resized and fully overwritten: nothing of an earlier drawing remains.
    virtual void render(std::span<const face_layer_draw> layers, int width, int height,
                        std::vector<std::uint8_t>& rgba) = 0;
    // No drawing for a while: lets go of what the drawings were made from and do not need at once (the desktop
    // painter's atlases; the sprites it cut from them stay, within a budget).
    virtual void release_sources() {}
    // Lets go of the loaded atlases and images no drawing holds (they load again on the next use).
    virtual void unload_unused() {}
};

face_renderer& face_render();
// Installs an implementation (not owned); nullptr puts the stand-in back.
void install_face_renderer(face_renderer* renderer);
// Unloads every loaded face asset that nothing references any more (the world reset asks for it).
void unload_unused_assets();

// The stand-in and test double: records each drawing's layers (sprite and material parameters as they were when
// drawn) and writes a transparent buffer.
class recording_face_renderer : public face_renderer {
public:
    struct layer {
        ui::sprite_ref sprite;
        ui::material material;
    };
    void render(std::span<const face_layer_draw> layers, int width, int height,
                std::vector<std::uint8_t>& rgba) override;
    void release_sources() override { ++releases; }
    void unload_unused() override { ++unloads; }
    int renders = 0;
    int releases = 0;
    int unloads = 0;
    std::vector<layer> last;  // the layers of the latest drawing
};

// The recording stand-in behind face_render() while no renderer is installed.
recording_face_renderer& face_render_stand_in();

}  // namespace platform

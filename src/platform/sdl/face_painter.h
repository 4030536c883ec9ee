#pragma once
// The desktop face renderer: composes a face rig's layers on the CPU from the PNG atlases, each layer's pixels
// shifted by its hue/saturation/value material, into the RGBA buffer of the face image. Atlases load on first use
// (pixels only, no textures) and are let go by unload_unused.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/face_render.h"
#include "platform/sdl/sdl_support.h"

namespace platform::sdl {

class face_painter : public face_renderer {
public:
    explicit face_painter(std::vector<std::filesystem::path> roots);

    void render(std::span<const face_layer_draw> layers, int width, int height,
                std::vector<std::uint8_t>& rgba) override;
    void unload_unused() override;

    size_t loaded_count() const { return images_.size(); }

private:
    struct sprite_box {
        SDL_Rect source;  // in the image
        SDL_Rect opaque;  // the part of source with any alpha (relative to source); w 0: nothing to draw
    };
    struct image {
        surface_handle pixels;  // RGBA
        std::map<std::string, sprite_box, std::less<>> sprites;  // "" for a plain image
        bool missing = false;   // no such resource: drawn as nothing, logged once
    };
    image& load(const std::string& resource);
    const sprite_box* find(image& img, const std::string& resource, const std::string& name);

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, image, std::less<>> images_;
};

}  // namespace platform::sdl

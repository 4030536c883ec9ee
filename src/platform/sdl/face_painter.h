#pragma once
// The desktop face renderer: composes a face rig's layers on the CPU from the PNG atlases, each layer's pixels
// shifted by its hue/saturation/value material, into the RGBA buffer of the face image. A sprite is cut out of its
// atlas on first use (its opaque part, pixels only) and kept; the atlases are let go by release_sources once the
// faces are drawn (the face cameras ask when idle), so the memory follows the faces drawn, not the atlases (a grown
// face's atlas is 121 MB of pixels). The sprites kept stay within cut_budget_bytes, those drawn longest ago let go
// first (none drawn since the last release); unload_unused lets go of everything.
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
    void release_sources() override;
    void unload_unused() override;

    // Atlases and images held whole, and sprites cut out of them.
    size_t loaded_count() const { return images_.size(); }
    size_t cut_count() const { return cut_.size(); }
    static constexpr size_t cut_budget_bytes = 32u << 20;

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
    // A sprite's opaque part (opaque.w 0: nothing to draw, or no such sprite), and the batch that last drew it.
    struct cut_sprite {
        surface_handle pixels;  // RGBA, opaque.w × opaque.h
        SDL_Rect opaque{0, 0, 0, 0};
        unsigned long used = 0;
    };
    image& load(const std::string& resource);
    const sprite_box* find(image& img, const std::string& resource, const std::string& name);
    const cut_sprite& cut(const std::string& resource, const std::string& name);

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, image, std::less<>> images_;
    std::map<std::pair<std::string, std::string>, cut_sprite> cut_;
    size_t cut_bytes_ = 0;
    unsigned long batch_ = 1;
};

}  // namespace platform::sdl

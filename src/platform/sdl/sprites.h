#pragma once
// Sprites by name. A resource such as "body/c1" is an atlas: body/c1.png with body/c1.json holding
// {"sprites": {"<name>": [x, y, w, h], ...}}; a resource without a JSON file is a plain image used whole.
// Images load on first use and stay; hue/saturation/value variants are made once per shift and kept too.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/hsv_material.h"
#include "platform/sdl/sdl_support.h"

namespace platform::sdl {

struct sprite_ref {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{0, 0, 0, 0};
};

class sprite_library {
public:
    // Resources are looked for under each root in turn (assets/sprites first).
    sprite_library(SDL_Renderer* renderer, std::vector<std::filesystem::path> roots);

    // The sprite `name` of an atlas, or the whole plain image when name is empty; throws game_error when the
    // resource, its atlas entry or the file is missing or malformed.
    sprite_ref get(const std::string& resource, const std::string& name = "", const hsv_shift& shift = {});
    // As get, but a missing sprite answers nullptr and is logged once (drawing goes on without it).
    const sprite_ref* find(const std::string& resource, const std::string& name = "", const hsv_shift& shift = {});

    // The sprite names of an atlas (empty for a plain image).
    std::vector<std::string> names(const std::string& resource);

    // Drops material variants no frame has drawn for a while (a slider sweeping a hue makes one per value).
    void end_frame();
    size_t variant_count() const { return variants_.size(); }

private:
    struct image {
        surface_handle pixels;  // RGBA, kept for material variants
        texture_handle texture;
        std::map<std::string, SDL_Rect> rects;  // empty: plain image
        bool atlas = false;
    };
    image& load(const std::string& resource);
    SDL_Rect rect_of(const image& img, const std::string& resource, const std::string& name) const;

    SDL_Renderer* renderer_;
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, image> images_;
    struct variant {
        texture_handle texture;
        sprite_ref ref;
        unsigned long last_frame = 0;
    };
    variant& variant_of(const std::string& resource, const std::string& name, const hsv_shift& shift);

    std::map<std::tuple<std::string, std::string, hsv_shift>, variant> variants_;
    // What find answered before for the plain sprite, misses included, so a missing sprite costs one lookup and
    // one log line.
    std::map<std::pair<std::string, std::string>, std::optional<sprite_ref>> found_;
    unsigned long frame_ = 0;
};

// The sprite rectangles of an atlas index {"sprites": {name: [x, y, w, h]}} over an image of width × height;
// throws game_error for a malformed index or a rectangle outside the image.
std::map<std::string, SDL_Rect> read_atlas_index(const std::filesystem::path& json_path, int width, int height);
// The PNG of a resource under the first root that has it; game_error for a name that is empty, absolute or climbs.
std::optional<std::filesystem::path> find_sprite_png(const std::vector<std::filesystem::path>& roots,
                                                     const std::string& resource);

// Makes a texture from RGBA pixels; throws on failure.
texture_handle texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace platform::sdl

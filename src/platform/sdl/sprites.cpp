/*
 * Turns resource and sprite names into a texture plus a source rectangle the renderer can draw
 * from. A request loads the PNG and its optional JSON index on first use, then picks the
 * rectangle. A request with a colour shift goes on to cut that rectangle out, recolour it and keep
 * it as a texture of its own. Loaded images stay as long as the library, while shifted variants
 * are stamped with the frame counter on each use and dropped by end_frame once idle.
 */
#include "platform/sdl/sprites.h"

#include <SDL_image.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "platform/log.h"

namespace platform::sdl {

// The converted surface is only a stepping stone: SDL copies its pixels into the texture, so it
// can be freed on return, and the caller's surface is left as it was.
texture_handle texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface) {
    // In the canvas's own layout, so the software renderer blends with its fast blitters.
    surface_handle argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) throw_sdl_error("converting a texture's pixels");
    texture_handle texture(SDL_CreateTextureFromSurface(renderer, argb.get()));
    if (!texture) throw_sdl_error("making a texture");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

std::map<std::string, SDL_Rect> read_atlas_index(const std::filesystem::path& json_path, int width, int height) {
    std::map<std::string, SDL_Rect> rects;
    std::ifstream in(json_path);
    // With exceptions turned off, a syntax error gives a discarded value, so it ends in the same
    // game_error as a wrong layout.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object())
        throw game_error(json_path.string() + ": expected {\"sprites\": {name: [x, y, w, h]}}");
    for (const auto& [name, r] : doc["sprites"].items()) {
        if (!r.is_array() || r.size() != 4 || !r[0].is_number_integer() || !r[1].is_number_integer() ||
            !r[2].is_number_integer() || !r[3].is_number_integer())
            throw game_error(json_path.string() + ": sprite \"" + name + "\" needs [x, y, w, h]");
        SDL_Rect rect{r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
        // A rectangle may touch the edge but not cross it: in an image 64 wide, x 48 with w 16
        // ends at 64 and passes, w 17 is refused. Empty rectangles are refused too.
        if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > width ||
            rect.y + rect.h > height)
            throw game_error(json_path.string() + ": sprite \"" + name + "\" lies outside the image");
        rects[name] = rect;
    }
    return rects;
}

std::optional<std::filesystem::path> find_sprite_png(const std::vector<std::filesystem::path>& roots,
                                                     const std::string& resource) {
    // Resource names come from data: keep them inside the sprite folders.
    std::filesystem::path relative(resource);
    // Two dots anywhere in the name are refused, even inside a longer word such as "a..b".
    if (resource.empty() || relative.is_absolute() || resource.find("..") != std::string::npos)
        throw game_error("bad sprite resource name: \"" + resource + "\"");
    for (const auto& root : roots) {
        // The suffix is appended, not swapped in, so a name with a dot keeps it: "a.b" becomes
        // "a.b.png". Earlier roots win.
        auto png = root / (resource + ".png");
        if (std::filesystem::exists(png)) return png;
    }
    return std::nullopt;
}

sprite_library::sprite_library(SDL_Renderer* renderer, std::vector<std::filesystem::path> roots)
    : renderer_(renderer), roots_(std::move(roots)) {}

// The returned reference stays valid while other images load, because map nodes do not move and
// nothing erases from images_.
sprite_library::image& sprite_library::load(const std::string& resource) {
    if (auto it = images_.find(resource); it != images_.end()) return it->second;
    if (auto found = find_sprite_png(roots_, resource)) {
        const std::filesystem::path& png = *found;
        surface_handle loaded(IMG_Load(png.string().c_str()));
        if (!loaded) throw_sdl_error("reading " + png.string());
        image img;
        img.pixels = to_rgba(loaded.get());
        img.texture = texture_from_surface(renderer_, img.pixels.get());
        auto json_path = std::filesystem::path(png).replace_extension(".json");
        if (std::filesystem::exists(json_path)) {
            img.atlas = true;
            img.rects = read_atlas_index(json_path, img.pixels->w, img.pixels->h);
        }
        return images_.emplace(resource, std::move(img)).first->second;
    }
    throw game_error("sprite resource not found: \"" + resource + "\"");
}

SDL_Rect sprite_library::rect_of(const image& img, const std::string& resource, const std::string& name) const {
    // An empty name gives the whole picture, even for an atlas. A plain image also answers to its
    // own resource name.
    if (name.empty() || !img.atlas) {
        if (!name.empty() && name != resource)
            throw game_error("\"" + resource + "\" is a plain image, it has no sprite \"" + name + "\"");
        return SDL_Rect{0, 0, img.pixels->w, img.pixels->h};
    }
    auto it = img.rects.find(name);
    if (it == img.rects.end()) throw game_error("atlas \"" + resource + "\" has no sprite \"" + name + "\"");
    return it->second;
}

sprite_library::variant& sprite_library::variant_of(const std::string& resource, const std::string& name,
                                                   const hsv_shift& shift) {
    auto key = std::make_tuple(resource, name, shift);
    auto it = variants_.find(key);
    if (it == variants_.end()) {
        image& img = load(resource);
        SDL_Rect rect = rect_of(img, resource, name);
        surface_handle part(SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!part) throw_sdl_error("allocating a material variant");
        // Without this the blit would blend by alpha into the empty target and change translucent
        // pixels; the copy must be exact before the shift.
        SDL_SetSurfaceBlendMode(img.pixels.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(img.pixels.get(), &rect, part.get(), nullptr);
        shift_rgba_pixels(shift, static_cast<std::uint8_t*>(part->pixels), part->w, part->h, part->pitch);
        variant v;
        v.texture = texture_from_surface(renderer_, part.get());
        v.ref = sprite_ref{v.texture.get(), SDL_Rect{0, 0, rect.w, rect.h}};
        it = variants_.emplace(key, std::move(v)).first;
    }
    // Stamped on a hit as well as on creation, so a variant in use is not dropped.
    it->second.last_frame = frame_;
    return it->second;
}

sprite_ref sprite_library::get(const std::string& resource, const std::string& name, const hsv_shift& shift) {
    if (!shift.is_identity()) return variant_of(resource, name, shift).ref;
    image& img = load(resource);
    return sprite_ref{img.texture.get(), rect_of(img, resource, name)};
}

// The result points into the library's own maps. An unshifted one lasts as long as the library, a
// shifted one only until end_frame drops its variant, so ask again each frame.
const sprite_ref* sprite_library::find(const std::string& resource, const std::string& name, const hsv_shift& shift) {
    auto key = std::make_pair(resource, name);
    auto it = found_.find(key);
    if (it == found_.end()) {
        std::optional<sprite_ref> answer;
        try {
            // Looked up without the shift, so one cached answer, found or missing, serves every
            // shift of the sprite.
            answer = get(resource, name);
        } catch (const game_error& e) {
            log("sprite", e.what());
        }
        it = found_.emplace(key, answer).first;
    }
    if (!it->second) return nullptr;
    if (shift.is_identity()) return &*it->second;
    return &variant_of(resource, name, shift).ref;
}

void sprite_library::end_frame() {
    ++frame_;
    // A variant last used in frame 10 survives while the counter is at most 130 and goes at 131.
    std::erase_if(variants_, [this](const auto& entry) { return frame_ - entry.second.last_frame > 120; });
}

// Names come out in the map's sorted order, and a missing resource throws, as in load.
std::vector<std::string> sprite_library::names(const std::string& resource) {
    std::vector<std::string> out;
    for (const auto& [name, rect] : load(resource).rects) out.push_back(name);
    return out;
}

}  // namespace platform::sdl

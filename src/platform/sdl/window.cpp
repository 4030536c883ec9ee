#include "platform/sdl/window.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/error.h"
#include "platform/log.h"

namespace platform::sdl {

SDL_Rect canvas_box(int window_width, int window_height) {
    if (window_width <= 0 || window_height <= 0) return SDL_Rect{0, 0, 0, 0};
    // Compare w / h against 16 / 9 in integers to stay exact.
    long long wide = static_cast<long long>(window_width) * canvas_height;
    long long tall = static_cast<long long>(window_height) * canvas_width;
    int w, h;
    if (wide >= tall) {  // the window is wider than the canvas: bars left and right
        h = window_height;
        w = static_cast<int>(tall / canvas_height);
    } else {
        w = window_width;
        h = static_cast<int>(wide / canvas_width);
    }
    return SDL_Rect{(window_width - w) / 2, (window_height - h) / 2, w, h};
}

std::optional<SDL_FPoint> window_to_canvas(const SDL_Rect& box, float window_x, float window_y) {
    if (box.w <= 0 || box.h <= 0) return std::nullopt;
    float x = (window_x - static_cast<float>(box.x)) * canvas_width / static_cast<float>(box.w);
    float y = (window_y - static_cast<float>(box.y)) * canvas_height / static_cast<float>(box.h);
    if (x < 0 || y < 0 || x >= canvas_width || y >= canvas_height) return std::nullopt;
    return SDL_FPoint{x, y};
}

game_window::game_window(const window_options& options) : mode_(options.mode) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode_.full_screen) flags |= SDL_WINDOW_FULLSCREEN;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   mode_.width, mode_.height, flags));
    if (!window_) throw_sdl_error("opening the window");
    Uint32 render_flags = SDL_RENDERER_TARGETTEXTURE;
    render_flags |= options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync && !options.software) render_flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, render_flags));
    if (!renderer_ && !options.software) {
        log("window", std::string("no accelerated renderer, using software: ") + SDL_GetError());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer_) throw_sdl_error("creating the renderer");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    canvas_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    canvas_width, canvas_height));
    if (!canvas_) throw_sdl_error("creating the canvas");
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void game_window::begin_frame() {
    SDL_SetRenderTarget(renderer_.get(), canvas_.get());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 24, 22, 28, 255);
    SDL_RenderClear(renderer_.get());
}

SDL_Rect game_window::box() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return canvas_box(w, h);
}

std::optional<SDL_FPoint> game_window::to_canvas(float window_x, float window_y) const {
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window_.get(), &points_w, &points_h);
    SDL_GetRendererOutputSize(renderer_.get(), &pixels_w, &pixels_h);
    if (points_w > 0 && points_h > 0) {
        window_x *= static_cast<float>(pixels_w) / static_cast<float>(points_w);
        window_y *= static_cast<float>(pixels_h) / static_cast<float>(points_h);
    }
    return window_to_canvas(box(), window_x, window_y);
}

void game_window::present() {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_Rect target = box();
    SDL_RenderCopy(renderer_.get(), canvas_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
}

void game_window::set_mode(const screen_mode& mode) {
    if (mode.full_screen) {
        // The display's own size, whatever it is: the canvas is fitted into it (a 1920 x 1080 window on a smaller
        // display would put part of the screen out of reach).
        if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            log("window", std::string("full screen refused: ") + SDL_GetError());
    } else {
        SDL_SetWindowFullscreen(window_.get(), 0);
        SDL_SetWindowSize(window_.get(), mode.width, mode.height);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    mode_ = mode;
}

surface_handle game_window::read_canvas() const {
    surface_handle shot(SDL_CreateRGBSurfaceWithFormat(0, canvas_width, canvas_height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) throw_sdl_error("allocating the screenshot");
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), canvas_.get());
    int status = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(renderer_.get(), previous);
    if (status != 0) throw_sdl_error("reading the canvas");
    return shot;
}

void game_window::save_canvas_png(const std::string& path) const {
    surface_handle shot = read_canvas();
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) throw_sdl_error("writing " + path);
}

bool window_app_services::open_url(const std::string& url) {
    if (!is_web_address(url)) {
        log("openurl", "refused: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("openurl", url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform::sdl

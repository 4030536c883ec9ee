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

namespace {

// SDL's own software renderer draws into the window surface, and Mesa's CPU rasterisers keep the back buffer
// after a swap: on both a frame may redraw part of the window and leave the rest as it was.
bool renders_on_the_cpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!info.name || std::string_view(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using get_string = const unsigned char* (*)(unsigned int);
    auto fn = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int gl_renderer = 0x1F01;
    const unsigned char* name = fn ? fn(gl_renderer) : nullptr;
    if (!name) return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software") != n.npos;
}

}  // namespace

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
    canvas_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    canvas_width, canvas_height));
    if (!canvas_) throw_sdl_error("creating the canvas");
    // Every canvas pixel is opaque (each frame starts from a filled background): scaling it into the window needs
    // no blending, which saves the software renderer a pass over the whole window.
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    keeps_back_buffer_ = renders_on_the_cpu(renderer_.get());
}

void game_window::begin_frame() {
    SDL_SetRenderTarget(renderer_.get(), canvas_.get());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 24, 22, 28, 255);
    SDL_RenderClear(renderer_.get());
}

void game_window::begin_frame(const SDL_Rect& area) {
    SDL_SetRenderTarget(renderer_.get(), canvas_.get());
    SDL_RenderSetClipRect(renderer_.get(), &area);
    SDL_SetRenderDrawColor(renderer_.get(), 24, 22, 28, 255);
    SDL_RenderFillRect(renderer_.get(), &area);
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

void game_window::present(const SDL_Rect& area) {
    if (!keeps_back_buffer_) {
        present();
        return;
    }
    SDL_SetRenderTarget(renderer_.get(), nullptr);  // before box(): with the canvas as target it reads the canvas
    const SDL_Rect b = box();
    // The canvas area in window pixels, widened by a pixel for the scaling filter's reach.
    const float sx = static_cast<float>(b.w) / canvas_width, sy = static_cast<float>(b.h) / canvas_height;
    const int x0 = std::max(0, area.x - 2), y0 = std::max(0, area.y - 2);
    const int x1 = std::min(static_cast<int>(canvas_width), area.x + area.w + 2);
    const int y1 = std::min(static_cast<int>(canvas_height), area.y + area.h + 2);
    if (x1 <= x0 || y1 <= y0) return;
    const int dx0 = b.x + static_cast<int>(static_cast<float>(x0) * sx);
    const int dy0 = b.y + static_cast<int>(static_cast<float>(y0) * sy);
    const int dx1 = b.x + static_cast<int>(static_cast<float>(x1) * sx + 0.999f);
    const int dy1 = b.y + static_cast<int>(static_cast<float>(y1) * sy + 0.999f);
    // Source from the destination's pixel edges, so the copy lands exactly where the full one would.
    const SDL_Rect dst{dx0, dy0, dx1 - dx0, dy1 - dy0};
    const SDL_FRect src{static_cast<float>(dx0 - b.x) / sx, static_cast<float>(dy0 - b.y) / sy,
                        static_cast<float>(dst.w) / sx, static_cast<float>(dst.h) / sy};
    const SDL_Rect src_i{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w + 0.999f),
                         static_cast<int>(src.h + 0.999f)};
    SDL_RenderSetClipRect(renderer_.get(), &dst);
    SDL_RenderCopy(renderer_.get(), canvas_.get(), &src_i, &dst);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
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

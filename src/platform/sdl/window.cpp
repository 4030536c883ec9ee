#include "platform/sdl/window.h"

#include <SDL_image.h>

#include <algorithm>
#include <string_view>
#include <thread>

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

// Whether a renderer asked to be accelerated draws on the CPU after all: SDL's software one, or OpenGL on Mesa's
// CPU rasterisers (llvmpipe, softpipe).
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

game_window::game_window(const window_options& options)
    : mode_(options.mode.full_screen ? windowed_mode : options.mode) {
    // Opened in a window; full screen is then the one switch below, whether asked at the start or later.
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   mode_.width, mode_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw_sdl_error("opening the window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!options.software) {
        Uint32 render_flags = SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_ACCELERATED;
        if (options.vsync) render_flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, render_flags));
        if (!renderer_) log("window", std::string("no accelerated renderer, using software: ") + SDL_GetError());
    }
    if (renderer_ && renders_on_the_cpu(renderer_.get())) {
        // A rasteriser on the CPU (Mesa's, where there is no graphics card) scales the canvas slower than we do,
        // on dozens of threads.
        log("window", "the accelerated renderer draws on the CPU: using software");
        renderer_.reset();
    }
    if (!renderer_) {
        start_software();
    } else {
        start_accelerated();
    }
    if (options.mode.full_screen) set_mode(options.mode);
}

void game_window::start_accelerated() {
    canvas_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    canvas_width, canvas_height));
    if (!canvas_) throw_sdl_error("creating the canvas");
    // Every canvas pixel is opaque (each frame starts from a filled background): scaling it into the window needs
    // no blending.
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void game_window::start_software() {
    // The canvas in the window surface's usual layout (XRGB8888): sprites blit onto it with the fast blitters and
    // the scaler copies it byte for byte.
    canvas_pixels_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, canvas_width, canvas_height, 32, SDL_PIXELFORMAT_RGB888));
    if (!canvas_pixels_) throw_sdl_error("creating the canvas");
    renderer_.reset(SDL_CreateSoftwareRenderer(canvas_pixels_.get()));
    if (!renderer_) throw_sdl_error("creating the renderer");
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // X11's own shared-memory image, not a texture of a GL context made behind our back to show the surface.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    scaler_ = std::make_unique<canvas_scaler>(static_cast<int>(std::min(3u, cores - 1)));
}

void game_window::begin_frame(bool clear) {
    SDL_SetRenderTarget(renderer_.get(), canvas_target());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 24, 22, 28, 255);
    if (clear) SDL_RenderClear(renderer_.get());
}

void game_window::begin_frame(const SDL_Rect& area, bool clear) {
    SDL_SetRenderTarget(renderer_.get(), canvas_target());
    SDL_RenderSetClipRect(renderer_.get(), &area);
    SDL_SetRenderDrawColor(renderer_.get(), 24, 22, 28, 255);
    if (clear) SDL_RenderFillRect(renderer_.get(), &area);
}

void game_window::output_size(int& w, int& h) const {
    w = h = 0;
    if (!software()) {
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    } else if (SDL_Surface* shown = SDL_GetWindowSurface(window_.get())) {
        // The surface the canvas is scaled into (made anew after a resize).
        w = shown->w;
        h = shown->h;
    }
}

SDL_Rect game_window::box() const {
    int w = 0, h = 0;
    output_size(w, h);
    return canvas_box(w, h);
}

std::optional<SDL_FPoint> game_window::to_canvas(float window_x, float window_y) const {
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window_.get(), &points_w, &points_h);
    output_size(pixels_w, pixels_h);
    if (points_w > 0 && points_h > 0) {
        window_x *= static_cast<float>(pixels_w) / static_cast<float>(points_w);
        window_y *= static_cast<float>(pixels_h) / static_cast<float>(points_h);
    }
    return window_to_canvas(canvas_box(pixels_w, pixels_h), window_x, window_y);
}

namespace {

// The canvas area in the pixels of a box, widened by two canvas pixels for the scaling filter's reach.
SDL_Rect box_area(const SDL_Rect& box, const SDL_Rect& area) {
    const float sx = static_cast<float>(box.w) / canvas_width, sy = static_cast<float>(box.h) / canvas_height;
    const int x0 = std::max(0, area.x - 2), y0 = std::max(0, area.y - 2);
    const int x1 = std::min(static_cast<int>(canvas_width), area.x + area.w + 2);
    const int y1 = std::min(static_cast<int>(canvas_height), area.y + area.h + 2);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    const int dx0 = static_cast<int>(static_cast<float>(x0) * sx);
    const int dy0 = static_cast<int>(static_cast<float>(y0) * sy);
    const int dx1 = std::min(box.w, static_cast<int>(static_cast<float>(x1) * sx + 0.999f));
    const int dy1 = std::min(box.h, static_cast<int>(static_cast<float>(y1) * sy + 0.999f));
    return SDL_Rect{dx0, dy0, std::max(0, dx1 - dx0), std::max(0, dy1 - dy0)};
}

bool same_layout(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask;
}

pixel_rows rows_of(SDL_Surface* s, const SDL_Rect& part) {
    return pixel_rows{static_cast<std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(part.y) * s->pitch + part.x * 4,
                      part.w, part.h, s->pitch};
}

}  // namespace

void game_window::present() {
    if (software()) {
        SDL_Surface* shown = SDL_GetWindowSurface(window_.get());
        if (!shown) {
            log("window", std::string("no window surface: ") + SDL_GetError());
            return;
        }
        const SDL_Rect b = canvas_box(shown->w, shown->h);
        // The bars around the canvas.
        const SDL_Rect bars[4] = {{0, 0, shown->w, b.y}, {0, b.y + b.h, shown->w, shown->h - b.y - b.h},
                                  {0, b.y, b.x, b.h}, {b.x + b.w, b.y, shown->w - b.x - b.w, b.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, SDL_MapRGB(shown->format, 0, 0, 0));
        present_software(shown, b, SDL_Rect{0, 0, b.w, b.h});
        shown_ = shown;
        shown_w_ = shown->w;
        shown_h_ = shown->h;
        return;
    }
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_Rect target = box();
    SDL_RenderCopy(renderer_.get(), canvas_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
}

void game_window::present(const SDL_Rect& area) {
    // The window surface is ours and keeps what was shown; a graphics card's back buffer is not kept.
    SDL_Surface* shown = software() ? SDL_GetWindowSurface(window_.get()) : nullptr;
    // A new window surface (after a resize) holds nothing yet.
    if (!shown || shown != shown_ || shown->w != shown_w_ || shown->h != shown_h_) {
        present();
        return;
    }
    const SDL_Rect b = canvas_box(shown->w, shown->h);
    const SDL_Rect part = box_area(b, area);
    if (part.w > 0 && part.h > 0) present_software(shown, b, part);
}

void game_window::present_software(SDL_Surface* shown, const SDL_Rect& box, const SDL_Rect& area) {
    SDL_RenderFlush(renderer_.get());
    const pixel_rows canvas{static_cast<std::uint8_t*>(canvas_pixels_->pixels), canvas_width, canvas_height,
                            canvas_pixels_->pitch};
    const SDL_Rect in_window{box.x + area.x, box.y + area.y, area.w, area.h};
    if (same_layout(shown->format, canvas_pixels_->format)) {
        if (SDL_MUSTLOCK(shown)) SDL_LockSurface(shown);
        scaler_->scale(canvas, rows_of(shown, box), area);
        if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    } else {
        // Another layout (a 16-bit display): scaled in the canvas's, then converted by SDL.
        if (!staging_ || staging_->w != box.w || staging_->h != box.h)
            staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, canvas_pixels_->format->format));
        if (!staging_) return;
        scaler_->scale(canvas, rows_of(staging_.get(), SDL_Rect{0, 0, box.w, box.h}), area);
        SDL_Rect from = area, to = in_window;
        SDL_BlitSurface(staging_.get(), &from, shown, &to);
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), &in_window, 1);
}

void game_window::set_mode(const screen_mode& mode) {
    if (mode.full_screen) {
        // The display's own size, whatever it is, and the canvas fitted into it (a 1920 x 1080 window on a
        // smaller display would put part of the screen out of reach). The window is first laid borderless over
        // the whole display by us: with no window manager to grant the full-screen request SDL would take the
        // display's size as the window's while the window kept its own, and draw the canvas partly outside it.
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(window_.get());
        if (index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 && display.w > 0 && display.h > 0) {
            SDL_SetWindowBordered(window_.get(), SDL_FALSE);
            SDL_SetWindowPosition(window_.get(), display.x, display.y);
            SDL_SetWindowSize(window_.get(), display.w, display.h);
        } else {
            log("window", std::string("no display bounds: ") + SDL_GetError());
        }
        if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            log("window", std::string("full screen refused: ") + SDL_GetError());
    } else {
        SDL_SetWindowFullscreen(window_.get(), 0);
        SDL_SetWindowBordered(window_.get(), SDL_TRUE);
        SDL_SetWindowSize(window_.get(), mode.width, mode.height);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    mode_ = mode;
}

surface_handle game_window::read_canvas() const {
    surface_handle shot(SDL_CreateRGBSurfaceWithFormat(0, canvas_width, canvas_height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) throw_sdl_error("allocating the screenshot");
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), canvas_target());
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

#pragma once
// The game window and its canvas. Everything is drawn onto a 1920 × 1080 canvas, which is then scaled into the
// window with its aspect kept (bars fill the rest), so screens are laid out once for every window size. With an
// accelerated renderer the canvas is a texture the graphics card scales; without one (or with a CPU rasteriser
// posing as one) it is a surface in memory, drawn by SDL's software renderer and scaled into the window's own
// surface by our canvas_scaler.
#include <memory>
#include <optional>
#include <string>

#include "platform/app_services.h"
#include "platform/sdl/canvas_scaler.h"
#include "platform/sdl/sdl_support.h"

namespace platform::sdl {

inline constexpr int canvas_width = 1920;
inline constexpr int canvas_height = 1080;

// Where the canvas lands in a window of the given size: as large as fits, centred, aspect kept.
SDL_Rect canvas_box(int window_width, int window_height);

// A window pixel in canvas coordinates; nothing when it falls on the bars around the canvas.
std::optional<SDL_FPoint> window_to_canvas(const SDL_Rect& box, float window_x, float window_y);

struct window_options {
    screen_mode mode = windowed_mode;
    // A software renderer: needed with the dummy video driver (screenshots, tests).
    bool software = false;
    bool vsync = true;
    std::string title = "vyr";
};

class game_window {
public:
    explicit game_window(const window_options& options);

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_.get(); }

    // Starts a frame: later drawing goes to the canvas, cleared to the background colour.
    // Not `clear`ed where the frame's drawing covers it all anyway.
    void begin_frame(bool clear = true);
    // As begin_frame, clearing only `area` of the kept canvas (the rest stays as the last frame drew it).
    void begin_frame(const SDL_Rect& area, bool clear = true);
    // Scales the canvas into the window and shows it.
    void present();
    // Shows what changed inside `area` of the canvas. On the software path (whose window surface keeps what was
    // shown) only that part is scaled and shown; with a graphics card all of it.
    void present(const SDL_Rect& area);

    // The canvas box in window pixels (follows resizes and mode changes).
    SDL_Rect box() const;
    // Event coordinates are in window points; with high-DPI output they differ from pixels.
    std::optional<SDL_FPoint> to_canvas(float window_x, float window_y) const;

    screen_mode mode() const { return mode_; }
    void set_mode(const screen_mode& mode);

    // Whether the canvas is drawn and scaled on the CPU, into the window's surface.
    bool software() const { return static_cast<bool>(scaler_); }
    // That canvas (none with an accelerated renderer).
    SDL_Surface* canvas_surface() const { return canvas_pixels_.get(); }

    // The canvas as it stands, as an RGBA surface.
    surface_handle read_canvas() const;
    // Writes the canvas to a PNG file; throws game_error on failure.
    void save_canvas_png(const std::string& path) const;

private:
    void start_software();
    void start_accelerated();
    // The size in pixels of what the canvas is scaled into (with high-DPI output not the window's size in points).
    void output_size(int& w, int& h) const;
    // The canvas's target for the renderer: the texture, or none when the renderer draws into canvas_pixels_.
    SDL_Texture* canvas_target() const { return canvas_.get(); }
    // The software path: scales `area` of the box (in box pixels) into the window surface and shows it.
    void present_software(SDL_Surface* shown, const SDL_Rect& box, const SDL_Rect& area);

    window_handle window_;
    surface_handle canvas_pixels_;  // the software path's canvas (before the renderer: it outlives it)
    renderer_handle renderer_;
    texture_handle canvas_;
    std::unique_ptr<canvas_scaler> scaler_;
    surface_handle staging_;     // the scaled canvas, where the window surface's layout differs from the canvas's
    SDL_Surface* shown_ = nullptr;  // the window surface last shown whole, and its size
    int shown_w_ = 0, shown_h_ = 0;
    screen_mode mode_;
};

// The desktop build's application services, bound to the window.
class window_app_services : public app_services {
public:
    explicit window_app_services(game_window& window) : window_(window) {}
    void quit() override { quit_requested_ = true; }
    std::string version() const override { return build_version(); }
    std::string platform_kind() const override { return "pc"; }
    bool open_url(const std::string& url) override;
    screen_mode resolution() const override { return window_.mode(); }
    void set_resolution(const screen_mode& mode) override { window_.set_mode(mode); }
    bool quit_requested() const { return quit_requested_; }

private:
    game_window& window_;
    bool quit_requested_ = false;
};

}  // namespace platform::sdl

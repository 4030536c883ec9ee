/*
 * Joins a stage, its frame loop and an application into one object that a test can play. The push
 * functions only queue SDL events; nothing reaches the views until frame() runs, so a test queues
 * input, runs a frame and then looks at the views or at canvas_pixel. Positions for the events
 * come from window_point, which turns canvas units into window pixels.
 */
#pragma once
// A stage inside a hidden application on the dummy drivers, driven through SDL's own event queue: what a player's
// mouse and keyboard do, frame by frame.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_app.h"
#include "platform/ui/layout.h"
#include "platform/ui/templates.h"
#include "sdl_test_support.h"

namespace sdl_test {

inline std::filesystem::path fixtures_dir() { return std::filesystem::path(VYR_SOURCE_DIR) / "tests" / "fixtures"; }

struct stage_game {
    stage_game() : app(options_in(data), "vyr test", {fixtures_dir()}), scene(app.stage_scene(stage, loop)) {}

    // Static because it runs while the members are still being built. As it supplies an argument
    // of app's constructor, the dummy drivers are chosen before the application starts.
    static platform::sdl::launch_options options_in(const scratch_dir& folder) {
        use_dummy_drivers();
        platform::sdl::launch_options options;
        options.data_dir = folder.path().string();
        return options;
    }
    platform::ui::view& canvas() { return stage.canvas(); }
    // A fixed step of a sixtieth of a second keeps results independent of how fast the test
    // machine runs.
    void frame() { app.frame(scene, 1.0 / 60.0); }

    // A canvas point in window pixels.
    SDL_Point window_point(float canvas_x, float canvas_y) {
        // One scale serves both axes because the box keeps the canvas's aspect. In a 1280 pixel
        // wide box the scale is two thirds, so canvas x 960 lands at about 640 from the box's left
        // edge.
        SDL_Rect box = app.window().box();
        float scale = static_cast<float>(box.w) / platform::ui::canvas_width;
        return SDL_Point{box.x + static_cast<int>(canvas_x * scale), box.y + static_cast<int>(canvas_y * scale)};
    }
    // Where a view's centre (or another fraction of its rectangle) is in window pixels.
    SDL_Point window_point(platform::ui::view& v, float fx = 0.5f, float fy = 0.5f) {
        platform::ui::canvas_rect r = platform::ui::absolute_rect(v);
        return window_point(r.x + r.w * fx, r.y + r.h * fy);
    }

    void push_button(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
        e.button.windowID = SDL_GetWindowID(app.window().window());
        SDL_PushEvent(&e);
    }
    void push_move(SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = p.x;
        e.motion.y = p.y;
        // Moves are sent with the left button held, so they count as drags.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.windowID = SDL_GetWindowID(app.window().window());
        SDL_PushEvent(&e);
    }
    void push_tap(SDL_Point p) {
        push_button(SDL_MOUSEBUTTONDOWN, p);
        push_button(SDL_MOUSEBUTTONUP, p);
    }
    void push_key(SDL_Keycode key) {
        // Zeroing leaves the repeat count at 0, which marks a fresh press rather than a held key.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
    void push_text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed buffer, so the text must fit in it with its closing zero; a
        // longer one is cut by bytes, not by characters.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    SDL_Color canvas_pixel(int x, int y) {
        platform::sdl::surface_handle shot = app.window().read_canvas();
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel. x and
        // y must lie inside the canvas; nothing checks them here.
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    // Members are built in this order and destroyed in reverse, so it must stay: app needs data's
    // path, stage needs loop and templates, and scene needs app, stage and loop.
    scratch_dir data{"stage_data"};
    platform::sdl::sdl_app app;
    platform::frame_loop loop;
    platform::ui::template_library templates{fixtures_dir().string()};
    platform::ui::stage stage{loop, templates};
    platform::sdl::sdl_app::scene scene;
};

}  // namespace sdl_test

// One frame of the main screen in the desktop backend: a 1280 × 720 window on the dummy video driver (software
// renderer), a game a month in (the top bar with the ruler's face, the badges), the frame's work, drawing the
// canvas and presenting it. The goal is 4 ms; the bare canvas fill is the baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "faces/face_camera.h"
#include "fixtures/autoplay.h"
#include "main_screen.h"
#include "platform/error.h"
#include "platform/sdl/sdl_app.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "shell/topbar.h"

namespace {

constexpr int badge_months = 36;

// Whether the main screen shows a badge or an alert now.
bool badge_lit() {
    root::refreshmain();
    for (const char* badge : {"sysbt/bt0/Image", "top/alert/bt0", "top/alert/bt1", "top/alert/bt2", "top/alert/bt3"})
        if (const platform::ui::view* v = root::self ? root::self->find(badge) : nullptr; v && v->active()) return true;
    return false;
}

struct desktop_game {
    desktop_game() : app(options(), "vyr"), game(720) {
        game.new_game();
        // A month in, and on until the main screen has something to show on its badges (a petition, a proposal,
        // a vacant post, an alert), as the player's court soon has.
        for (months = 1, game.run_month(); !badge_lit(); ++months) {
            if (months >= badge_months) throw game_error("no badge lit in the first months");
            game.run_month();
        }
        // The month over, the player is back on the main screen.
        bench::show_main_screen(app, game);
        platform::ui::stage& stage = game.stage().ui.stage;
        platform::frame_loop& loop = game.stage().ui.loop;
        scene.update = [&loop](double dt) { loop.run_frame(dt); };
        scene.draw = [this, &stage] { app.views().draw(stage.canvas()); };
        scene.covers = [this, &stage](const SDL_Rect& area) { return app.views().covered(stage.canvas(), area); };
    }
    static platform::sdl::launch_options options() {
        platform::sdl::prepare_headless_drivers();
        platform::sdl::launch_options o;
        // The window's own data folder stays empty: the harness installs a folder in memory.
        o.data_dir = (std::filesystem::temp_directory_path() / "vyr-frame-bench").string() + "/";
        std::filesystem::create_directories(o.data_dir);
        return o;
    }
    platform::sdl::sdl_app app;
    autoplay game;
    platform::sdl::sdl_app::scene scene;
    int months = 0;  // played before the frame
};

void main_screen_frame(benchmark::State& state) {
    desktop_game g;
    int w = 0, h = 0;
    SDL_GetWindowSize(g.app.window().window(), &w, &h);
    for (auto _ : state) g.app.frame(g.scene, 1.0 / 60.0);
    // The frame as benched, for a look (scripts/bench asks for it once).
    if (const char* png = std::getenv("VYR_FRAME_SCREENSHOT")) g.app.window().save_canvas_png(png);
    state.counters["months"] = g.months;
    state.counters["window_w"] = w;
    state.counters["window_h"] = h;
}
BENCHMARK(main_screen_frame)->Unit(benchmark::kMillisecond);

// The baseline beside it: one bare fill of a canvas-sized surface in memory, which our drawing code does not touch,
// so the ratio stays comparable on a loaded machine.
void bare_canvas_fill(benchmark::State& state) {
    platform::sdl::surface_handle canvas(SDL_CreateRGBSurfaceWithFormat(
        0, platform::sdl::canvas_width, platform::sdl::canvas_height, 32, SDL_PIXELFORMAT_ARGB8888));
    Uint32 colour = 0xff285a3c;
    for (auto _ : state) {
        SDL_FillRect(canvas.get(), nullptr, colour ^= 0x00010101);
        benchmark::DoNotOptimize(canvas->pixels);
    }
}
BENCHMARK(bare_canvas_fill)->Unit(benchmark::kMillisecond);

}  // namespace

// One frame of the main screen in the desktop backend: a 1280 × 720 window on the dummy video driver (software
// renderer), a game a month in (the top bar with the ruler's face, the badges), the frame's work, drawing the
// canvas and presenting it. The goal is 4 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fixtures/autoplay.h"
#include "platform/sdl/sdl_app.h"

namespace {

struct desktop_game {
    desktop_game() : app(options(), "vyr"), game(720) {
        game.new_game();
        game.run_month();
        // The harness lays out with the fixed metrics of the headless backend; the frame measures the real font.
        platform::ui::set_text_metrics(std::make_shared<platform::sdl::font_metrics>(app.fonts()));
        platform::ui::stage& stage = game.stage().ui.stage;
        platform::frame_loop& loop = game.stage().ui.loop;
        scene.update = [&loop](double dt) { loop.run_frame(dt); };
        scene.draw = [this, &stage] { app.views().draw(stage.canvas()); };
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
};

void main_screen_frame(benchmark::State& state) {
    desktop_game g;
    int w = 0, h = 0;
    SDL_GetWindowSize(g.app.window().window(), &w, &h);
    for (auto _ : state) g.app.frame(g.scene, 1.0 / 60.0);
    state.counters["window_w"] = w;
    state.counters["window_h"] = h;
}
BENCHMARK(main_screen_frame)->Unit(benchmark::kMillisecond);

}  // namespace

// The memory the game holds at the oldest reign: the desktop backend on the dummy drivers (the window's face
// renderer and sprites), the oldest reign's save loaded (bench::aged_world) and the main screen drawn with the
// ruler's face in the top bar, as a player resuming that reign sees it. Prints "name value" lines for
// scripts/bench: the resident memory before the load (the backend), after it, once the faces are drawn, after the
// first frame, and after the screen has stood idle long enough for the face cameras to let their atlases go (the
// figure with the goal). The harness keeps
// the data folder in memory, where the game reads its files from the disk: the files are dropped once loaded
// ("harness_files_kb" says what they held), so the figures are the game's own.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>

#include "aged_world.h"
#include "main_screen.h"
#include "faces/face_camera.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sdl/sdl_app.h"
#include "process_memory.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace {

platform::sdl::launch_options options() {
    platform::sdl::prepare_headless_drivers();
    platform::sdl::launch_options o;
    // The window's own data folder stays empty: the harness installs a folder in memory.
    o.data_dir = (std::filesystem::temp_directory_path() / "vyr-game-memory").string() + "/";
    std::filesystem::create_directories(o.data_dir);
    return o;
}

}  // namespace

int main() {
    platform::log_silence quiet;
    try {
        platform::sdl::sdl_app app(options(), "vyr");
        std::printf("backend_rss_kb %ld\n", bench::status_kb("VmRSS"));
        bench::aged_world w(bench::oldest_reign);
        std::printf("months %d\n", bench::aged_world::months_played(bench::oldest_reign));
        std::printf("living %zu\n", dns::liveperson.size());
        std::printf("records %zu\n", dns::persons.size());
        std::printf("dead %zu\n", dns::persons.size() - dns::liveperson.size());
        std::printf("loaded_with_files_rss_kb %ld\n", bench::status_kb("VmRSS"));
        auto* files = dynamic_cast<platform::memory_file_store*>(&platform::data_files());
        if (!files) throw game_error("the data folder is not the harness's memory folder");
        long long held = 0;
        for (const std::string& name : files->names()) {
            held += files->size(name);
            files->remove(name);
        }
        std::printf("harness_files_kb %lld\n", held / 1024);
        // Their heap (and the fresh game's the load replaced) goes back to the system, as it never came from it in
        // a game that read the files from the disk.
        malloc_trim(0);
        std::printf("loaded_rss_kb %ld\n", bench::status_kb("VmRSS"));
        bench::show_main_screen(app, w.game);
        platform::ui::stage& stage = w.game.stage().ui.stage;
        platform::frame_loop& loop = w.game.stage().ui.loop;
        std::printf("faces_drawn_rss_kb %ld\n", bench::status_kb("VmRSS"));
        platform::sdl::sdl_app::scene scene;
        scene.update = [&loop](double dt) { loop.run_frame(dt); };
        scene.draw = [&app, &stage] { app.views().draw(stage.canvas()); };
        scene.covers = [&app, &stage](const SDL_Rect& area) { return app.views().covered(stage.canvas(), area); };
        app.frame(scene, 1.0 / 60.0);
        std::printf("frame_rss_kb %ld\n", bench::status_kb("VmRSS"));
        // The screen left as it is: the face cameras let go of the atlases once idle.
        for (double idle = 0; idle <= faces::faceCamera::source_hold_seconds + 1; idle += 1.0 / 60.0)
            app.frame(scene, 1.0 / 60.0);
        std::printf("game_rss_kb %ld\n", bench::status_kb("VmRSS"));

        std::printf("peak_rss_kb %ld\n", bench::status_kb("VmHWM"));
        std::fflush(stdout);
        // Ended here: tearing down the harness under the backend is not what is measured.
        std::_Exit(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_memory: %s\n", e.what());
        return 1;
    }
}

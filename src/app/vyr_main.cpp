// The game's binary: the scene, then the controller's start routine (first launch: the language chooser and a new
// game; later launches: the load of the save).
#include <memory>

#include "game/startup.h"
#include "persistence/save.h"
#include "platform/error.h"
#include "platform/folder_worker.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/templates.h"
#include "shell/back_key.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/month_log.h"

int main(int argc, char** argv) {
    using namespace platform;
    struct game {
        frame_loop loop;
        ui::template_library templates;
        ui::stage stage{loop, templates};
    };
    static std::unique_ptr<game> g;
    int code = sdl::run_main(argc, argv, "vyr", [](sdl::sdl_app& app) {
        g = std::make_unique<game>();
        root::build_scene(g->stage.canvas());
        // The back key (Escape on the desktop) asks before quitting where the platform expects it and is
        // ignored elsewhere.
        g->stage.on_back_key = [] { root::onbackkey(); };
        g->stage.pointer().on_press = [](ui::canvas_point) { return root::press_ends_skip(); };
        root::register_startup_calls();
        root::register_dialog_calls();
        root::register_main_screen_calls();
        try {
            root::start();
        } catch (const game_error& e) {
            // Missing or broken text tables or charts: the game cannot start, and says so on screen.
            root::showfatal("starterror", e.what());
        }
        sdl::sdl_app::scene s = app.stage_scene(g->stage, g->loop);
        // The window's close button takes the way of the settings' quit.
        s.close_requested = [] { root::on_close_request(); };
        // Quitting waits for a save still being written, with its banner shown.
        s.may_close = [] { return root::quit_ready(); };
        return s;
    });
    platform::folder_worker::join();
    root::drop_scene();
    g.reset();
    return code;
}

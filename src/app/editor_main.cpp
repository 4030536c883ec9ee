// The cast editor's binary: the editor scene on its own stage, its cast files in the data folder (--data DIR).
#include <memory>

#include "editor/editor.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/templates.h"

// Runs the editor on a stage made inside the callback given to run_main and torn down after it
// returns; the back key and a window close both go through addp, which is handed the quit call to
// use.
int main(int argc, char** argv) {
    using namespace platform;
    struct editor {
        frame_loop loop;
        ui::template_library templates;
        // Built from the two members above, so it must stay declared after them: members are
        // constructed in this order and destroyed in reverse.
        ui::stage stage{loop, templates};
    };
    static std::unique_ptr<editor> e;
    const sdl::program_help help{
        "The cast editor: edits the preset cast a new game starts from, one person at a time. Save writes\n"
        "fperson.txt, fpersonf.txt and fpersonlog.txt in the data folder; to start from the shipped cast, copy\n"
        "assets/preperson/fperson.json (and the two others) there under those names.\n",
        "the folder of the cast files (default: the game's data folder)",
        "Escape closes the panel on top; on the form it quits, and asks first when there is unsaved work, as closing\n"
        "the window does."};
    int code = sdl::run_main(argc, argv, "vyr-editor", [](sdl::sdl_app& app) {
        e = std::make_unique<editor>();
        e->stage.on_back_key = [&app] { addp::onbackkey([&app] { app.services().quit(); }); };
        addp::start(e->stage.canvas());
        sdl::sdl_app::scene s = app.stage_scene(e->stage, e->loop);
        s.close_requested = [&app] { addp::onclose([&app] { app.services().quit(); }); };
        return s;
    }, {}, help);
    // Cleared before the stage that addp::start was given is destroyed. If the callback never ran,
    // e is still null and the reset does nothing.
    addp::self = nullptr;
    e.reset();
    return code;
}

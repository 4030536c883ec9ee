// The cast editor's binary: the editor scene on its own stage, its cast files in the data folder (--data DIR).
#include <memory>

#include "editor/editor.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/templates.h"

int main(int argc, char** argv) {
    using namespace platform;
    struct editor {
        frame_loop loop;
        ui::template_library templates;
        ui::stage stage{loop, templates};
    };
    static std::unique_ptr<editor> e;
    int code = sdl::run_main(argc, argv, "vyr-editor", [](sdl::sdl_app& app) {
        e = std::make_unique<editor>();
        e->stage.on_back_key = [&app] { app.services().quit(); };
        addp::start(e->stage.canvas());
        return app.stage_scene(e->stage, e->loop);
    });
    addp::self = nullptr;
    e.reset();
    return code;
}

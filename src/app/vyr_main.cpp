// The game's binary. Until the game shell shows its own screens it opens on the sample panel.
#include "fixtures/sample_panel.h"
#include "platform/audio.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/templates.h"

int main(int argc, char** argv) {
    using namespace platform;
    struct game {
        frame_loop loop;
        ui::template_library templates;
        ui::stage stage{loop, templates};
        int clicks = 0;
    };
    static std::unique_ptr<game> g;
    int code = sdl::run_main(
        argc, argv, "vyr",
        [](sdl::sdl_app& app) {
            g = std::make_unique<game>();
            ui::view& panel = fixtures::build_sample_panel(g->stage.canvas());
            panel.at("button").button()->bind_click([&panel] {
                audio().set_clip("se1", "se/bt");
                audio().play("se1");
                panel.at("status").set_text(fixtures::sample_panel_status(++g->clicks));
            });
            g->stage.on_back_key = [&app] { app.services().quit(); };
            return app.stage_scene(g->stage, g->loop);
        },
        {std::filesystem::path(VYR_SOURCE_DIR) / "tests" / "fixtures"});
    g.reset();
    return code;
}

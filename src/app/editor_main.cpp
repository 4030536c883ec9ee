// The cast editor's binary. The editor scene is not built yet: the window opens and says so.
#include "platform/sdl/sdl_app.h"

int main(int argc, char** argv) {
    using namespace platform::sdl;
    return run_main(argc, argv, "vyr-editor", [](sdl_app& app) {
        sdl_app::scene s;
        s.input = [&app](const input_event& e) {
            if (e.kind == input_kind::back) app.services().quit();
        };
        s.draw = [&app] {
            platform::ui::text_style style;
            style.font_size = 48;
            style.align = platform::ui::text_align::middle_center;
            app.text().draw("人物编辑器尚未建成\nThe cast editor is not built yet.", style,
                            {0, 0, platform::ui::canvas_width, platform::ui::canvas_height});
        };
        return s;
    });
}

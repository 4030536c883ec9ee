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
            text_style style;
            style.size = 48;
            style.horizontal = horizontal_align::center;
            style.vertical = vertical_align::middle;
            app.text().draw("人物编辑器尚未建成\nThe cast editor is not built yet.", SDL_Rect{0, 0, 1920, 1080},
                            style);
        };
        return s;
    });
}

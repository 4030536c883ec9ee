// The game's binary.
#include "platform/sdl/sdl_app.h"

int main(int argc, char** argv) {
    using namespace platform::sdl;
    return run_main(argc, argv, "vyr", [](sdl_app& app) {
        sdl_app::scene s;
        s.input = [&app](const input_event& e) {
            if (e.kind == input_kind::back) app.services().quit();
        };
        s.draw = [&app] {
            auto* lantern = app.sprites().find("sample_panel", "lantern");
            if (lantern) {
                SDL_Rect dst{200, 200, 256, 256};
                SDL_RenderCopy(app.window().renderer(), lantern->texture, &lantern->source, &dst);
            }
            text_style style;
            style.size = 40;
            app.text().draw("大殿之上，群臣肃立。<color=#E0B040FF>陛下</color>今日临朝，百官依次奏事。",
                            SDL_Rect{600, 200, 700, 400}, style);
        };
        return s;
    }, {std::filesystem::path(VYR_SOURCE_DIR) / "tests" / "fixtures"});
}

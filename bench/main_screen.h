#pragma once
// The main screen as a player comes back to it in the desktop backend: the real font's metrics, the buttons with
// their badges and the top bar with the ruler's face, drawn by the window's face renderer once its queue has run.
// Shared by the benchmarks that draw it.
#include <memory>

#include "faces/face_camera.h"
#include "fixtures/autoplay.h"
#include "platform/error.h"
#include "platform/sdl/sdl_app.h"
#include "shell/main_screen.h"
#include "shell/topbar.h"

namespace bench {

inline void show_main_screen(platform::sdl::sdl_app& app, autoplay& game) {
    // The harness lays out with the fixed metrics of the headless backend; the frame draws with the real font.
    platform::ui::set_text_metrics(std::make_shared<platform::sdl::font_metrics>(app.fonts()));
    platform::frame_loop& loop = game.stage().ui.loop;
    root::onskip = false;
    root::showmain();
    root::showtop();
    for (int frames = 0; !root::facecamera0.facelist.empty() || root::facecamera0.onshow; ++frames) {
        if (frames > 600) throw game_error("the ruler's face was not drawn");
        loop.step_frames(1, 1.0 / 60.0);
    }
}

}  // namespace bench

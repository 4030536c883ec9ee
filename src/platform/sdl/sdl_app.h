#pragma once
// The desktop application around a scene: starts SDL, opens the window (or, for --screenshot, an invisible one on
// the dummy video driver), loads the font, the sprites and the mixer, installs the data folder and the
// application and audio services, then runs the frame loop until the player quits or the screenshot's frames have run.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/fonts.h"
#include "platform/sdl/input_events.h"
#include "platform/sdl/launch_options.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/face_painter.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text_painter.h"
#include "platform/sdl/view_painter.h"
#include "platform/sdl/window.h"
#include "platform/clock.h"
#include "platform/ui/redraw.h"
#include "platform/ui/stage.h"

namespace platform::sdl {

// The game's asset folder (platform::assets_root: $VYR_ASSETS, beside the binary, the install prefix, the source
// tree).
std::filesystem::path assets_root();

// Throws game_error unless a screenshot can be written to `file` (checked before any frame runs).
void check_screenshot_file(const std::string& file);

// The private data folder (saves, preferences): --data DIR, else the user's data folder for the game
// (on Linux ~/.local/share/quorvale/vyr/).
std::string data_folder_for(const launch_options& options);

// Before SDL starts: a screenshot runs on the dummy video driver (unless "offscreen" is asked for) and the dummy
// audio driver, so it needs no display and no sound card.
void prepare_headless_drivers();

class sdl_app {
public:
    // Throws game_error when something the game cannot run without is missing (the font above all).
    sdl_app(const launch_options& options, const std::string& title,
            std::vector<std::filesystem::path> extra_sprite_roots = {});
    ~sdl_app();

    game_window& window() { return *window_; }
    sprite_library& sprites() { return *sprites_; }
    font_set& fonts() { return *fonts_; }
    text_painter& text() { return *text_; }
    view_painter& views() { return *views_; }
    mixer_audio& sound() { return *audio_; }
    window_app_services& services() { return *services_; }
    const launch_options& options() const { return options_; }
    const std::string& data_folder() const { return data_folder_; }

    struct scene {
        std::function<void(const input_event&)> input;  // each event of the frame, in order
        std::function<void(double dt)> update;          // the frame's work
        std::function<void()> draw;                     // draws onto the canvas
        std::function<void(const SDL_Rect&)> draw_area; // draws only inside an area of the kept canvas
        // Whether drawing covers an area of the canvas wholly with opaque pixels: then it is not cleared first.
        std::function<bool(const SDL_Rect&)> covers;
        std::function<ui::redraw_need()> changes;       // what the frame changed (none: everything, always)
        // Seconds for which frames cannot change the picture without input (animations, waits); none: 0.
        std::function<double()> unchanged_for;
        // The window's close button was pressed (or the system asked the program to end): the scene decides, and
        // quits through the application services when it will. None: the application stops.
        std::function<void()> close_requested;
        // Asked once the window is closing or quit was asked: frames go on while it answers false (a save
        // still being written); none: the application stops at once.
        std::function<bool()> may_close;
    };
    // Runs frames until the window closes or quit is asked (or, with --screenshot, for the given frames, then
    // writes the PNG). Returns the process exit code.
    int run(const scene& s);

    // One frame: events, update, draw, present. Answers false once the application should stop.
    bool frame(const scene& s, double dt);

    // The scene of a view tree: input to the stage, the frame loop run each frame, the stage's canvas drawn.
    scene stage_scene(ui::stage& stage, platform::frame_loop& loop);

private:
    // A close request: to the scene's close_requested, unless the application is already quitting.
    void request_close(const scene& s);
    // Whether frames go on: yes unless closing or quit was asked and the scene's may_close allows it.
    bool keeps_running(const scene& s);

    launch_options options_;
    std::string data_folder_;
    std::unique_ptr<sdl_session> session_;
    std::unique_ptr<game_window> window_;
    std::unique_ptr<font_set> fonts_;
    std::unique_ptr<sprite_library> sprites_;
    std::unique_ptr<text_painter> text_;
    std::unique_ptr<view_painter> views_;
    std::unique_ptr<mixer_audio> audio_;
    std::unique_ptr<face_painter> faces_;
    std::unique_ptr<window_app_services> services_;
    SDL_FPoint last_pointer_{0, 0};
    bool closing_ = false;
    Uint64 last_event_ms_ = 0;  // SDL ticks of the last event
    Uint64 last_moving_ms_ = 0;  // SDL ticks of the last full picture
    static constexpr Uint64 moving_redraw_ms = 200;
    ui::redraw_tracker redraw_;
    bool only_animated_ = false;  // the last frame redrew only what animations cover
    SDL_Rect partial_area_{};     // that area, in canvas units
};

// main() of a game binary: parses the command line, answers --help, runs the scene made by `make_scene` and turns
// a start-up failure into a clear message and exit code 1.
int run_main(int argc, char** argv, const std::string& title,
             const std::function<sdl_app::scene(sdl_app&)>& make_scene,
             std::vector<std::filesystem::path> extra_sprite_roots = {}, const program_help& help = {});

}  // namespace platform::sdl

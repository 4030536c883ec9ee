#include "platform/sdl/sdl_app.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "platform/assets.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sdl/stage_input.h"

namespace platform::sdl {

std::filesystem::path assets_root() { return platform::assets_root(); }

void check_screenshot_file(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path path(file);
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw game_error("cannot write the screenshot " + file + ": it is a folder");
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        throw game_error("cannot write the screenshot " + file + ": no folder " + folder.string());
    // Open for appending and close again: proves the file can be written without changing one that is there.
    const bool existed = fs::exists(path, ec);
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) throw game_error("cannot write the screenshot " + file + ": " + std::strerror(errno));
    std::fclose(f);
    if (!existed) fs::remove(path, ec);
}

void check_display() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "dummy" || driver == "offscreen" || SDL_GetNumVideoDisplays() < 1)
        throw game_error("no display to open the window on (start it from a desktop session, or use --screenshot "
                         "FILE to draw without one)");
}

std::string data_folder_for(const launch_options& options) {
    if (!options.data_dir.empty()) return options.data_dir;
    char* path = SDL_GetPrefPath("quorvale", "vyr");
    if (!path) throw_sdl_error("finding the data folder");
    std::string folder(path);
    SDL_free(path);
    return folder;
}

void prepare_headless_drivers() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (!video || std::string(video) != "offscreen") SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

sdl_app::sdl_app(const launch_options& options, const std::string& title,
                 std::vector<std::filesystem::path> extra_sprite_roots)
    : options_(options) {
    bool headless = !options_.screenshot.empty();
    if (headless) prepare_headless_drivers();
    // Check the font before anything opens, so a missing font is the first and only message.
    std::string font_path = find_font_path(options_.font);
    try {
        session_ = std::make_unique<sdl_session>();
    } catch (const game_error&) {
        if (options_.needs_display) check_display();
        throw;
    }
    if (options_.needs_display) check_display();
    fonts_ = std::make_unique<font_set>(font_path);
    if (headless && options_.data_dir.empty()) {
        // A screenshot is a tool's run: the player's saves and preferences stay untouched.
        install_data_files(std::make_shared<memory_file_store>());
        install_prefs(std::make_unique<json_preferences>(shared_data_files()));
    } else {
        data_folder_ = data_folder_for(options_);
        use_data_folder(data_folder_);
    }
    // After the data folder (which may be the screenshot's folder too), before the window and any frame.
    if (headless) check_screenshot_file(options_.screenshot);
    log("assets", assets_root().string());
    window_options w;
    w.title = title;
    w.software = headless || std::string(SDL_GetCurrentVideoDriver()) == "dummy";
    window_ = std::make_unique<game_window>(w);
    std::vector<std::filesystem::path> roots{assets_root() / "sprites"};
    roots.insert(roots.end(), extra_sprite_roots.begin(), extra_sprite_roots.end());
    faces_ = std::make_unique<face_painter>(roots);
    sprites_ = std::make_unique<sprite_library>(window_->renderer(), std::move(roots));
    text_ = std::make_unique<text_painter>(window_->renderer(), *fonts_);
    views_ = std::make_unique<view_painter>(window_->renderer(), *sprites_, *text_, window_->canvas_surface());
    ui::set_text_metrics(std::make_shared<font_metrics>(*fonts_));
    audio_ = std::make_unique<mixer_audio>(assets_root() / "sounds", session_->has_audio());
    services_ = std::make_unique<window_app_services>(*window_);
    install_app_services(services_.get());
    install_audio(audio_.get());
    install_face_renderer(faces_.get());
    SDL_StopTextInput();
}

sdl_app::~sdl_app() {
    install_face_renderer(nullptr);
    install_audio(nullptr);
    install_app_services(nullptr);
    ui::set_text_metrics(nullptr);
    views_.reset();
    text_.reset();
    sprites_.reset();
    fonts_.reset();
    audio_.reset();
    window_.reset();
}

bool sdl_app::frame(const scene& s, double dt) {
    SDL_Event event;
    bool had_events = false;
    while (SDL_PollEvent(&event)) {
        had_events = true;
        last_event_ms_ = SDL_GetTicks64();
        auto translated =
            translate_event(event, [this](float x, float y) { return window_->to_canvas(x, y); }, last_pointer_);
        if (!translated) continue;
        if (translated->kind == input_kind::close_request) {
            request_close(s);
            continue;
        }
        if (translated->kind == input_kind::pointer_down || translated->kind == input_kind::pointer_move ||
            translated->kind == input_kind::pointer_up)
            last_pointer_ = SDL_FPoint{translated->x, translated->y};
        if (!s.input) continue;
        // A failing handler ends only its own event, as a failing step does anywhere in the game.
        try {
            s.input(*translated);
        } catch (const std::exception& e) {
            log("input", e.what());
        }
    }
    if (s.update) s.update(dt);
    // Input (a press, a resize, an exposed window) redraws all; otherwise only what the frame changed, and a frame
    // that changed nothing is neither drawn nor presented.
    ui::redraw_need need;
    need.full = true;
    if (s.changes && s.draw_area && options_.screenshot.empty()) {
        need = s.changes();
        if (had_events) need.full = true;
    }
    // The background animation's gleam moves with time alone: a whole new picture five times a second while shown.
    const Uint64 now_ms = SDL_GetTicks64();
    if (views_->drew_moving() && now_ms - last_moving_ms_ >= moving_redraw_ms) need.full = true;
    if (need.full) last_moving_ms_ = now_ms;
    only_animated_ = !need.full && need.partial;
    // A frame with nothing to draw still asks before closing (a failed save's dialog appears on a later one).
    if (!need.full && !need.partial) return keeps_running(s);
    if (need.full) {
        const SDL_Rect all{0, 0, canvas_width, canvas_height};
        window_->begin_frame(!(s.covers && s.covers(all)));
        if (s.draw) s.draw();
    } else {
        const SDL_Rect area{static_cast<int>(need.area.x) - 1, static_cast<int>(need.area.y) - 1,
                            static_cast<int>(need.area.w) + 3, static_cast<int>(need.area.h) + 3};
        window_->begin_frame(area, !(s.covers && s.covers(area)));
        s.draw_area(area);
        partial_area_ = area;
    }
    text_->end_frame();
    views_->end_frame();
    sprites_->end_frame();
    if (only_animated_)
        window_->present(partial_area_);
    else
        window_->present();
    return keeps_running(s);
}

void sdl_app::request_close(const scene& s) {
    // Once quitting, the frames only wait for the scene to allow it: a second request asks nothing more.
    if (closing_ || services_->quit_requested()) return;
    if (!s.close_requested) {
        closing_ = true;
        return;
    }
    try {
        s.close_requested();
    } catch (const std::exception& e) {
        // A scene that cannot decide does not keep the window open against the player.
        log("input", e.what());
        closing_ = true;
    }
}

bool sdl_app::keeps_running(const scene& s) {
    if (!closing_ && !services_->quit_requested()) return true;
    return s.may_close && !s.may_close();
}

sdl_app::scene sdl_app::stage_scene(ui::stage& stage, platform::frame_loop& loop) {
    follow_focus_with_text_entry(stage, *window_);
    scene s;
    s.input = [&stage](const input_event& e) { route_to_stage(e, stage); };
    s.update = [&loop](double dt) { loop.run_frame(dt); };
    s.draw = [this, &stage] { views_->draw(stage.canvas()); };
    s.draw_area = [this, &stage](const SDL_Rect& area) { views_->draw(stage.canvas(), area); };
    s.covers = [this, &stage](const SDL_Rect& area) { return views_->covered(stage.canvas(), area); };
    s.changes = [this, &stage] { return redraw_.observe(stage.canvas()); };
    s.unchanged_for = [&stage] { return stage.seconds_unchanged(); };
    return s;
}

int sdl_app::run(const scene& s) {
    if (!options_.screenshot.empty()) {
        // Frames of a fixed length: what the screenshot shows does not depend on the machine's speed.
        for (int i = 0; i < options_.frames; ++i)
            if (!frame(s, 1.0 / 60.0)) break;
        window_->save_canvas_png(options_.screenshot);
        return 0;
    }
    using clock = std::chrono::steady_clock;
    constexpr auto frame_time = std::chrono::microseconds(16667);
    platform::real_clock game_clock;
    auto next = clock::now() + frame_time;
    constexpr double longest_idle = 1.0;
    bool idled = false;
    for (;;) {
        if (!frame(s, idled ? game_clock.tick(longest_idle) : game_clock.tick())) break;
        // A second without input and nothing due: the picture cannot change, so wait for the next event (or
        // until the next wait is due, a second at most) instead of drawing the same frame sixty times a second.
        // The time waited is game time: the next frame is given all of it.
        const bool quiet = SDL_GetTicks64() - last_event_ms_ > 1000;
        double unchanged = quiet && s.unchanged_for ? s.unchanged_for() : 0.0;
        if (views_->drew_moving()) unchanged = std::min(unchanged, moving_redraw_ms / 1000.0);
        idled = unchanged > 1.0 / 60.0;
        if (idled) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(unchanged, longest_idle) * 1000.0));
        } else {
            // Vsync paces most displays; this keeps a steady 60 frames a second where it does not.
            std::this_thread::sleep_until(next);
        }
        // Frames where only animations move (a scrolling notice, a pointing hand, falling snow) come at half the
        // rate: they look the same and cost half.
        next = std::max(next + (only_animated_ ? 2 * frame_time : frame_time), clock::now());
    }
    return 0;
}

int run_main(int argc, char** argv, const std::string& title,
             const std::function<sdl_app::scene(sdl_app&)>& make_scene,
             std::vector<std::filesystem::path> extra_sprite_roots, const program_help& help) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : title;
    std::string error;
    auto options = parse_launch_options(args, error);
    if (!options) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << launch_help(program, help);
        return 0;
    }
    platform::echo_log(options->log || platform::log_asked_by_environment());
    // The binaries open a real window or none: an invisible one on a display-less driver helps nobody.
    options->needs_display = options->screenshot.empty();
    try {
        sdl_app app(*options, title, std::move(extra_sprite_roots));
        sdl_app::scene s = make_scene(app);
        return app.run(s);
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << "\n";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), e.what(), nullptr);
        return 1;
    }
}

}  // namespace platform::sdl

// Full screen on a real X server without a window manager (our own Xvfb at 1920 × 1080): the window itself covers
// the display, and the canvas is laid out for the size the window really has, not the one SDL was asked for.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <csignal>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sdl/window.h"

extern char** environ;

// SDL's X11 driver starts the system's message bus library, which keeps a buffer for the process's life: not ours
// to free, so the leak check of the sanitizer build passes over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// Rectangles compared and printed whole.
static bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
static std::ostream& operator<<(std::ostream& out, const SDL_Rect& r) {
    return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

namespace {

using platform::sdl::game_window;

// An X server of the test's own: Xvfb on a free display number, which it writes back once it takes clients.
class virtual_display {
public:
    virtual_display() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The number, then a newline; nothing (the end of the pipe) when the server could not start.
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~virtual_display() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// SDL's X11 video driver on that display for the test's length; the dummy driver afterwards, as for every other
// test.
class x11_video {
public:
    explicit x11_video(const std::string& display) {
        SDL_setenv("DISPLAY", display.c_str(), 1);
        SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
        started_ = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    ~x11_video() {
        SDL_Quit();
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    bool started() const { return started_; }

private:
    bool started_ = false;
};

// Where the X server has the window, whatever SDL believes.
SDL_Rect on_the_server(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return SDL_Rect{};
    Display* display = info.info.x11.display;
    XWindowAttributes a{};
    XSync(display, False);
    XGetWindowAttributes(display, info.info.x11.window, &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, info.info.x11.window, a.root, 0, 0, &x, &y, &child);
    return SDL_Rect{x, y, a.width, a.height};
}

void take_events() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(full_screen_on_x, the_window_covers_the_display_and_the_canvas_fits_what_it_really_got) {
    virtual_display display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb could not be started";
    x11_video video(display.name());
    ASSERT_TRUE(video.started()) << SDL_GetError();
    for (bool at_start : {true, false}) {
        SCOPED_TRACE(at_start ? "started in full screen" : "switched to it");
        platform::sdl::window_options options;
        options.software = true;
        options.mode = at_start ? platform::full_screen_mode : platform::windowed_mode;
        game_window window(options);
        take_events();
        if (!at_start) {
            window.set_mode(platform::full_screen_mode);
            take_events();
        }
        const SDL_Rect full = on_the_server(window.window());
        EXPECT_EQ(full, (SDL_Rect{0, 0, 1920, 1080}));
        EXPECT_EQ(window.box(), platform::sdl::canvas_box(full.w, full.h));

        window.set_mode(platform::windowed_mode);
        take_events();
        const SDL_Rect windowed = on_the_server(window.window());
        EXPECT_EQ(windowed.w, 1280);
        EXPECT_EQ(windowed.h, 720);
        EXPECT_EQ(window.box(), platform::sdl::canvas_box(windowed.w, windowed.h));
    }
}

}  // namespace

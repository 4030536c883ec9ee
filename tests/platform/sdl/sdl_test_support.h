#pragma once
// What the SDL backend tests share: a scratch folder, a software renderer without a window, and small asset files
// written on the fly.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/sdl/sdl_support.h"

namespace sdl_test {

// No display and no sound card: the dummy drivers, unless the environment already chose one.
inline void use_dummy_drivers() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Runs the game binary with args (and environment assignments before it) and answers its exit code and what it
// printed.
inline int run_game(const std::string& args, std::string& output, const std::string& environment = "") {
    const std::string command = environment + "\"" + VYR_GAME_BINARY + "\" " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class scratch_dir {
public:
    explicit scratch_dir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("vyr_sdl_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(next_number()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~scratch_dir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& content) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    static int next_number() {
        static int n = 0;
        return ++n;
    }
    std::filesystem::path path_;
};

// A PNG of the given size: left half `left`, right half `right` (RGBA).
inline void write_png(const std::filesystem::path& file, int w, int h, SDL_Color left, SDL_Color right) {
    std::filesystem::create_directories(file.parent_path());
    platform::sdl::surface_handle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = x < w / 2 ? left : right;
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    IMG_SavePNG(s.get(), file.string().c_str());
}

// One second of 8-bit mono silence at 8 kHz as a WAV file.
inline std::string silent_wav() {
    auto u32 = [](Uint32 v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](Uint16 v) { return std::string{char(v), char(v >> 8)}; };
    const Uint32 samples = 8000;
    std::string wav = "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) +
                      u16(1) + u16(8) + "data" + u32(samples);
    wav += std::string(samples, char(0x80));
    return wav;
}

// A 32-bit RGBA target and a software renderer drawing into it.
class offscreen_renderer {
public:
    offscreen_renderer(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {}
    SDL_Renderer* get() const { return renderer_.get(); }
    SDL_Color pixel(int x, int y) const {
        auto* p = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

private:
    platform::sdl::surface_handle surface_;
    platform::sdl::renderer_handle renderer_;
};

}  // namespace sdl_test

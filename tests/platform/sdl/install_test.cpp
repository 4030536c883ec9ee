// The installed game: cmake --install into a scratch prefix, then the installed binary started from another
// folder, without the assets variable the tests set, finds its assets under the prefix and draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>
#include <set>

#include "sdl_test_support.h"

namespace {

std::string run(const std::string& command, int& code) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        code = -1;
        return output;
    }
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// Whether an ELF file names a DWARF section: the name stands in the section-name table, which strip rewrites.
bool has_debug_sections(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string needle = ".debug_info";
    std::string window;
    std::vector<char> chunk(1 << 20);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        window.append(chunk.data(), static_cast<size_t>(in.gcount()));
        if (window.find(needle) != std::string::npos) return true;
        window.erase(0, window.size() - (needle.size() - 1));
    }
    return false;
}

TEST(install, an_installed_copy_run_elsewhere_finds_its_assets_under_the_prefix_and_draws) {
    sdl_test::scratch_dir dir("install");
    const auto prefix = dir.path() / "prefix";
    int code = 0;
    std::string out = run("cmake --install \"" VYR_BINARY_DIR "\" --prefix \"" + prefix.string() + "\"", code);
    ASSERT_EQ(code, 0) << out;
    for (const char* file : {"bin/vyr", "bin/vyr-editor", "share/vyr/text/lan.json", "share/vyr/views"})
        EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;
    // Stripped: the build's binary carries its debug sections, the installed one none (a size ratio would depend
    // on the build type: a sanitizer build's code alone is hundreds of megabytes).
    EXPECT_TRUE(has_debug_sections(VYR_BINARY_DIR "/vyr"));
    EXPECT_FALSE(has_debug_sections(prefix / "bin/vyr"));

    const auto png = dir.path() / "shot.png";
    out = run("cd \"" + dir.path().string() + "\" && env -u VYR_ASSETS \"" + (prefix / "bin/vyr").string() +
                  "\" --screenshot shot.png --data data --log",
              code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("assets: " + (prefix / "share/vyr").string()), std::string::npos) << out;

    sdl_test::use_dummy_drivers();
    SDL_Init(SDL_INIT_VIDEO);
    platform::sdl::surface_handle loaded(IMG_Load(png.string().c_str()));
    ASSERT_TRUE(loaded);
    platform::sdl::surface_handle shot = platform::sdl::to_rgba(loaded.get());
    std::set<Uint32> colours;
    for (int y = 0; y < shot->h; y += 9)
        for (int x = 0; x < shot->w; x += 9) {
            const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
            colours.insert((Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2]);
        }
    EXPECT_GT(colours.size(), 20u);
    SDL_Quit();
}

}  // namespace

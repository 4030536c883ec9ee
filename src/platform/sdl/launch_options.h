#pragma once
// The command line of the game binaries.
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

struct launch_options {
    std::string screenshot;  // write a PNG of the canvas here and stop (implies the dummy video driver)
    int frames = 3;          // frames to run before the screenshot
    std::string data_dir;    // the private data folder (saves, preferences); empty: the user's data folder
    std::string font;        // the CJK font file; empty: the Debian location
    bool log = false;        // write the platform log to stderr
    bool help = false;
    // Not an option: set by the game binaries when they open a real window, so a display-less video driver
    // stops the start with a clear message instead of running an invisible window.
    bool needs_display = false;
};

// Parses argv[1..]; on a bad command line answers nothing and sets `error` to what is wrong.
std::optional<launch_options> parse_launch_options(const std::vector<std::string>& args, std::string& error);

// What --help says of one program beside the common options: what it is, what its data folder holds and its keys.
struct program_help {
    std::string about = "The game: rule an imperial court, month by month.\n";
    std::string data_dir = "keep saves and preferences in DIR instead of the user's data folder\n"
                           "                     (a screenshot without it reads and writes nothing there)";
    std::string keys = "Escape is the back key.";
};

// The text of --help for a program name.
std::string launch_help(const std::string& program, const program_help& help = {});

}  // namespace platform::sdl

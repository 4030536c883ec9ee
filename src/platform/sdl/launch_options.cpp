/*
 * Reads the command line in one pass from left to right and builds the text of --help. Parsing
 * stops at the first error with nullopt and the message in `error`; on success `error` is left as
 * it was. An option given twice keeps its last value.
 */
#include "platform/sdl/launch_options.h"

#include <charconv>

#include "platform/sdl/fonts.h"

namespace platform::sdl {

std::optional<launch_options> parse_launch_options(const std::vector<std::string>& args, std::string& error) {
    launch_options options;
    bool frames_given = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop doesn't
        // read it again as an option. A missing or empty value fails, with the option named in the
        // message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later in the line is still an error.
            options.help = true;
        } else if (a == "--log") {
            options.log = true;
        } else if (a == "--screenshot") {
            if (!value(options.screenshot)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(options.data_dir)) return std::nullopt;
        } else if (a == "--font") {
            if (!value(options.font)) return std::nullopt;
        } else if (a == "--frames") {
            std::string n;
            if (!value(n)) return std::nullopt;
            int frames = 0;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
            // from_chars stops at the first character that is not a digit, so "12x" reads as 12
            // and only the `end` test refuses it; a number too large for int is caught by ec.
            if (ec != std::errc{} || end != n.data() + n.size() || frames < 1 || frames > 100000) {
                error = "--frames needs a whole number from 1 to 100000, not \"" + n + "\"";
                return std::nullopt;
            }
            options.frames = frames;
            frames_given = true;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that --frames may come before --screenshot. frames_given is needed
    // because options.frames holds 3 even when nothing was asked.
    if (frames_given && options.screenshot.empty() && !options.help) {
        error = "--frames counts the frames before a screenshot: give --screenshot FILE too";
        return std::nullopt;
    }
    return options;
}

// help.about must bring its own line end, and a data_dir of several lines its own indentation; the
// other pieces get their line ends here.
std::string launch_help(const std::string& program, const program_help& help) {
    return "usage: " + program +
           " [options]\n"
           "\n" + help.about +
           "\n"
           "  --screenshot FILE  run without a window, write a PNG of the screen to FILE and stop\n"
           "  --frames N         frames to run before the screenshot (default 3)\n"
           "  --data DIR         " + help.data_dir + "\n"
           "  --log              write the debug log to stderr (so does the environment variable VYR_LOG=1)\n"
           "  --font FILE        the CJK font to draw text with (default " +
           std::string(debian_font_path) +
           ")\n"
           "  --help             show this text\n"
           "\n"
           "Keys: " + help.keys + "\n";
}

}  // namespace platform::sdl

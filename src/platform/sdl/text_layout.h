#pragma once
// Laying out a label's text for drawing: colour tags split it into coloured runs, and lines wrap at the label's
// width (between any two CJK characters, at spaces in Latin text, inside a word only when it is longer than a
// line). Measuring is given as a function so the layout can be checked without a font.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

namespace platform::sdl {

struct colour_run {
    std::string text;
    SDL_Color colour;
};

// "<color=...>" opens a run in that colour (nested runs return to the outer colour at "</color>"); a tag that is not
// a colour tag, or names no colour, stays in the text as written.
std::vector<colour_run> split_colour_tags(const std::string& text, SDL_Color base);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a plain colour name.
bool parse_tag_colour(const std::string& value, SDL_Color& out);

struct placed_text {
    std::string text;
    SDL_Color colour;
    int x = 0;  // from the line's left edge
    int line = 0;
};

struct text_lines {
    std::vector<placed_text> pieces;
    std::vector<int> line_widths;
    int width = 0;  // widest line
};

using advance_of = std::function<int(std::uint32_t code_point)>;

// Lines of the runs for a width (max_width <= 0: no wrapping; "\n" always breaks).
text_lines wrap_runs(const std::vector<colour_run>& runs, int max_width, const advance_of& advance);

// Decodes one UTF-8 code point at `pos` and moves past it; a broken byte reads as U+FFFD.
std::uint32_t next_code_point(const std::string& text, size_t& pos);

}  // namespace platform::sdl

/*
 * Turns tagged UTF-8 text into positioned, single-colour pieces in two stages. split_colour_tags
 * cuts the text into runs, using parse_tag_colour to decide whether a tag counts. wrap_runs then
 * decodes the runs into one flat list of glyphs with next_code_point, picks line ranges over that
 * list, and regroups each range into pieces by run. Working on a flat list lets a line break fall
 * anywhere, even where the colour changes in the middle of a word.
 */
#include "platform/sdl/text_layout.h"

#include <cctype>

namespace platform::sdl {

bool parse_tag_colour(const std::string& value, SDL_Color& out) {
    static const struct {
        const char* name;
        SDL_Color colour;
    } names[] = {{"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},     {"red", {255, 0, 0, 255}},
                 {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},    {"yellow", {255, 255, 0, 255}},
                 {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}}, {"orange", {255, 165, 0, 255}},
                 {"purple", {128, 0, 128, 255}},  {"clear", {0, 0, 0, 0}}};
    for (const auto& n : names)
        if (value == n.name) {
            out = n.colour;
            return true;
        }
    if (value.size() < 2 || value[0] != '#') return false;
    std::string hex = value.substr(1);
    // Each character is checked first because std::stoi throws when it finds no digit and stops
    // silently at a bad one.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto channel = [&](size_t at, size_t len) {
        int v = std::stoi(hex.substr(at, len), nullptr, 16);
        // A single digit is doubled, as in CSS: "f" gives 15 * 17 = 255 and "8" gives 136, which
        // is 0x88.
        return static_cast<Uint8>(len == 1 ? v * 17 : v);
    };
    switch (hex.size()) {
        case 3: out = {channel(0, 1), channel(1, 1), channel(2, 1), 255}; return true;
        case 4: out = {channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1)}; return true;
        case 6: out = {channel(0, 2), channel(2, 2), channel(4, 2), 255}; return true;
        case 8: out = {channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2)}; return true;
        default: return false;
    }
}

std::vector<colour_run> split_colour_tags(const std::string& text, SDL_Color base) {
    std::vector<colour_run> runs;
    // The base colour stays at the bottom: a closing tag pops only while more than one colour is
    // stacked, so back() is valid throughout.
    std::vector<SDL_Color> stack{base};
    std::string current;
    // Must run before the stack changes, since the gathered text belongs to the colour now on top.
    // Empty text makes no run, so adjacent tags leave no empty pieces.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({std::move(current), stack.back()});
        current.clear();
    };
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '<') {
            size_t end = text.find('>', pos);
            if (end != std::string::npos) {
                std::string tag = text.substr(pos + 1, end - pos - 1);
                SDL_Color colour;
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    // Accepts both color=red and color="red".
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (parse_tag_colour(value, colour)) {
                        flush();
                        stack.push_back(colour);
                        pos = end + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    pos = end + 1;
                    continue;
                }
            }
        }
        // Also reached by a '<' that opened no accepted tag. Only that one character is taken, so
        // a real tag further on is still found: in "a<b<color=red>" the first '<' stays as text
        // and the second opens red.
        current += text[pos++];
    }
    flush();
    return runs;
}

std::uint32_t next_code_point(const std::string& text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The high bits of the lead byte give the number of bytes that follow; a stray continuation
    // byte (0x80 to 0xbf) gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
    if (extra < 0) {
        ++pos;
        return 0xfffd;
    }
    // The mask keeps the lead byte's payload: five, four or three bits for one, two or three extra
    // bytes. For e3 81 82 the value goes 0x3, 0xc1, 0x3042.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) {
        // A cut-off or broken sequence skips just its first byte, so decoding resumes at the next
        // one and a valid character there is not lost.
        if (pos + i >= text.size() || (byte(pos + i) & 0xc0) != 0x80) {
            ++pos;
            return 0xfffd;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3f);
    }
    pos += extra + 1;
    return cp;
}

namespace {

// Characters after which a line may break even without a space: CJK ideographs, kana, full-width forms and
// CJK punctuation.
bool is_wide(std::uint32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
           (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x3ffff);
}

// Closing punctuation that should not start a line.
bool is_closing(std::uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xff0c: case 0xff0e: case 0xff01: case 0xff1f: case 0xff1a: case 0xff1b:
        case 0x300d: case 0x300f: case 0x3011: case 0xff09: case 0x201d: case 0x2019: case ',': case '.':
        case '!': case '?': case ':': case ';': case ')':
            return true;
        default:
            return false;
    }
}

struct glyph {
    std::string bytes;
    std::uint32_t cp;
    // Index into the runs given to wrap_runs, from which the colour is taken.
    size_t run;
    int advance;
};

}  // namespace

text_lines wrap_runs(const std::vector<colour_run>& runs, int max_width, const advance_of& advance) {
    std::vector<glyph> glyphs;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        size_t pos = 0;
        while (pos < t.size()) {
            size_t start = pos;
            std::uint32_t cp = next_code_point(t, pos);
            // The original bytes are kept for drawing, while the decoded value serves measuring
            // and break rules. A newline has no width and is never measured.
            glyphs.push_back({t.substr(start, pos - start), cp, r, cp == '\n' ? 0 : advance(cp)});
        }
    }

    // Each line is a range [begin, end) of glyphs; spaces at a wrap are dropped.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t begin = 0, i = 0;
    int width = 0;
    size_t last_break = 0;  // glyph index a wrap may start the next line at (0: none on this line)
    while (i < glyphs.size()) {
        const glyph& g = glyphs[i];
        if (g.cp == '\n') {
            lines.push_back({begin, i});
            // The newline belongs to neither line, so two in a row give an empty line between
            // them.
            begin = ++i;
            width = 0;
            last_break = 0;
            continue;
        }
        // Requiring i > begin puts at least one glyph on each wrapped line; otherwise a glyph
        // wider than max_width would loop forever. Spaces may overhang, as they are trimmed if the
        // line wraps there.
        if (max_width > 0 && width + g.advance > max_width && i > begin && g.cp != ' ') {
            // Without a break point the word is cut at the glyph that did not fit. With advances
            // of 10 and max_width 50, "one two" overflows at 'w' (index 5) and last_break is 4, so
            // the line is [0, 3) after trimming and the next begins at 't'.
            size_t cut = last_break > begin ? last_break : i;
            size_t end = cut;
            while (end > begin && glyphs[end - 1].cp == ' ') --end;
            lines.push_back({begin, end});
            begin = cut;
            while (begin < glyphs.size() && glyphs[begin].cp == ' ') ++begin;
            // Goes back to the start of the new line, so glyphs already passed after the break are
            // measured again.
            i = begin;
            width = 0;
            last_break = 0;
            continue;
        }
        width += g.advance;
        ++i;
        // A break may fall after a space or a wide character, and before a wide character, unless what follows
        // is closing punctuation.
        if (i < glyphs.size() && !is_closing(glyphs[i].cp) &&
            (g.cp == ' ' || is_wide(g.cp) || is_wide(glyphs[i].cp)))
            last_break = i;
    }
    // Empty input still gives one empty line, while a final newline adds none after it.
    if (begin < glyphs.size() || lines.empty()) lines.push_back({begin, glyphs.size()});

    text_lines out;
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = 0;
        // No glyph has this run index, so the first glyph of a line opens a new piece and back()
        // below refers to this line.
        size_t previous_run = runs.size();
        for (size_t k = lines[l].first; k < lines[l].second; ++k) {
            const glyph& g = glyphs[k];
            if (g.run != previous_run) out.pieces.push_back({"", runs[g.run].colour, x, static_cast<int>(l)});
            previous_run = g.run;
            out.pieces.back().text += g.bytes;
            x += g.advance;
        }
        // Empty lines get a width too, keeping line_widths in step with the pieces' line numbers.
        out.line_widths.push_back(x);
        out.width = std::max(out.width, x);
    }
    return out;
}

}  // namespace platform::sdl

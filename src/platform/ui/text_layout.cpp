/*
 * Turns tagged UTF-8 text into styled runs, measures each character and breaks the result into
 * lines placed in a box. layout_text drives the whole path: tags become runs, runs become measured
 * glyphs that remember their run, glyphs are split into lines, and each line is encoded back to
 * UTF-8 with positions. The preferred size functions reuse the first steps and stop early.
 * Measurements go through one shared metrics object, so replacing it affects later calls but not
 * blocks already laid out.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <string_view>

namespace platform::ui {

// --- metrics -----------------------------------------------------------------------------------------------------

bool fixed_text_metrics::is_full_width(char32_t c) {
    // Both ends of each range are included. break_lines uses this test too, whatever metrics are
    // installed, so a changed range moves the places where lines may break as well as the fixed
    // widths.
    return (c >= 0x1100 && c <= 0x115F) ||   // Hangul jamo
           (c >= 0x2600 && c <= 0x27BF) ||   // symbols and dingbats (the star of a favourite)
           (c >= 0x2E80 && c <= 0xA4CF) ||   // CJK radicals, punctuation, kana, ideographs, Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);   // supplementary ideographs
}

float fixed_text_metrics::advance(char32_t c, const font_spec& font) const {
    if (c < 0x20 || c == 0x7F) return 0.0f;
    const float size = static_cast<float>(font.size);
    return is_full_width(c) ? size : size * 0.5f;
}

float fixed_text_metrics::line_height(const font_spec& font) const { return static_cast<float>(font.size) * 1.25f; }

namespace {
std::shared_ptr<const text_metrics>& installed_metrics() {
    static std::shared_ptr<const text_metrics> metrics = std::make_shared<fixed_text_metrics>();
    return metrics;
}
}  // namespace

const text_metrics& current_text_metrics() { return *installed_metrics(); }

// Assigning drops this holder's share of the previous metrics, so a reference taken earlier from
// current_text_metrics lasts only while another owner keeps that object alive.
void set_text_metrics(std::shared_ptr<const text_metrics> metrics) {
    installed_metrics() = metrics ? std::move(metrics) : std::make_shared<fixed_text_metrics>();
}

// --- UTF-8 -------------------------------------------------------------------------------------------------------

namespace {
constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed input gives U+FFFD and skips one byte.
char32_t decode_one(std::string_view text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return replacement;
    }
    // The whole sequence must fit. A three-byte lead at index 4 of a six-byte text needs index 6,
    // so 4 + 2 >= 6 replaces it, and decoding goes on at the next byte.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        // Only the lead byte is skipped, so a valid character that begins inside the broken
        // sequence is still decoded.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return replacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest value that needs each length, indexed by the number of continuation bytes. It
    // refuses overlong forms: C0 80 decodes to 0, below 0x80, so each of the two bytes becomes
    // U+FFFD.
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return replacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}
}  // namespace

std::u32string utf8_decode(std::string_view text) {
    std::u32string out;
    utf8_decode_into(text, out);
    return out;
}

void utf8_decode_into(std::string_view text, std::u32string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(decode_one(text, i));
}

void utf8_append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string utf8_encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) utf8_append(out, c);
    return out;
}

size_t utf8_length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        decode_one(text, i);
        ++n;
    }
    return n;
}

std::string utf8_prefix(std::string_view text, size_t n) {
    size_t i = 0;
    // The cut falls where the decoder stopped. Malformed bytes within the prefix are copied as
    // they are, and an n past the end returns the whole text.
    for (size_t k = 0; k < n && i < text.size(); ++k) decode_one(text, i);
    return std::string(text.substr(0, i));
}

// --- rich text ---------------------------------------------------------------------------------------------------

namespace {

enum class tag_kind { none, color_open, color_close, bold_open, bold_close, italic_open, italic_close };

// Reads a tag at text[i] ('<'); on success sets `end` past the '>' and, for a colour, `value`.
tag_kind read_tag(std::string_view text, size_t i, size_t& end, color& value) {
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return tag_kind::none;
    std::string_view body = text.substr(i + 1, close - i - 1);
    end = close + 1;
    if (body == "b") return tag_kind::bold_open;
    if (body == "/b") return tag_kind::bold_close;
    if (body == "i") return tag_kind::italic_open;
    if (body == "/i") return tag_kind::italic_close;
    if (body == "/color") return tag_kind::color_close;
    if (body.starts_with("color=")) {
        std::string_view v = body.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        color c;
        if (parse_color(v, c)) {
            value = c;
            return tag_kind::color_open;
        }
    }
    return tag_kind::none;
}

}  // namespace

std::vector<text_run> parse_rich_text(std::string_view text, const color& base, bool base_bold) {
    std::vector<text_run> runs;
    // Open colours form a stack, so closing an inner one brings back the outer. Bold and italic
    // need only a depth: after two bold openers and one closer the count is 1 and text stays bold.
    std::vector<color> colors;
    int bold = 0;
    int italic = 0;
    text_run current{{}, base, false, base_bold, false};
    // Runs after the stack or a counter has changed, so the gathered text must be pushed with its
    // old style first. Empty text is not pushed, so adjacent tags leave no empty runs.
    auto style_changed = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
        current.has_tint = !colors.empty();
        current.tint = colors.empty() ? base : colors.back();
        current.bold = base_bold || bold > 0;
        current.italic = italic > 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t end = 0;
            color c;
            const tag_kind kind = read_tag(text, i, end, c);
            if (kind != tag_kind::none) {
                switch (kind) {
                    case tag_kind::color_open: colors.push_back(c); break;
                    case tag_kind::color_close: if (!colors.empty()) colors.pop_back(); break;
                    case tag_kind::bold_open: ++bold; break;
                    // The floor of 0 keeps a stray closer from cancelling a later opening tag.
                    case tag_kind::bold_close: bold = std::max(bold - 1, 0); break;
                    case tag_kind::italic_open: ++italic; break;
                    case tag_kind::italic_close: italic = std::max(italic - 1, 0); break;
                    case tag_kind::none: break;
                }
                style_changed();
                i = end;
                continue;
            }
        }
        // A '<' that starts no tag is kept as text and only that byte is passed, so a real tag
        // further on is still found.
        current.text.push_back(text[i]);
        ++i;
    }
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string strip_tags(std::string_view text) {
    std::string out;
    for (const auto& r : parse_rich_text(text, color{})) out += r.text;
    return out;
}

// --- line breaking -----------------------------------------------------------------------------------------------

namespace {

struct glyph {
    char32_t cp;
    unsigned run;   // index into the runs
    float advance;
};

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese punctuation that may not begin a line (it stays with the character before it) and that may not end
// one (it goes down with the character after it).
bool closes(char32_t c) {
    static constexpr std::u32string_view marks = U"，。、；：！？）》〉」』】〕’”…—·％,.;:!?)]}%";
    return marks.find(c) != std::u32string_view::npos;
}
bool opens(char32_t c) {
    static constexpr std::u32string_view marks = U"（《〈「『【〔‘“([{";
    return marks.find(c) != std::u32string_view::npos;
}

font_spec spec_of(const text_style& style, const text_run& run) {
    return font_spec{style.font, style.font_size, run.bold, run.italic};
}

// Glyphs of every run, measured.
std::vector<glyph> measure(const std::vector<text_run>& runs, const text_style& style) {
    const text_metrics& m = current_text_metrics();
    std::vector<glyph> out;
    for (unsigned r = 0; r < runs.size(); ++r) {
        const font_spec f = spec_of(style, runs[r]);
        const std::string_view text = runs[r].text;
        for (size_t i = 0; i < text.size();) {
            const char32_t c = decode_one(text, i);
            out.push_back({c, r, c == U'\n' ? 0.0f : m.advance(c, f)});
        }
    }
    return out;
}

// Dropped spaces stay in the line and are only left out of the sum. A line of nothing but spaces
// then measures 0, which break_lines relies on.
float width_of(const std::vector<glyph>& line, bool drop_trailing_spaces) {
    size_t end = line.size();
    if (drop_trailing_spaces)
        while (end > 0 && is_space(line[end - 1].cp)) --end;
    float w = 0.0f;
    for (size_t i = 0; i < end; ++i) w += line[i].advance;
    return w;
}

// Breaks measured glyphs into lines of at most `limit` (no limit when negative).
std::vector<std::vector<glyph>> break_lines(const std::vector<glyph>& glyphs, float limit) {
    // Absorbs rounding, since advances added one by one and word by word can differ in the last
    // digits. Without it, text could wrap at exactly its own preferred width.
    constexpr float slack = 0.001f;
    // Starting with one line gives back() something to return, and an empty glyph list still
    // yields one line.
    std::vector<std::vector<glyph>> lines(1);
    float x = 0.0f;
    size_t i = 0;
    auto new_line = [&] {
        lines.emplace_back();
        x = 0.0f;
    };
    while (i < glyphs.size()) {
        const glyph& g = glyphs[i];
        if (g.cp == U'\n') {
            new_line();
            ++i;
            continue;
        }
        if (is_space(g.cp)) {  // spaces may hang past the edge; they never start a wrap
            lines.back().push_back(g);
            x += g.advance;
            ++i;
            continue;
        }
        // A word: one full-width character, or a run of other characters up to a space, a newline or a full-width one.
        size_t end = i + 1;
        // A full-width character in brackets grows from 1 glyph to 3 below: the opening mark takes
        // the character, then the closing mark joins, so the three wrap as one word.
        if (!fixed_text_metrics::is_full_width(g.cp))
            while (end < glyphs.size() && glyphs[end].cp != U'\n' && !is_space(glyphs[end].cp) &&
                   !fixed_text_metrics::is_full_width(glyphs[end].cp))
                ++end;
        // Opening marks take the next character along, closing marks join the word before them.
        while (end < glyphs.size() && opens(glyphs[end - 1].cp) && glyphs[end].cp != U'\n' &&
               !is_space(glyphs[end].cp))
            ++end;
        while (end < glyphs.size() && closes(glyphs[end].cp)) ++end;
        float w = 0.0f;
        for (size_t k = i; k < end; ++k) w += glyphs[k].advance;
        // With the fixed metrics at size 24 and a limit of 50, "ab " brings x to 36, "cd" adds 24,
        // and 60 > 50 sends "cd" to a new line. The last test fails on an empty or all-space line,
        // so this wrap leaves no blank line above the word.
        if (limit >= 0.0f && x + w > limit + slack && width_of(lines.back(), true) > 0.0f) {
            // Trailing spaces of the full line stay on it; the word starts the next.
            new_line();
        }
        if (limit >= 0.0f && w > limit + slack) {
            // Longer than a whole line: break between its characters.
            for (size_t k = i; k < end; ++k) {
                // The x > 0 test places a character wider than the limit without an empty line
                // before it. With a limit of 0, characters that have width go one to a line.
                if (x + glyphs[k].advance > limit + slack && x > 0.0f) new_line();
                lines.back().push_back(glyphs[k]);
                x += glyphs[k].advance;
            }
        } else {
            for (size_t k = i; k < end; ++k) lines.back().push_back(glyphs[k]);
            x += w;
        }
        i = end;
    }
    return lines;
}

// A wrapping label squeezed to nothing (or less) still wraps: one word or character a line.
float wrap_limit(const text_style& style, float width) {
    // break_lines reads a negative limit as no limit, so a negative width must become 0 or a
    // squeezed label would stop wrapping.
    if (!style.wrap) return -1.0f;
    return width > 0.0f ? width : 0.0f;
}

float line_height_of(const text_style& style) {
    return current_text_metrics().line_height(font_spec{style.font, style.font_size, style.bold, false}) *
           style.line_spacing;
}

}  // namespace

text_block layout_text(std::string_view text, const text_style& style, float wrap_width, vec2 box) {
    text_block block;
    // Empty text has no lines and no height. Text made only of tags passes this test and gets one
    // line without runs, with a full line height.
    if (text.empty()) return block;
    const auto runs = parse_rich_text(text, style.tint, style.bold);
    const auto glyphs = measure(runs, style);
    const auto lines = break_lines(glyphs, wrap_limit(style, wrap_width));
    const float lh = line_height_of(style);
    block.height = lh * static_cast<float>(lines.size());

    const int align = static_cast<int>(style.align);
    // The text_align values go row by row, three to a row: lower_center is 7, so 7 % 3 = 1 and 7 /
    // 3 = 2. Reordering the enum would break this.
    const int column = align % 3;  // 0 left, 1 centre, 2 right
    const int row = align / 3;     // 0 upper, 1 middle, 2 lower
    // Text taller than the box overflows it: a height of 60 in a box of 50 starts at -5 when
    // middle and at -10 when lower.
    const float top = row == 0 ? 0.0f : row == 1 ? (box.y - block.height) * 0.5f : box.y - block.height;

    float y = top;
    for (const auto& glyph_line : lines) {
        laid_out_line line;
        line.y = y;
        line.height = lh;
        // Trailing spaces are left out so they do not shift centred or right-aligned text. They
        // are still written to the runs, which may therefore reach past line.width.
        line.width = width_of(glyph_line, true);
        const float left = column == 0 ? 0.0f : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
        float x = left;
        for (size_t k = 0; k < glyph_line.size(); ++k) {
            const glyph& g = glyph_line[k];
            // A run wrapped over two lines appears once on each, with its own x and only the text
            // that falls there.
            if (line.runs.empty() || k == 0 || glyph_line[k - 1].run != g.run) {
                laid_out_run r;
                r.run = runs[g.run];
                r.run.text.clear();
                r.x = x;
                line.runs.push_back(std::move(r));
            }
            utf8_append(line.runs.back().run.text, g.cp);
            line.runs.back().width += g.advance;
            x += g.advance;
        }
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
        y += lh;
    }
    return block;
}

float preferred_text_width(std::string_view text, const text_style& style) {
    if (text.empty()) return 0.0f;
    const auto glyphs = measure(parse_rich_text(text, style.tint, style.bold), style);
    float widest = 0.0f;
    float x = 0.0f;
    // Trailing spaces count here, unlike in the line widths of layout_text.
    for (const glyph& g : glyphs) {
        if (g.cp == U'\n') {
            widest = std::max(widest, x);
            x = 0.0f;
        } else {
            x += g.advance;
        }
    }
    return std::max(widest, x);
}

// The meter keeps a reference to the current metrics and a view of style.font, so both must
// outlive it.
plain_width_meter::plain_width_meter(const text_style& style)
    : metrics_(current_text_metrics()), font_{style.font, style.font_size, style.bold, false} {}

void plain_width_meter::add(char32_t c) {
    // A newline folds the finished line into widest_, and width() compares that with the open line
    // in x_, so the result is current after any add.
    if (c == U'\n') {
        widest_ = std::max(widest_, x_);
        x_ = 0.0f;
    } else {
        x_ += metrics_.advance(c, font_);
    }
}

float preferred_text_height(std::string_view text, const text_style& style, float width) {
    if (text.empty()) return 0.0f;
    const auto glyphs = measure(parse_rich_text(text, style.tint, style.bold), style);
    // Same glyphs and same breaking as layout_text, so the result equals its block height at this
    // width.
    const auto lines = break_lines(glyphs, wrap_limit(style, width));
    return line_height_of(style) * static_cast<float>(lines.size());
}

}  // namespace platform::ui

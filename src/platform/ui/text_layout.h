#pragma once
// Text measuring and line breaking shared by every backend, so what the layout measured is what gets drawn.
//
// A backend supplies only the metrics (advance of one character, height of a line); breaking lines, colour tags
// and preferred sizes are computed here. The headless metrics are fixed per character class, so layout results
// are the same on every machine; the SDL backend installs metrics read from the real font.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

struct font_spec {
    std::string_view font;  // "" = the game's default (CJK) font
    int size = 24;
    bool bold = false;
    bool italic = false;
};

class text_metrics {
public:
    virtual ~text_metrics() = default;
    // Horizontal advance of one code point.
    virtual float advance(char32_t code_point, const font_spec& font) const = 0;
    // Distance between two baselines (line spacing 1).
    virtual float line_height(const font_spec& font) const = 0;
};

// Deterministic metrics: CJK and other full-width characters advance one font size, every other printable
// character half of it, control characters nothing; a line is 1.25 font sizes high.
class fixed_text_metrics final : public text_metrics {
public:
    float advance(char32_t code_point, const font_spec& font) const override;
    float line_height(const font_spec& font) const override;
    static bool is_full_width(char32_t code_point);
};

// The metrics every label measures with. Starts as fixed_text_metrics; a backend replaces it at start-up.
const text_metrics& current_text_metrics();
void set_text_metrics(std::shared_ptr<const text_metrics> metrics);  // nullptr restores the fixed metrics

// --- UTF-8 -----------------------------------------------------------------------------------------------------

// Decodes UTF-8; a malformed byte becomes U+FFFD so bad text never stops a screen.
std::u32string utf8_decode(std::string_view text);
// Decodes into out (cleared first), so a caller can keep one buffer.
void utf8_decode_into(std::string_view text, std::u32string& out);
std::string utf8_encode(std::u32string_view text);
void utf8_append(std::string& out, char32_t code_point);
size_t utf8_length(std::string_view text);  // in code points
// The first n code points (never splits a character).
std::string utf8_prefix(std::string_view text, size_t n);

// --- Rich text -------------------------------------------------------------------------------------------------
// Labels keep their text whole, tags included. The recognised tags are <color=...> and </color>, <b> </b>,
// <i> </i>; they take no room. Any other "<" is shown as written.

struct text_run {
    std::string text;        // plain UTF-8, no tags
    color tint{};            // the label's colour, or the colour of the enclosing <color> tag
    bool has_tint = false;   // true inside a <color> tag
    bool bold = false;
    bool italic = false;
};

// Splits tagged text into runs of one style. Unclosed tags run to the end; stray closers are ignored.
std::vector<text_run> parse_rich_text(std::string_view text, const color& base, bool base_bold = false);
// The text without its tags.
std::string strip_tags(std::string_view text);

// --- Line breaking ---------------------------------------------------------------------------------------------

enum class text_align {
    upper_left, upper_center, upper_right,
    middle_left, middle_center, middle_right,
    lower_left, lower_center, lower_right,
};

struct text_style {
    std::string font;  // "" = default font
    int font_size = 24;
    color tint{};
    text_align align = text_align::upper_left;
    bool bold = false;
    bool wrap = true;            // break lines at the rectangle's width
    float line_spacing = 1.0f;   // multiple of the font's line height
};

struct laid_out_run {
    text_run run;
    float x = 0.0f;      // from the left edge of the label's rectangle
    float width = 0.0f;
};

struct laid_out_line {
    std::vector<laid_out_run> runs;
    float y = 0.0f;       // top of the line, downwards from the top edge of the label's rectangle
    float width = 0.0f;
    float height = 0.0f;
};

struct text_block {
    std::vector<laid_out_line> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines
};

// Breaks `text` into lines no wider than `wrap_width` (when style.wrap; a width of 0 or less puts one word or
// character on each line): Latin words
// break at spaces, CJK text between any two characters, a word longer than the line between characters, "\n"
// always. Lines are placed in a rectangle of `box` size by the style's alignment.
text_block layout_text(std::string_view text, const text_style& style, float wrap_width, vec2 box);

// Preferred sizes: the width of the text on lines broken only at "\n"; the height of the text wrapped at `width`.
float preferred_text_width(std::string_view text, const text_style& style);
float preferred_text_height(std::string_view text, const text_style& style, float width);

// The preferred width of text without tags, grown one code point at a time: after each add, width() is what
// preferred_text_width gives for the text so far (the same sums in the same order), without parsing it again.
class plain_width_meter {
public:
    explicit plain_width_meter(const text_style& style);
    void add(char32_t code_point);
    float width() const { return widest_ < x_ ? x_ : widest_; }

private:
    const text_metrics& metrics_;
    font_spec font_;
    float widest_ = 0.0f;
    float x_ = 0.0f;
};

}  // namespace platform::ui

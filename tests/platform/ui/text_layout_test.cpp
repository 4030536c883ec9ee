/*
 * Checks how text is measured and broken into lines, including colour tags, punctuation rules and
 * alignment. The fixed metrics make the results countable by hand: a Chinese character is as wide
 * as the font size, a Latin letter half of that, and a line is 1.25 times as high. One test
 * installs its own metrics for the whole program and has to take them out again, since the
 * measuring functions share that setting.
 */
#include <gtest/gtest.h>

#include "platform/ui/text_layout.h"
#include "platform/ui/view.h"

namespace {

using namespace platform::ui;

// Leaves everything but the size at its default, which includes wrapping.
text_style style_of(int size) {
    text_style s;
    s.font_size = size;
    return s;
}

TEST(TextMetrics, FixedAdvancesByCharacterClass) {
    const fixed_text_metrics m;
    const font_spec f{"", 20};
    EXPECT_FLOAT_EQ(m.advance(U'皇', f), 20.0f);
    EXPECT_FLOAT_EQ(m.advance(U'，', f), 20.0f);  // full-width punctuation
    EXPECT_FLOAT_EQ(m.advance(U'★', f), 20.0f);
    EXPECT_FLOAT_EQ(m.advance(U'a', f), 10.0f);
    EXPECT_FLOAT_EQ(m.advance(U' ', f), 10.0f);
    // A line break takes no width, so it can be summed with the rest.
    EXPECT_FLOAT_EQ(m.advance(U'\n', f), 0.0f);
    EXPECT_FLOAT_EQ(m.line_height(f), 25.0f);
}

TEST(TextLayout, PreferredWidthIgnoresColourTagsAndCountsTheWidestLine) {
    const auto s = style_of(20);
    // Two wide characters and two narrow ones: 20 + 20 + 10 + 10.
    EXPECT_FLOAT_EQ(preferred_text_width("皇帝ab", s), 60.0f);
    EXPECT_FLOAT_EQ(preferred_text_width("<color=#ff0000>皇帝</color>ab", s), 60.0f);
    EXPECT_FLOAT_EQ(preferred_text_width("皇\n皇帝皇", s), 60.0f);
    EXPECT_FLOAT_EQ(preferred_text_width("a<b", s), 30.0f);  // not a tag: shown as written
    EXPECT_FLOAT_EQ(preferred_text_width("", s), 0.0f);
}

TEST(TextLayout, PreferredHeightOfWrappedTaggedText) {
    const auto s = style_of(20);  // lines 25 high
    struct row {
        const char* text;
        float width;
        float height;
    };
    // Empty text has no height, not that of one line. A line may be filled to its exact width: 5 *
    // 20 = 100 fits. Eleven characters make lines of 5, 5 and 1, so 75. "one two " takes 80 of the
    // 90, so "three" moves down whole. The blank line between two breaks counts as a line of 25.
    const row rows[] = {
        {"", 100, 0},
        {"皇帝皇帝皇", 100, 25},                                   // exactly fills the line
        {"皇帝皇帝皇帝", 100, 50},                                 // one character over
        {"<color=#ff0000>皇帝皇帝皇</color>帝", 100, 50},          // tags take no room
        {"<color=#00ff00>皇帝皇帝皇帝皇帝皇帝皇</color>", 100, 75},
        {"one two three", 90, 50},                                // Latin breaks at spaces: "one two " | "three"
        {"abcdefghijkl", 100, 50},                                // a word longer than a line breaks inside
        {"皇\n\n帝", 100, 75},
    };
    for (const auto& r : rows) EXPECT_FLOAT_EQ(preferred_text_height(r.text, s, r.width), r.height) << r.text;
    // 100 is four lines of 25 for five characters: the space gets no line of its own. A width
    // below zero still places one character a line, so the breaking always moves on.
    EXPECT_FLOAT_EQ(preferred_text_height("皇帝 ab", s, -5), 100.0f);  // squeezed to nothing: a character a line
    auto no_wrap = s;
    no_wrap.wrap = false;
    // Eight characters need 160, but without wrapping the width of 20 is ignored.
    EXPECT_FLOAT_EQ(preferred_text_height("皇帝皇帝皇帝皇帝", no_wrap, 20), 25.0f);
}

TEST(TextLayout, AColourRunThatWrapsKeepsItsColourOnEveryLine) {
    auto s = style_of(20);
    s.tint = {1, 1, 1, 1};
    // A line of 60 holds three characters, so the eight split into 3, 3 and 2, and the red run is
    // cut into three pieces.
    const text_block b = layout_text("甲<color=#ff0000>乙丙丁戊己庚</color>辛", s, 60, {60, 100});
    // Stops the test on another count, since the lines are indexed below.
    ASSERT_EQ(b.lines.size(), 3u);
    // Line 1: 甲 (plain) + 乙丙 (red); line 2: 丁戊己 (red); line 3: 庚 (red) + 辛 (plain).
    ASSERT_EQ(b.lines[0].runs.size(), 2u);
    EXPECT_EQ(b.lines[0].runs[0].run.text, "甲");
    // A plain run carries no tint of its own, even though the style has one.
    EXPECT_FALSE(b.lines[0].runs[0].run.has_tint);
    EXPECT_EQ(b.lines[0].runs[1].run.text, "乙丙");
    EXPECT_EQ(b.lines[0].runs[1].run.tint, (color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(b.lines[0].runs[1].x, 20.0f);
    EXPECT_EQ(b.lines[1].runs.size(), 1u);
    EXPECT_TRUE(b.lines[1].runs[0].run.has_tint);
    EXPECT_EQ(b.lines[2].runs[1].run.text, "辛");
    EXPECT_FALSE(b.lines[2].runs[1].run.has_tint);
    // The third line starts two line heights down: 2 * 25.
    EXPECT_FLOAT_EQ(b.lines[2].y, 50.0f);
}

// Lines of three characters: a closing mark never starts a line and an opening one never ends it; the mark
// takes its neighbour along.
TEST(TextLayout, PunctuationStaysWithItsCharacter) {
    const auto s = style_of(20);
    struct row {
        const char* text;
        std::vector<std::string> lines;
    };
    // In the first row ！ would be a fourth character and may not start a line, so 丙 goes down with
    // it. In the third, 「 would end the first line and moves to the next. The last row has no
    // marks and fills its line.
    for (const row& r : std::vector<row>{
             {"甲乙丙！", {"甲乙", "丙！"}},
             {"甲乙丙，丁。", {"甲乙", "丙，", "丁。"}},
             {"甲乙「丙」", {"甲乙", "「丙」"}},
             {"甲乙丙丁", {"甲乙丙", "丁"}},
         }) {
        const text_block b = layout_text(r.text, s, 60, {60, 100});
        std::vector<std::string> got;
        for (const auto& line : b.lines) {
            std::string text;
            // A line can consist of several runs, so they are joined before comparing.
            for (const auto& run : line.runs) text += run.run.text;
            got.push_back(text);
        }
        EXPECT_EQ(got, r.lines) << r.text;
    }
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    auto s = style_of(20);
    s.align = text_align::middle_right;
    const text_block b = layout_text("皇帝", s, 200, {200, 100});
    ASSERT_EQ(b.lines.size(), 1u);
    // Right: 200 - 40 = 160. Middle: (100 - 25) / 2 = 37.5.
    EXPECT_FLOAT_EQ(b.lines[0].runs[0].x, 160.0f);
    EXPECT_FLOAT_EQ(b.lines[0].y, 37.5f);
}

TEST(TextLayout, LabelMeasuresAtItsViewsWidth) {
    view v("label");
    v.set_size(100, 50);
    text_label& t = v.add_text();
    t.set_font_size(20);
    t.set_text("<color=#ff0000>皇帝皇帝皇帝</color>");
    // The preferred width ignores the view: six characters give 120 on one line. The height wraps
    // at the view's 100, which makes two lines, while a width of 200 needs one.
    EXPECT_FLOAT_EQ(t.preferred_width(), 120.0f);
    EXPECT_FLOAT_EQ(t.preferred_height(), 50.0f);
    EXPECT_FLOAT_EQ(t.preferred_height_for(200), 25.0f);
    EXPECT_EQ(t.text(), "<color=#ff0000>皇帝皇帝皇帝</color>");  // tags kept whole
}

// Uneven advances that differ in bold, so a meter summing otherwise than the label would not match it exactly.
class uneven_metrics final : public text_metrics {
public:
    float advance(char32_t c, const font_spec& f) const override {
        // The + 1 keeps the factor between 1 and 7. For 'a', 97 % 7 is 6, so at size 23 it is 1.1
        // * 7 + 0.23 = 7.93 wide, or 12.13 in bold.
        return (f.bold ? 1.7f : 1.1f) * static_cast<float>(c % 7 + 1) + 0.01f * static_cast<float>(f.size);
    }
    float line_height(const font_spec&) const override { return 10.0f; }
};

TEST(TextLayout, AWidthMeterAgreesExactlyWithThePreferredWidthOfEveryPrefix) {
    // Set before any meter is made, so that the meter and the label measure with the same
    // advances.
    set_text_metrics(std::make_shared<uneven_metrics>());
    for (const bool bold : {false, true}) {
        text_style style = style_of(23);
        style.bold = bold;
        // The second text starts with two breaks, so its first prefixes have only empty lines.
        for (const std::u32string text : {std::u32string(U"皇帝ab 甲乙丙丁\n短\nlonger line here"), std::u32string(U"\n\na")}) {
            plain_width_meter meter(style);
            EXPECT_EQ(meter.width(), 0.0f);
            for (size_t n = 1; n <= text.size(); ++n) {
                meter.add(text[n - 1]);
                SCOPED_TRACE(n);
                // Compared exactly, without a float tolerance: the meter has to add the same
                // advances in the same order as the full measurement, or rounding would differ for
                // some prefix.
                EXPECT_EQ(meter.width(), preferred_text_width(utf8_encode(text.substr(0, n)), style));
            }
        }
    }
    // Takes the uneven metrics out again; left in place, they would change the widths in tests
    // that run later.
    set_text_metrics(nullptr);
}

TEST(Utf8, PrefixAndLengthCountCodePointsAndBadBytesDoNotStopText) {
    EXPECT_EQ(utf8_length("皇帝ab"), 4u);
    EXPECT_EQ(utf8_prefix("皇帝ab", 1), "皇");
    EXPECT_EQ(utf8_prefix("皇帝", 9), "皇帝");
    // E7 opens a sequence of three bytes, but the text ends after two. Each of these bytes becomes
    // one U+FFFD, and the letter before them is kept.
    EXPECT_EQ(utf8_decode("a\xE7\x9A"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
    // Starts with old content to show that decoding replaces it instead of adding to it.
    std::u32string reused = U"old text";
    utf8_decode_into("a\xE7\x9A", reused);
    EXPECT_EQ(reused, utf8_decode("a\xE7\x9A"));
    EXPECT_EQ(strip_tags("<b>甲</b><color=red>乙</color>"), "甲乙");
}

}  // namespace

/*
 * Compares the direct JSON writer with the nlohmann library: strings must come out byte for byte
 * as its dump writes them, and text it refuses must be refused here too. The writer appends to a
 * string the caller owns, so several values can be built up in one buffer.
 */
#include "platform/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/error.h"

namespace {

// The saved texts were the JSON library's compact dump; the direct writer must give the same bytes.
TEST(JsonText, StringsAreEscapedAsTheLibraryDumpsThem) {
    const std::vector<std::string> cases = {
        "",
        "plain",
        R"({"re":[1,2],"nb":[true]})",
        "back\\slash \"quoted\"",
        std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
        std::string("nul\0in", 6),
        "\xe5\xa4\xa9\xe5\xad\x90 \xf0\x9f\x98\x80 \xc2\xa9 \xef\xbf\xbf",
    };
    for (const auto& s : cases) {
        // Starting with an x shows that the writer adds to the text already there.
        std::string out = "x";
        platform::json_text::append_string(out, s);
        EXPECT_EQ(out, "x" + nlohmann::json(s).dump()) << s;
    }
}

TEST(JsonText, TextThatIsNotUtf8IsRefusedAsTheLibraryRefusesIt) {
    // Holds stray and missing continuation bytes, overlong forms, a surrogate (ed a0 80 is U+D800)
    // and values past U+10FFFF (f4 90 80 80 is U+110000).
    const std::vector<std::string> cases = {
        "\x80", "\xc0\x80", "\xc3", "\xe4\xb8", "\xed\xa0\x80", "\xf0\x8f\xbf\xbf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",
        "ok\xff",
    };
    for (const auto& s : cases) {
        EXPECT_THROW(nlohmann::json(s).dump(), nlohmann::json::exception) << s;
        std::string out;
        EXPECT_THROW(platform::json_text::append_string(out, s), game_error) << s;
    }
}

TEST(JsonText, ListsOfIntsAndBools) {
    std::string out;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus applies.
    platform::json_text::append_list(out, std::vector<int>{0, -7, 2147483647, -2147483647 - 1});
    platform::json_text::append_list(out, std::vector<bool>{true, false});
    platform::json_text::append_list(out, std::vector<int>{});
    EXPECT_EQ(out, nlohmann::json(std::vector<int>{0, -7, 2147483647, -2147483647 - 1}).dump() + "[true,false][]");
}

}  // namespace

// UTF-8 by characters and the JSON helpers.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/json.h"
#include "platform/utf8.h"

namespace {

TEST(Utf8, CountsAndCutsByCharactersNeverSplittingOne) {
    // The string is 12 bytes long but has 5 characters. Start and count are in characters too:
    // from 1, two of them are 帝a. Without a count the rest is taken, and a start past the end
    // gives an empty string.
    EXPECT_EQ(platform::utf8_length("皇帝ab😀"), 5u);
    EXPECT_EQ(platform::utf8_substr("皇帝ab😀", 1, 2), "帝a");
    EXPECT_EQ(platform::utf8_substr("皇帝ab😀", 4), "😀");
    EXPECT_EQ(platform::utf8_substr("皇帝", 5), "");
    EXPECT_EQ(platform::utf8_decode("a帝"), (std::vector<char32_t>{U'a', U'帝'}));
}

TEST(Utf8, DamagedBytesCountAsOneCharacterAndAreRepaired) {
    struct row { std::string text; size_t length; std::string repaired; };
    const std::string fffd = "\xEF\xBF\xBD";
    // Bytes that form no valid character count one by one, so the cut-off pair e7 9a gives 2 and
    // the surrogate ed a0 80 gives 3. A genuine U+FFFD counts once and is kept. The first literal
    // is split so that b is not read as part of the hex escape.
    for (const row& r : {row{"a\xff" "b", 3, "a" + fffd + "b"}, row{"\xe7\x9a", 2, fffd + fffd},
                         row{"\xc0\xaf", 2, fffd + fffd}, row{"\xed\xa0\x80", 3, fffd + fffd + fffd},
                         row{"ok" + fffd, 3, "ok" + fffd}}) {
        EXPECT_EQ(platform::utf8_length(r.text), r.length);
        EXPECT_EQ(platform::utf8_repaired(r.text), r.repaired);
    }
}

TEST(Json, FailuresAreGameErrorsAndTextStaysReadable) {
    EXPECT_THROW(platform::parse_json("{\"re\":[1,", "ints_value"), game_error);
    try {
        platform::parse_json("nope", "ints_value");
    } catch (const game_error& e) {
        EXPECT_NE(std::string(e.what()).find("ints_value"), std::string::npos);
    }
    const platform::json value = platform::parse_json("{\"re\":[\"王\\\"一\\n\"]}", "x");
    EXPECT_EQ(platform::dump_json(value), "{\"re\":[\"王\\\"一\\n\"]}");
    EXPECT_THROW(platform::json_as<int>(value["re"][0], "ints_value"), game_error);
    // A lone ff byte is not UTF-8, so it cannot be written as JSON.
    EXPECT_THROW(platform::dump_json(platform::json(std::string("\xff"))), game_error);
}

}  // namespace

#pragma once
// UTF-8 text by characters (code points), never by bytes. A byte that does not start a valid sequence counts
// as one character and reads as U+FFFD, so damaged text never splits or crashes.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::vector<char32_t> utf8_decode(std::string_view text);
void utf8_append(std::string& out, char32_t code_point);

// Number of characters.
size_t utf8_length(std::string_view text);
// count characters from character start (fewer at the end of the text).
std::string utf8_substr(std::string_view text, size_t start, size_t count = std::string_view::npos);
// The text with every invalid sequence replaced by U+FFFD.
std::string utf8_repaired(std::string_view text);

// What a regular expression's \w matches: a letter of any script, a decimal digit, a combining mark or "_"
// (by the C library's Unicode classes; without a UTF-8 locale every sound character beyond ASCII counts).
bool is_word_character(char32_t c);

}  // namespace platform

/*
 * Turns colour text into float channels, trying the exact, case-sensitive names first and the hex
 * forms after them, and builds the result aside until the whole text has been accepted.
 */
#include "platform/ui/geometry.h"

#include <array>
#include <utility>

namespace platform::ui {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool parse_color(std::string_view text, color& out) {
    static const std::array<std::pair<std::string_view, color>, 8> named{{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}},
    }};
    for (const auto& [name, c] : named)
        if (text == name) {
            out = c;
            return true;
        }
    if (text.empty() || text[0] != '#') return false;
    std::string_view digits = text.substr(1);
    // Checking every digit up front means the conversions below cannot meet hex_digit's -1.
    for (char c : digits)
        if (hex_digit(c) < 0) return false;
    // Alpha starts at 1, so the forms without alpha digits come out opaque.
    float ch[4] = {1, 1, 1, 1};
    if (digits.size() == 3) {
        // Times 17 doubles the digit: 'a' is 10, and 10 * 17 = 170 = 0xaa, so "#abc" equals
        // "#aabbcc".
        for (int i = 0; i < 3; ++i) ch[i] = static_cast<float>(hex_digit(digits[i]) * 17) / 255.0f;
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size() / 2; ++i)
            ch[i] = static_cast<float>(hex_digit(digits[2 * i]) * 16 + hex_digit(digits[2 * i + 1])) / 255.0f;
    } else {
        return false;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

}  // namespace platform::ui

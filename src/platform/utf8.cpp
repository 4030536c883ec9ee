/*
 * Walks UTF-8 text one code point at a time through a single strict decoder, next_char, which
 * decoding, counting, slicing and repairing share, so they agree on where characters begin. Their
 * loops advance by the length it reports, at least 1, so they end even on damaged bytes. The
 * word-character test stands apart and asks the C library's Unicode classes.
 */
#include "platform/utf8.h"

#include <locale.h>
#include <wctype.h>

namespace platform {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Reads one character at text[pos]; sets length to the bytes it takes (1 for an invalid byte).
char32_t next_char(std::string_view text, size_t pos, size_t& length) {
    // Plain char may be signed, so bytes from 0x80 up would turn negative and fail the comparisons
    // below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    length = 1;
    if (lead < 0x80) return lead;
    size_t extra;
    char32_t cp, min;
    if ((lead & 0xE0) == 0xC0) extra = 1, cp = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) extra = 2, cp = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) extra = 3, cp = lead & 0x07, min = 0x10000;
    else return replacement;
    // A sequence cut off by the end costs only its lead byte: a final E2 82 reads as two
    // replacements, one for each byte.
    if (pos + extra >= text.size()) return replacement;
    for (size_t i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return replacement;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, below 0x80. Until this test passes, length
    // stays 1, so the bytes after a bad lead are read again.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return replacement;
    length = extra + 1;
    return cp;
}

}  // namespace

void utf8_append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // U+1F600 becomes F0 9F 98 80: the top three bits, then three groups of six.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::vector<char32_t> utf8_decode(std::string_view text) {
    std::vector<char32_t> chars;
    chars.reserve(text.size());
    for (size_t pos = 0, length = 0; pos < text.size(); pos += length) chars.push_back(next_char(text, pos, length));
    return chars;
}

size_t utf8_length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0, length = 0; pos < text.size(); pos += length, ++count) next_char(text, pos, length);
    return count;
}

std::string utf8_substr(std::string_view text, size_t start, size_t count) {
    size_t pos = 0, length = 0, index = 0;
    // A start beyond the text stops at its end and gives an empty string.
    for (; pos < text.size() && index < start; pos += length, ++index) next_char(text, pos, length);
    const size_t begin = pos;
    for (index = 0; pos < text.size() && index < count; pos += length, ++index) next_char(text, pos, length);
    return std::string(text.substr(begin, pos - begin));
}

std::string utf8_repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0, length = 0; pos < text.size(); pos += length) {
        const char32_t cp = next_char(text, pos, length);
        // A genuine U+FFFD in the text takes three bytes, so length 1 singles out an invalid byte.
        if (length == 1 && cp == replacement)
            utf8_append(out, replacement);
        else
            out.append(text.substr(pos, length));
    }
    return out;
}

}  // namespace platform

namespace platform {

bool is_word_character(char32_t c) {
    // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 'a' (0x61).
    if (c < 0x80) return c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    struct classes {
        locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        wctype_t combining = locale ? wctype_l("combining", locale) : 0;
    };
    // Built on the first call beyond ASCII and kept, so the locale is opened once.
    static const classes unicode;
    if (!unicode.locale) return c != 0xFFFD;
    const auto w = static_cast<wint_t>(c);
    return iswalnum_l(w, unicode.locale) || (unicode.combining && iswctype_l(w, unicode.combining, unicode.locale));
}

}  // namespace platform

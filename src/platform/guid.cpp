/*
 * Sixteen bytes are drawn from the kernel, two of them are stamped with version and variant bits,
 * and the result is spelled out as hex.
 */
#include "platform/guid.h"

#include <sys/random.h>

#include <cerrno>

#include "platform/error.h"

namespace platform {

void secure_random_bytes(std::uint8_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(out + done, count - done, 0);
        if (got < 0) {
            // A signal can interrupt the call before any byte arrives; a short read is legal too,
            // so the loop asks again for what is missing.
            if (errno == EINTR) continue;
            throw game_error("secure random source unavailable");
        }
        done += static_cast<std::size_t>(got);
    }
}

std::string guid_text(std::array<std::uint8_t, 16> bytes) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Groups of 8-4-4-4-12 digits: 32 digits and 4 hyphens fill the 36 reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

std::string new_guid() {
    std::array<std::uint8_t, 16> bytes{};
    secure_random_bytes(bytes.data(), bytes.size());
    return guid_text(bytes);
}

}  // namespace platform

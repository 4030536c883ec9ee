#pragma once
// Identifiers that must not repeat between installs: random GUIDs from the system's secure random source.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Fills the bytes from the operating system's secure random source; game_error when it cannot be read.
void secure_random_bytes(std::uint8_t* out, std::size_t count);

// A new random (version 4) GUID in its hyphenated lower-case text form, 36 characters.
std::string new_guid();
// The same text for 16 given bytes (version and variant bits set), for tests of the form.
std::string guid_text(std::array<std::uint8_t, 16> bytes);

}  // namespace platform

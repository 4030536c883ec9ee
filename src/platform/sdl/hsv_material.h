#pragma once
// The hue/saturation/value material: the hue turned back by "_Hue" degrees, saturation and value multiplied by
// "_Sat" and "_Val" (capped at full). The renderer has no shaders, so the shift is applied to a sprite's pixels
// once and the result cached.
#include <cstdint>
#include <map>
#include <string>

namespace platform::sdl {

struct hsv_shift {
    float hue = 0.0f;  // degrees
    float sat = 1.0f;
    float val = 1.0f;
    bool is_identity() const { return hue == 0.0f && sat == 1.0f && val == 1.0f; }
    auto operator<=>(const hsv_shift&) const = default;
};

// Reads "_Hue", "_Sat" and "_Val" from a material's float parameters; absent ones keep their neutral value.
hsv_shift hsv_from_parameters(const std::map<std::string, float>& parameters);

// Shifts one RGB colour (alpha untouched by the material).
void shift_rgb(const hsv_shift& shift, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);

// Shifts a block of RGBA pixels (byte order R, G, B, A) in place; rows may be padded (pitch in bytes).
void shift_rgba_pixels(const hsv_shift& shift, std::uint8_t* pixels, int width, int height, int pitch);

}  // namespace platform::sdl

/*
 * Shifts colours in hue, saturation and value on the CPU. The three material floats become an
 * hsv_shift, and shift_rgba_pixels runs shift_rgb over a block in place, one pixel at a time. Each
 * call works on the bytes it finds, so a second call over the same block shifts it again.
 */
#include "platform/sdl/hsv_material.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

hsv_shift hsv_from_parameters(const std::map<std::string, float>& parameters) {
    hsv_shift shift;
    if (auto it = parameters.find("_Hue"); it != parameters.end()) shift.hue = it->second;
    if (auto it = parameters.find("_Sat"); it != parameters.end()) shift.sat = it->second;
    if (auto it = parameters.find("_Val"); it != parameters.end()) shift.val = it->second;
    return shift;
}

void shift_rgb(const hsv_shift& shift, std::uint8_t& r8, std::uint8_t& g8, std::uint8_t& b8) {
    float r = r8 / 255.0f, g = g8 / 255.0f, b = b8 / 255.0f;
    float high = std::max({r, g, b});
    float low = std::min({r, g, b});
    float chroma = high - low;
    float hue = 0.0f;
    // A grey has no hue: it stays 0, and the zero saturation below makes the hue irrelevant while
    // sparing a division by zero.
    if (chroma > 0.0f) {
        if (high == r)
            hue = 60.0f * std::fmod((g - b) / chroma, 6.0f);
        else if (high == g)
            hue = 60.0f * ((b - r) / chroma + 2.0f);
        else
            hue = 60.0f * ((r - g) / chroma + 4.0f);
    }
    float sat = high > 0.0f ? chroma / high : 0.0f;
    float val = high;

    // The face art is drawn around base colours for a hue turned back by _Hue.
    hue = std::fmod(hue - shift.hue, 360.0f);
    // The red sector and the subtraction can both leave a negative angle: pure red with shift.hue
    // 120 gives -120, wrapped to 240, which comes out as pure blue.
    if (hue < 0.0f) hue += 360.0f;
    sat = std::clamp(sat * shift.sat, 0.0f, 1.0f);
    val = std::clamp(val * shift.val, 0.0f, 1.0f);

    float c = val * sat;
    float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    float m = val - c;
    float rr = 0, gg = 0, bb = 0;
    // Adding 360 to a tiny negative hue can round to 360 exactly; % 6 brings that sector 6 back to
    // 0.
    switch (static_cast<int>(hue / 60.0f) % 6) {
        case 0: rr = c; gg = x; break;
        case 1: rr = x; gg = c; break;
        case 2: gg = c; bb = x; break;
        case 3: gg = x; bb = c; break;
        case 4: rr = x; bb = c; break;
        default: rr = c; bb = x; break;
    }
    auto to_byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    r8 = to_byte(rr + m);
    g8 = to_byte(gg + m);
    b8 = to_byte(bb + m);
}

void shift_rgba_pixels(const hsv_shift& shift, std::uint8_t* pixels, int width, int height, int pitch) {
    // Leaving early also keeps the bytes exact, with no round trip through floats.
    if (shift.is_identity()) return;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, p += 4)
            if (p[3] != 0) shift_rgb(shift, p[0], p[1], p[2]);
    }
}

}  // namespace platform::sdl

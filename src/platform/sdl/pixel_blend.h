#pragma once
// Translucent pixels laid over the software canvas: the software renderer's own blend of a texture with an alpha
// channel is the dearest copy of a frame (the top bar alone took a millisecond), so kept images blend themselves.
#include <SDL_rect.h>

#include <cstdint>

#include "platform/sdl/canvas_scaler.h"

namespace platform::sdl {

// Lays `src` (ARGB8888, straight alpha, `src_pitch` bytes a row), its top-left corner at `at` on `dst` (XRGB8888
// or ARGB8888), over what is there: each channel becomes (s·a + d·(255 − a)) / 255, rounded. Only the part inside
// `clip` (in dst pixels) is written.
void blend_over(const std::uint8_t* src, int src_w, int src_h, int src_pitch, const pixel_rows& dst, SDL_Point at,
                const SDL_Rect& clip);

}  // namespace platform::sdl

/*
 * Blends a block of RGBA pixels over a destination in place, weighting by the source's alpha.
 * blend_over cuts the block to the visible area and gives each row to blend_row, which takes four
 * pixels at a time with SSE2 where available and the rest one by one. Both paths round alike, so a
 * pixel's result doesn't depend on its place in the row.
 */
#include "platform/sdl/pixel_blend.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VYR_BLEND_SSE2 1
#endif

namespace platform::sdl {

namespace {

// x / 255 rounded, exact for every x up to 255 × 255.
inline unsigned by_255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

#if VYR_BLEND_SSE2
// Two pixels widened to 16-bit lanes, blended under their alphas (the top byte of each).
inline __m128i blend_two(__m128i s, __m128i d, __m128i alphas) {
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    // The sum fits an unsigned 16-bit lane: at most 255 × 255 = 65025, and 65407 after both
    // rounding additions. The shifts must therefore be the logical ones, as the top bit can be
    // set.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, alphas), _mm_mullo_epi16(d, _mm_sub_epi16(full, alphas)));
    t = _mm_add_epi16(t, half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

void blend_row(const std::uint8_t* s, std::uint8_t* d, int count) {
    int i = 0;
#if VYR_BLEND_SSE2
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4, s += 16, d += 16) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        // Each pixel's alpha in both halves of its 32-bit lane, then in all four 16-bit channels.
        __m128i a = _mm_srli_epi32(sp, 24);
        // Alpha 0x80 becomes 0x00800080; unpacking the register with itself then doubles each
        // pixel's lane, which fills four channels.
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i lo = blend_two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero),
                                     _mm_unpacklo_epi32(a, a));
        const __m128i hi = blend_two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero),
                                     _mm_unpackhi_epi32(a, a));
        // Every lane is already within 0..255, so the saturating pack changes no value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
    }
#endif
    // Handles the last 0 to 3 pixels, or the whole row without SSE2. Source 200 at alpha 128 over
    // 100 gives 38300 / 255, rounded to 150.
    for (; i < count; ++i, s += 4, d += 4) {
        const unsigned a = s[3];
        for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>(by_255(s[c] * a + d[c] * (255 - a)));
    }
}

}  // namespace

void blend_over(const std::uint8_t* src, int src_w, int src_h, int src_pitch, const pixel_rows& dst, SDL_Point at,
                const SDL_Rect& clip) {
    // Both `at` and `clip` are in destination coordinates. With at.x = -3 and a clip from 0, x0 is
    // 0 and each row starts at source pixel 3. If nothing overlaps, the loops have no rows or no
    // pixels to run over.
    const int x0 = std::max({at.x, clip.x, 0}), y0 = std::max({at.y, clip.y, 0});
    const int x1 = std::min({at.x + src_w, clip.x + clip.w, dst.width});
    const int y1 = std::min({at.y + src_h, clip.y + clip.h, dst.height});
    for (int y = y0; y < y1; ++y)
        blend_row(src + static_cast<ptrdiff_t>(y - at.y) * src_pitch + (x0 - at.x) * 4,
                  dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch + x0 * 4, x1 - x0);
}

}  // namespace platform::sdl

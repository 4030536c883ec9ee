#include "platform/sdl/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VYR_SCALE_SSE2 1
#endif

namespace platform::sdl {

namespace {

constexpr int weight_bits = 7;  // scale_weight_one = 1 << weight_bits
constexpr int total_bits = 2 * weight_bits;

// One source row blended with the next, over `count` bytes: byte × 128 fits a 16-bit lane with room to spare.
void blend_rows(const std::uint8_t* a, const std::uint8_t* b, std::int16_t* out, int count, int weight) {
    const int keep = scale_weight_one - weight;
    int i = 0;
#if VYR_SCALE_SSE2
    const __m128i zero = _mm_setzero_si128(), wa = _mm_set1_epi16(static_cast<short>(keep)),
                  wb = _mm_set1_epi16(static_cast<short>(weight));
    for (; i + 16 <= count; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), wa),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), wb));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), wa),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), wb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), hi);
    }
#endif
    for (; i < count; ++i) out[i] = static_cast<std::int16_t>(a[i] * keep + b[i] * weight);
}

#if VYR_SCALE_SSE2
// The four channels of one destination pixel, from two neighbours of the blended row: 32-bit sums, rounded.
inline __m128i tap(const std::int16_t* row, int first, int weight) {
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + first * 4));
    const __m128i mixed = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));  // a0 b0 a1 b1 a2 b2 a3 b3
    const __m128i weights = _mm_set1_epi32((weight << 16) | (scale_weight_one - weight));
    const __m128i sum = _mm_madd_epi16(mixed, weights);
    return _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (total_bits - 1))), total_bits);
}
#endif

void blend_columns(const std::int16_t* row, const scale_axis& columns, int x0, int count, std::uint8_t* out) {
    int x = x0;
    const int end = x0 + count;
#if VYR_SCALE_SSE2
    for (; x + 2 <= end; x += 2, out += 8) {
        const __m128i two = _mm_packs_epi32(tap(row, columns.first[x], columns.weight[x]),
                                            tap(row, columns.first[x + 1], columns.weight[x + 1]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(two, two));
    }
#endif
    for (; x < end; ++x, out += 4) {
        const std::int16_t* a = row + columns.first[x] * 4;
        const int weight = columns.weight[x], keep = scale_weight_one - weight;
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<std::uint8_t>((a[c] * keep + a[c + 4] * weight + (1 << (total_bits - 1))) >>
                                               total_bits);
    }
}

// Two thirds, the window's usual ratio, done apart: every three source pixels make two, weighed 3:1 and 1:3 on
// each axis (exactly the general weights, so the same pixels), with no tables and whole vectors per step.
// Three rows give the sums 3a + b and b + 3c for the two rows they make (at most 1,020: 16-bit lanes).
void two_thirds_rows(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, std::int16_t* upper,
                     std::int16_t* lower, int count) {
    int i = 0;
#if VYR_SCALE_SSE2
    const __m128i zero = _mm_setzero_si128();
    auto thrice = [](__m128i v) { return _mm_add_epi16(_mm_add_epi16(v, v), v); };
    for (; i + 16 <= count; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
        const __m128i xl = _mm_unpacklo_epi8(x, zero), yl = _mm_unpacklo_epi8(y, zero),
                      zl = _mm_unpacklo_epi8(z, zero);
        const __m128i xh = _mm_unpackhi_epi8(x, zero), yh = _mm_unpackhi_epi8(y, zero),
                      zh = _mm_unpackhi_epi8(z, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(upper + i), _mm_add_epi16(thrice(xl), yl));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(upper + i + 8), _mm_add_epi16(thrice(xh), yh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lower + i), _mm_add_epi16(yl, thrice(zl)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lower + i + 8), _mm_add_epi16(yh, thrice(zh)));
    }
#endif
    for (; i < count; ++i) {
        upper[i] = static_cast<std::int16_t>(3 * a[i] + b[i]);
        lower[i] = static_cast<std::int16_t>(b[i] + 3 * c[i]);
    }
}

// A row of vertical sums to `groups` × 2 pixels: (3p + q + 8) / 16 and (q + 3r + 8) / 16 of each three.
void two_thirds_columns(const std::int16_t* sums, int groups, std::uint8_t* out) {
    int g = 0;
#if VYR_SCALE_SSE2
    const __m128i half = _mm_set1_epi16(8);
    auto thrice = [](__m128i v) { return _mm_add_epi16(_mm_add_epi16(v, v), v); };
    for (; g + 2 <= groups; g += 2, sums += 24, out += 16) {
        // Six pixels of four 16-bit channels: p0 q0 | r0 p1 | q1 r1.
        const __m128d x0 = _mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums)));
        const __m128d x1 = _mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 8)));
        const __m128d x2 = _mm_castsi128_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 16)));
        const __m128i p = _mm_castpd_si128(_mm_shuffle_pd(x0, x1, 2));  // p0 p1
        const __m128i q = _mm_castpd_si128(_mm_shuffle_pd(x0, x2, 1));  // q0 q1
        const __m128i r = _mm_castpd_si128(_mm_shuffle_pd(x1, x2, 2));  // r0 r1
        const __m128i first = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(thrice(p), q), half), 4);
        const __m128i second = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(q, thrice(r)), half), 4);
        // Bytes of first0 first1 second0 second1, put in the order first0 second0 first1 second1.
        const __m128i packed = _mm_packus_epi16(first, second);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi32(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
#endif
    for (; g < groups; ++g, sums += 12, out += 8)
        for (int c = 0; c < 4; ++c) {
            out[c] = static_cast<std::uint8_t>((3 * sums[c] + sums[4 + c] + 8) >> 4);
            out[4 + c] = static_cast<std::uint8_t>((sums[4 + c] + 3 * sums[8 + c] + 8) >> 4);
        }
}

// `area` widened to whole groups of two pixels on each axis: the extra pixels are written as a full scale would.
void scale_two_thirds(const pixel_rows& src, const pixel_rows& dst, const SDL_Rect& area,
                      std::vector<std::int16_t>& rows) {
    const int x0 = area.x & ~1, x1 = std::min(dst.width, (area.x + area.w + 1) & ~1);
    const int y0 = area.y & ~1, y1 = std::min(dst.height, (area.y + area.h + 1) & ~1);
    const int groups = (x1 - x0) / 2, count = groups * 12;
    rows.resize(static_cast<size_t>(count) * 2);
    std::int16_t* upper = rows.data();
    std::int16_t* lower = upper + count;
    const ptrdiff_t from = static_cast<ptrdiff_t>(x0 / 2) * 12;
    for (int y = y0; y < y1; y += 2) {
        const std::uint8_t* a = src.pixels + static_cast<ptrdiff_t>(y / 2 * 3) * src.pitch + from;
        two_thirds_rows(a, a + src.pitch, a + 2 * src.pitch, upper, lower, count);
        std::uint8_t* out = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch + x0 * 4;
        two_thirds_columns(upper, groups, out);
        two_thirds_columns(lower, groups, out + dst.pitch);
    }
}

}  // namespace

scale_axis make_scale_axis(int source_size, int destination_size) {
    scale_axis axis;
    if (source_size <= 0 || destination_size <= 0) return axis;
    axis.first.resize(static_cast<size_t>(destination_size));
    axis.weight.resize(static_cast<size_t>(destination_size));
    const double step = static_cast<double>(source_size) / destination_size;
    for (int d = 0; d < destination_size; ++d) {
        // The destination pixel's centre in source pixels, held to the outermost centres at the edges.
        const double at = std::clamp((d + 0.5) * step - 0.5, 0.0, static_cast<double>(source_size - 1));
        int first = static_cast<int>(at);
        int weight = static_cast<int>(std::lround((at - first) * scale_weight_one));
        if (weight == scale_weight_one) {
            ++first;
            weight = 0;
        }
        axis.first[static_cast<size_t>(d)] = first;
        axis.weight[static_cast<size_t>(d)] = weight;
    }
    return axis;
}

void scale_filtered(const pixel_rows& src, const pixel_rows& dst, const SDL_Rect& asked, const scale_axis& columns,
                    const scale_axis& rows, std::vector<std::int16_t>& row) {
    const SDL_Rect whole{0, 0, dst.width, dst.height};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&asked, &whole, &area) || src.width <= 0 || src.height <= 0) return;
    if (columns.first.size() != static_cast<size_t>(dst.width) || rows.first.size() != static_cast<size_t>(dst.height))
        return;
    if (src.width == dst.width && src.height == dst.height) {
        for (int y = area.y; y < area.y + area.h; ++y)
            std::memcpy(dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch + area.x * 4,
                        src.pixels + static_cast<ptrdiff_t>(y) * src.pitch + area.x * 4,
                        static_cast<size_t>(area.w) * 4);
        return;
    }
    if (src.width * 2 == dst.width * 3 && src.height * 2 == dst.height * 3) {
        scale_two_thirds(src, dst, area, row);
        return;
    }
    // The source columns the area reads, and one pixel past the last as padding for the second neighbour.
    const int lo = columns.first[static_cast<size_t>(area.x)];
    const int hi = std::min(columns.first[static_cast<size_t>(area.x + area.w - 1)] + 1, src.width - 1);
    row.resize(static_cast<size_t>(src.width + 1) * 4);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sy = rows.first[static_cast<size_t>(y)];
        const std::uint8_t* a = src.pixels + static_cast<ptrdiff_t>(sy) * src.pitch;
        const std::uint8_t* b = src.pixels + static_cast<ptrdiff_t>(std::min(sy + 1, src.height - 1)) * src.pitch;
        blend_rows(a + lo * 4, b + lo * 4, row.data() + lo * 4, (hi - lo + 1) * 4, rows.weight[static_cast<size_t>(y)]);
        if (hi == src.width - 1) std::memcpy(row.data() + (hi + 1) * 4, row.data() + hi * 4, 4 * sizeof(std::int16_t));
        blend_columns(row.data(), columns, area.x, area.w,
                      dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch + area.x * 4);
    }
}

canvas_scaler::canvas_scaler(int helpers) : scratch_(static_cast<size_t>(std::max(helpers, 0) + 1)) {
    for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { serve(); });
}

canvas_scaler::~canvas_scaler() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

void canvas_scaler::scale(const pixel_rows& src, const pixel_rows& dst, const SDL_Rect& area) {
    if (src.width != from_w_ || src.height != from_h_ || dst.width != to_w_ || dst.height != to_h_) {
        columns_ = make_scale_axis(src.width, dst.width);
        rows_ = make_scale_axis(src.height, dst.height);
        from_w_ = src.width, from_h_ = src.height, to_w_ = dst.width, to_h_ = dst.height;
    }
    // Bands of at least this many pixels: below it, waking a thread costs more than it saves.
    constexpr long long band_pixels = 1 << 16;
    const long long pixels = static_cast<long long>(std::max(area.w, 0)) * std::max(area.h, 0);
    const int bands = static_cast<int>(
        std::clamp<long long>(pixels / band_pixels, 1, std::min<long long>(scratch_.size(), std::max(area.h / 4, 1))));
    if (bands == 1) {
        scale_filtered(src, dst, area, columns_, rows_, scratch_[0]);
        return;
    }
    // Bands meet on even rows: the two-thirds path writes rows in pairs, and no row may be written by two bands.
    auto edge = [&](int band) {
        return band == 0 ? area.y : band == bands ? area.y + area.h : (area.y + area.h * band / bands) & ~1;
    };
    job_ = [&](int band) {
        const int top = edge(band), bottom = edge(band + 1);
        scale_filtered(src, dst, SDL_Rect{area.x, top, area.w, bottom - top}, columns_, rows_,
                       scratch_[static_cast<size_t>(band)]);
    };
    std::unique_lock lock(mutex_);
    bands_ = bands;
    next_band_ = 0;
    unfinished_ = bands;
    ++generation_;
    wake_.notify_all();
    take_bands(lock);
    finished_.wait(lock, [this] { return unfinished_ == 0; });
    job_ = nullptr;
}

void canvas_scaler::take_bands(std::unique_lock<std::mutex>& lock) {
    while (next_band_ < bands_) {
        const int band = next_band_++;
        lock.unlock();
        job_(band);
        lock.lock();
        if (--unfinished_ == 0) finished_.notify_all();
    }
}

void canvas_scaler::serve() {
    std::unique_lock lock(mutex_);
    unsigned seen = generation_;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        take_bands(lock);
    }
}

}  // namespace platform::sdl

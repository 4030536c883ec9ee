#pragma once
// The canvas scaled into the window on the CPU: a filtered (bilinear) scale of 32-bit pixels, each of the four
// bytes of a pixel on its own (so any channel order), pixel centres aligned as the renderers align them. It is
// most of what a software-rendered frame costs, so it is written to vectorise and runs in bands over a few
// threads; SDL's own filtered stretch took longer than drawing the whole canvas.
#include <SDL_rect.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::sdl {

// Rows of 32-bit pixels; `pitch` is in bytes.
struct pixel_rows {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// Filter weights in 1/128 (the ratio the window usually has, two thirds, weighs in quarters: exact).
inline constexpr int scale_weight_one = 128;

// For each destination pixel along one axis, the first of the two source pixels it reads and the second's weight
// (0…scale_weight_one). The second is first + 1 and may be one past the end with weight 0 (callers pad by one).
struct scale_axis {
    std::vector<int> first;
    std::vector<int> weight;
};
scale_axis make_scale_axis(int source_size, int destination_size);

// Writes `area` of `dst` (cut to dst) as it is when the whole of `src` is scaled onto the whole of `dst`; the axes
// are those made for these sizes (others: nothing is written). `row` is scratch space the call may grow. Sizes
// equal: a plain copy.
void scale_filtered(const pixel_rows& src, const pixel_rows& dst, const SDL_Rect& area, const scale_axis& columns,
                    const scale_axis& rows, std::vector<std::int16_t>& row);

class canvas_scaler {
public:
    // `helpers` threads join the caller on large areas (none: all on the caller).
    explicit canvas_scaler(int helpers);
    ~canvas_scaler();
    canvas_scaler(const canvas_scaler&) = delete;
    canvas_scaler& operator=(const canvas_scaler&) = delete;

    // As scale_filtered, the area cut in bands of rows shared out among the threads.
    void scale(const pixel_rows& src, const pixel_rows& dst, const SDL_Rect& area);

private:
    void serve();
    // Runs bands of the current job until none is left; called with the lock held, returns with it held.
    void take_bands(std::unique_lock<std::mutex>& lock);

    scale_axis columns_, rows_;
    int from_w_ = -1, from_h_ = -1, to_w_ = -1, to_h_ = -1;
    std::vector<std::vector<std::int16_t>> scratch_;  // a row per band

    // The bands of the current job: helpers take them as they come free.
    std::function<void(int band)> job_;
    int bands_ = 0, next_band_ = 0, unfinished_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> helpers_;
};

}  // namespace platform::sdl

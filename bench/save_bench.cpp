// A month's save into its data folder in memory (the century world of 1,500 living and 30,000 dead, and the
// aged worlds of real play), against compressing at zlib level 9 on one thread the same uncompressed bytes the
// save compressed: the whole living-persons text and the items it appended to the face and numbered files. The
// counter "ratio" is the save's whole wall time / zlib time; "zlib_whole_ms" is what compressing the whole of
// every file the save wrote would take (a save that rewrote its appended files whole would pay about that).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "aged_world.h"
#include "century_world.h"
#include "compressed_parts.h"
#include "iterations.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/compress.h"
#include "platform/files.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The bytes and texts of the compressed files of the current set.
struct compressed_files {
    std::map<std::string, platform::byte_buffer> bytes;
    std::map<std::string, std::string> texts;
};

compressed_files read_compressed(const platform::memory_file_store& files) {
    compressed_files out;
    for (const std::string& name : bench::compressed_parts(files)) {
        out.bytes[name] = files.read_bytes(name);
        out.texts[name] = save_set::read_compressed_text(files, name);
    }
    return out;
}

// What the save compressed: the text of each file it wrote, less the old text it appended to.
std::vector<std::string> compressed_by_save(const compressed_files& before, const compressed_files& after,
                                            std::vector<std::string>& whole) {
    std::vector<std::string> fresh;
    for (const auto& [name, text] : after.texts) {
        auto old = before.bytes.find(name);
        if (old != before.bytes.end() && old->second == after.bytes.at(name)) continue;  // not written
        whole.push_back(text);
        const std::string& was = old == before.bytes.end() ? std::string() : before.texts.at(name);
        const bool appended = name != "/persons_value1.sa" && text.starts_with(was);
        fresh.push_back(appended ? text.substr(was.size()) : text);
    }
    return fresh;
}

double zlib_seconds(const std::vector<std::string>& texts) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& t : texts) benchmark::DoNotOptimize(platform::compress(platform::as_bytes(t), 9));
    return seconds_since(t0);
}

// Compressed bytes of the files the save wrote, and zlib level 9's bytes for their whole texts.
void sizes(const compressed_files& before, const compressed_files& after, double& saved, double& zlib) {
    for (const auto& [name, bytes] : after.bytes) {
        auto old = before.bytes.find(name);
        if (old != before.bytes.end() && old->second == bytes) continue;
        saved += static_cast<double>(bytes.size());
        zlib += static_cast<double>(platform::compress(platform::as_bytes(after.texts.at(name)), 9).size());
    }
}

// A month's save of autoplay game on a data folder in memory. Counters: "main_ms" the main thread's part (the
// snapshot, until savegame1 returns), "save_ms" the whole save to its commit (wall time), "zlib_ms" single-thread
// zlib level 9 on what the save compressed, "ratio" save_ms / zlib_ms, "size_ratio" the written files' bytes /
// zlib level 9's bytes for their whole texts.
void measure_save(benchmark::State& state, autoplay& game) {
    const auto* files = dynamic_cast<const platform::memory_file_store*>(&platform::data_files());
    if (!files) {
        state.SkipWithError("the harness's data folder is not in memory");
        return;
    }
    double main_s = 0, save_s = 0, zlib_s = 0, whole_s = 0, saved_bytes = 0, zlib_bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The month with its own save held back: the save timed here writes what the month changed.
        root::wait_for_save();
        root::onsave = true;
        game.run_month();
        root::onsave = false;
        const compressed_files before = read_compressed(*files);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        root::savegame1("addday1", "");
        main_s += seconds_since(t0);
        root::wait_for_save();
        save_s += seconds_since(t0);
        state.PauseTiming();
        std::vector<std::string> whole;
        const compressed_files after = read_compressed(*files);
        const std::vector<std::string> fresh = compressed_by_save(before, after, whole);
        zlib_s += zlib_seconds(fresh);
        whole_s += zlib_seconds(whole);
        sizes(before, after, saved_bytes, zlib_bytes);
        state.ResumeTiming();
    }
    if (!game.reports().empty()) state.SkipWithError(game.reports().front().c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["main_ms"] = benchmark::Counter(main_s * 1000 / n);
    state.counters["save_ms"] = benchmark::Counter(save_s * 1000 / n);
    state.counters["zlib_ms"] = benchmark::Counter(zlib_s * 1000 / n);
    state.counters["zlib_whole_ms"] = benchmark::Counter(whole_s * 1000 / n);
    state.counters["ratio"] = benchmark::Counter(zlib_s > 0 ? save_s / zlib_s : 0);
    state.counters["size_ratio"] = benchmark::Counter(zlib_bytes > 0 ? saved_bytes / zlib_bytes : 0);
}

void month_save(benchmark::State& state) {
    static century::world w;  // once per program: building it takes far longer than a month
    measure_save(state, w.game);
}
BENCHMARK(month_save)->Unit(benchmark::kMillisecond)->Apply(bench::iterations<5>);

// The world is one (the game's state is global): asking another age replaces it. The last one is left to the
// process's end, as the other benchmarks' static worlds are, but without a destructor that would run after the
// data folder and preferences it installed are gone.
bench::aged_world& aged(int months) {
    static bench::aged_world* w = nullptr;
    if (!w || w->months() != months) {
        root::wait_for_save();
        delete w;
        w = new bench::aged_world(months);
    }
    return *w;
}

// The same on the worlds a real reign leaves: a fresh game (0) and 240 months of play.
void aged_save(benchmark::State& state) { measure_save(state, aged(static_cast<int>(state.range(0))).game); }
BENCHMARK(aged_save)->Arg(0)->Arg(240)->Unit(benchmark::kMillisecond)->Apply(bench::iterations<5>);

// A whole month on those worlds: "main_ms" the main thread's part (the month with its save's snapshot, the
// worker still writing when it ends), against "sync_ms" the same month waited out to its commit.
void aged_month(benchmark::State& state) {
    autoplay& game = aged(static_cast<int>(state.range(0))).game;
    double main_s = 0, sync_s = 0;
    for (auto _ : state) {
        state.PauseTiming();
        root::wait_for_save();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        game.run_month();
        main_s += seconds_since(t0);
        root::wait_for_save();
        sync_s += seconds_since(t0);
    }
    if (!game.reports().empty()) state.SkipWithError(game.reports().front().c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["main_ms"] = benchmark::Counter(main_s * 1000 / n);
    state.counters["sync_ms"] = benchmark::Counter(sync_s * 1000 / n);
}
BENCHMARK(aged_month)->Arg(0)->Arg(240)->Unit(benchmark::kMillisecond)->Apply(bench::iterations<5>);

}  // namespace

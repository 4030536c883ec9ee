// A month's save of the century world (1,500 living, 30,000 dead with histories) into its data folder in memory,
// against compressing at zlib level 9 the same uncompressed bytes the save compressed: the whole living-persons
// text and the items it appended to the face and numbered files. The counter "ratio" is save time / zlib time;
// "zlib_whole_ms" is what compressing the whole of every file the save wrote would take (a save that rewrote
// its appended files whole would pay about that).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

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

void month_save(benchmark::State& state) {
    static century::world w;  // once per program: building it takes far longer than a month
    const auto* files = dynamic_cast<const platform::memory_file_store*>(&platform::data_files());
    if (!files) {
        state.SkipWithError("the harness's data folder is not in memory");
        return;
    }
    double save_s = 0, zlib_s = 0, whole_s = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The month with its own save held back: the save timed here writes what the month changed.
        root::onsave = true;
        w.game.run_month();
        root::onsave = false;
        const compressed_files before = read_compressed(*files);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        root::savegame1("addday1", "");
        save_s += seconds_since(t0);
        state.PauseTiming();
        std::vector<std::string> whole;
        const std::vector<std::string> fresh = compressed_by_save(before, read_compressed(*files), whole);
        zlib_s += zlib_seconds(fresh);
        whole_s += zlib_seconds(whole);
        state.ResumeTiming();
    }
    if (!w.game.reports().empty()) state.SkipWithError(w.game.reports().front().c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = benchmark::Counter(save_s * 1000 / n);
    state.counters["zlib_ms"] = benchmark::Counter(zlib_s * 1000 / n);
    state.counters["zlib_whole_ms"] = benchmark::Counter(whole_s * 1000 / n);
    state.counters["ratio"] = benchmark::Counter(zlib_s > 0 ? save_s / zlib_s : 0);
}
BENCHMARK(month_save)->Unit(benchmark::kMillisecond)->Apply(bench::iterations<5>);

}  // namespace

// A century of play: the century world (a new game grown to 1,500 living and 30,000 dead) played 100 years (1,200
// months) through the autoplay harness, then the memory it holds and what its save set weighs, so the
// decompressor's size limit can be set from a measured figure. Prints "name value" lines (scripts/bench reads
// them); `century MONTHS` plays fewer months. A reign that ends on the way is followed by a new game, as a player's
// would be, and counted; a game that stops early reports how far it came.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "century_world.h"
#include "compressed_parts.h"
#include "process_memory.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/error.h"
#include "platform/files.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

// The largest compressed part of the set as text: what the decompressor's size limit must let through.
struct largest_text {
    std::string name;
    size_t bytes = 0;
    int month = 0;
};

void measure_texts(const platform::memory_file_store* files, int month, largest_text& most) {
    if (!files) return;
    for (const std::string& name : bench::compressed_parts(*files)) {
        const long long bytes = bench::inflated_size(files->read_bytes(name));
        if (bytes < 0) throw game_error(name + " does not inflate");
        if (static_cast<size_t>(bytes) > most.bytes) most = {name, static_cast<size_t>(bytes), month};
    }
}

long long folder_bytes(const platform::memory_file_store* files) {
    long long bytes = 0;
    if (files)
        for (const std::string& name : files->names()) bytes += files->size(name);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const int months = argc > 1 ? std::atoi(argv[1]) : 1200;
    century::world w;
    autoplay& game = w.game;
    int played = 0, reign_months = 0;
    // The harness keeps the data folder in memory: the save set and the small preferences file.
    const auto* files = dynamic_cast<const platform::memory_file_store*>(&platform::data_files());
    largest_text most;
    try {
        measure_texts(files, 0, most);
        for (; played < months; ++played, ++reign_months) {
            if (game.reign_over()) {
                // An ending: the realm is gone and a new game begins, as a player's would after the chooser.
                std::fprintf(stderr, "century: the reign ended after %d months (month %d of the century)\n",
                             reign_months, played);
                game.next_reign();
                reign_months = 0;
            }
            game.run_month();
            if ((played + 1) % 12 == 0) measure_texts(files, played + 1, most);
            if ((played + 1) % 120 == 0) {
                size_t held = 0;
                for (const auto& [id, p] : dns::persons) held += p->history.size();
                // The data folder is in memory here (a game's is on disk): its bytes are part of the resident.
                std::fprintf(stderr,
                             "century: %d months, %zu living, %zu records, %zu history records, folder %lld kB, "
                             "resident %ld kB\n",
                             played + 1, dns::liveperson.size(), dns::persons.size(), held, folder_bytes(files) / 1024,
                             bench::status_kb("VmRSS"));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "century: the game stopped after %d months: %s\n", played, e.what());
    }
    root::savegame1("", "");

    long living = 0, records = 0;
    size_t held = 0;
    for (const auto& [id, p] : dns::persons) {
        ++records;
        if (p->live()) ++living;
        held += p->history.size();
    }
    long long set_bytes = 0, largest = 0;
    std::string largest_name;
    for (const std::string& name : files ? files->names() : std::set<std::string>{}) {
        const long long size = files->size(name);
        set_bytes += size;
        if (size > largest) largest = size, largest_name = name;
    }
    std::printf("months %d\n", played);
    // Reigns ended by an ending on the way, and the months of the last one (the world the figures below are of).
    std::printf("reigns_ended %d\n", game.reigns() + (game.reign_over() ? 1 : 0));
    std::printf("last_reign_months %d\n", reign_months);
    std::printf("peak_rss_kb %ld\n", bench::status_kb("VmHWM"));
    std::printf("current_rss_kb %ld\n", bench::status_kb("VmRSS"));
    std::printf("living %ld\n", living);
    std::printf("records %ld\n", records);
    std::printf("history_records_held %zu\n", held);
    std::printf("world_history_records %zu\n", dns::allhistory.size());
    std::printf("save_set_bytes %lld\n", set_bytes);
    std::printf("largest_part_bytes %lld %s\n", largest, largest_name.c_str());
    // What the decompressor's size limit must let through: the largest compressed part as text, at the start and
    // at the end of every year of the run.
    std::printf("largest_part_text_bytes %zu %s month %d\n", most.bytes, most.name.c_str(), most.month);
    for (const auto& [panel, times] : game.answered()) std::fprintf(stderr, "century: answered %s %d\n", panel.c_str(), times);
    for (const auto& line : game.reports()) std::fprintf(stderr, "century: %s\n", line.c_str());
    return 0;
}

#include "aged_world.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "persistence/load.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/random.h"
#include "game/game_reset.h"
#include "world/dns.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

platform::memory_file_store& memory_folder() {
    auto* files = dynamic_cast<platform::memory_file_store*>(&platform::data_files());
    if (!files) throw game_error("aged world: the data folder is not the harness's memory folder");
    return *files;
}

// Writes the data folder's files under dir, whole or not at all: a run stopped half-way leaves no set behind.
void keep(const std::string& dir) {
    const fs::path target(dir), staged(dir + ".part" + std::to_string(::getpid()));
    fs::remove_all(staged);
    const platform::memory_file_store& files = memory_folder();
    for (const std::string& name : files.names()) {
        const fs::path file = staged / name;
        fs::create_directories(file.parent_path());
        const platform::byte_buffer bytes = files.read_bytes(name);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw game_error("aged world: cannot write " + file.string());
    }
    fs::remove_all(target);
    fs::create_directories(target.parent_path());
    fs::rename(staged, target);
}

bool listed(int months) {
    for (int age : aged_months)
        if (age == months) return true;
    return false;
}

}  // namespace

std::vector<int> bench_ages() {
    std::vector<int> out;
    if (const char* asked = std::getenv("VYR_BENCH_AGES"); asked && *asked) {
        for (const char* c = asked; *c;) {
            char* end = nullptr;
            out.push_back(static_cast<int>(std::strtol(c, &end, 10)));
            if (end == c) throw game_error(std::string("VYR_BENCH_AGES: not a list of months: ") + asked);
            c = *end == ',' ? end + 1 : end;
        }
        return out;
    }
    out.push_back(0);
    out.insert(out.end(), std::begin(aged_months), std::end(aged_months));
    return out;
}

aged_world& aged_world::of_age(int months) {
    // Never destroyed at exit: the harness's fixtures would be torn down after the world they clean up.
    static aged_world* w = nullptr;
    if (!w || w->months() != months) {
        delete w;
        w = nullptr;
        w = new aged_world(months);
    }
    return *w;
}

std::string aged_world::folder(int months) {
    const char* base = std::getenv("VYR_AGED_WORLDS");
    return std::string(base && *base ? base : VYR_AGED_WORLDS) + "/months-" + std::to_string(months);
}

aged_world::aged_world(int months) : game(aged_seed), months_(months) {
    game.new_game();
    if (months_ <= 0) return;
    if (!fs::exists(folder(months_))) make();
    if (!load_kept()) throw game_error("aged world: no kept set in " + folder(months_));
    // The loaded world draws the same numbers in every program.
    platform::seed_random(aged_seed + static_cast<std::uint32_t>(months_));
}

void aged_world::make() {
    std::fprintf(stderr, "aged world: playing %d months from the committed cast (kept in %s)\n", months_,
                 folder(months_).c_str());
    for (int played = 0; played < months_;) {
        if (game.reign_over()) {
            std::fprintf(stderr, "aged world: a reign ended at month %d; a new game goes on\n", played);
            game.next_reign();
        }
        game.run_month();
        ++played;
        if (played % 12 == 0)
            std::fprintf(stderr, "aged world: month %d of %d, %zu living, %zu records\n", played, months_,
                         dns::liveperson.size(), dns::persons.size());
        if (played == months_ || (listed(played) && !fs::exists(folder(played)))) {
            // The set of a game that just ended is the ending's; the next reign's first save is the one to keep.
            if (game.reign_over()) game.next_reign();
            keep(folder(played));
        }
    }
}

bool aged_world::load_kept() {
    const fs::path dir(folder(months_));
    if (!fs::is_directory(dir)) return false;
    platform::memory_file_store& files = memory_folder();
    for (const std::string& name : files.names()) files.remove(name);
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.write_bytes(fs::relative(entry.path(), dir).generic_string(),
                          platform::byte_view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    root::varinit();
    save_load::loader attempt(0);
    for (int steps = 0; attempt.step(); ++steps)
        if (steps > 100000) throw game_error("aged world: the load did not end");
    if (!attempt.succeeded()) throw game_error("aged world: the kept set does not load: " + attempt.failure());
    game.stage().ui.loop.step_frames(2, 0.1);  // the screens are rebuilt a frame later
    return true;
}

}  // namespace bench

#include "aged_world.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "persistence/load.h"
#include "play_digest.h"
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

// A copy of the data folder's files, by name.
using held_files = std::vector<std::pair<std::string, platform::byte_buffer>>;

held_files hold() {
    held_files out;
    const platform::memory_file_store& files = memory_folder();
    for (const std::string& name : files.names()) out.emplace_back(name, files.read_bytes(name));
    return out;
}

// Beside a kept set: the digest of the play that made it. A set without it, or made by another, is made again.
std::string play_file(const std::string& dir) { return dir + ".play"; }

bool made_by_this_play(const std::string& dir) {
    std::ifstream in(play_file(dir));
    std::string digest;
    return fs::is_directory(dir) && in >> digest && digest == play_digest;
}

// Writes the files under dir, whole or not at all: a run stopped half-way leaves no set behind. The play's
// digest is written last, once the set is in place.
void keep(const std::string& dir, const held_files& held) {
    const fs::path target(dir), staged(dir + ".part" + std::to_string(::getpid()));
    fs::remove_all(staged);
    for (const auto& [name, bytes] : held) {
        const fs::path file = staged / name;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw game_error("aged world: cannot write " + file.string());
    }
    fs::remove(play_file(dir));
    fs::remove_all(target);
    fs::create_directories(target.parent_path());
    fs::rename(staged, target);
}

void stamp(const std::string& dir) {
    std::ofstream out(play_file(dir));
    out << play_digest << "\n";
    if (!out) throw game_error("aged world: cannot write " + play_file(dir));
}

// Beside the kept set of the oldest reign: the months played to reach it.
std::string months_file(int months) { return aged_world::folder(months) + ".months"; }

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
    return std::string(base && *base ? base : VYR_AGED_WORLDS) +
           (months == oldest_reign ? std::string("/oldest-reign") : "/months-" + std::to_string(months));
}

int aged_world::months_played(int months) {
    if (months != oldest_reign) return months;
    std::ifstream in(months_file(months));
    int played = -1;
    return in >> played ? played : -1;
}

aged_world::aged_world(int months) : game(aged_seed), months_(months) {
    game.new_game();
    if (months_ == 0) return;
    if (!made_by_this_play(folder(months_))) make();
    if (!load_kept()) throw game_error("aged world: no kept set in " + folder(months_));
    // The loaded world draws the same numbers in every program.
    platform::seed_random(aged_seed + static_cast<std::uint32_t>(months_));
}

void aged_world::make() {
    const bool to_succession = months_ == oldest_reign;
    if (to_succession)
        std::fprintf(stderr, "aged world: playing the first reign to its succession from the committed cast (kept in %s)\n",
                     folder(months_).c_str());
    else
        std::fprintf(stderr, "aged world: playing %d months from the committed cast (kept in %s)\n", months_,
                     folder(months_).c_str());
    // The oldest reign: the sets after the last months played, the oldest of them kept once the reign ends.
    std::deque<std::pair<int, held_files>> recent;
    for (int played = 0; to_succession || played < months_;) {
        if (game.reign_over()) {
            if (to_succession) {
                if (recent.size() < static_cast<size_t>(oldest_reign_months_left))
                    throw game_error("aged world: the first reign ended too soon to be benched");
                std::fprintf(stderr, "aged world: the first reign ended at month %d; keeping month %d\n", played,
                             recent.front().first);
                keep(folder(months_), recent.front().second);
                std::ofstream(months_file(months_)) << recent.front().first << "\n";
                stamp(folder(months_));
                return;
            }
            std::fprintf(stderr, "aged world: a reign ended at month %d; a new game goes on\n", played);
            game.next_reign();
        }
        game.run_month();
        ++played;
        if (played % 12 == 0)
            std::fprintf(stderr, "aged world: month %d%s, %zu living, %zu records\n", played,
                         to_succession ? "" : (" of " + std::to_string(months_)).c_str(), dns::liveperson.size(),
                         dns::persons.size());
        if ((!to_succession && played == months_) || (listed(played) && !made_by_this_play(folder(played)))) {
            // The set of a game that just ended is the ending's; the next reign's first save is the one to keep.
            if (game.reign_over() && !to_succession) game.next_reign();
            keep(folder(played), hold());
            stamp(folder(played));
        }
        if (to_succession && !game.reign_over()) {
            recent.emplace_back(played, hold());
            if (recent.size() > static_cast<size_t>(oldest_reign_months_left)) recent.pop_front();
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

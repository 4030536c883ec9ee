#pragma once
// The worlds a real reign leaves: the committed cast played by the autoplay harness's seeded policy for a number
// of months (across successions: an ending is followed by a new game, as a player's would be), saved, and loaded
// back as a player's next session would. Making one takes long, so the save set is kept in the build folder
// (aged-worlds/months-N) and later programs only load it; progress is shown on stderr while one is made. Beside
// it lies the digest of the play that made it (months-N.play: the game's sources, the harness, the cast, texts and
// views, bench/play_digest.cmake): a set made by another play, or without one, is made again.
//
//   bench::aged_world w(240);      // 0: a fresh new game; 240: made once, then loaded
//   bench::aged_world o(bench::oldest_reign);  // the end of the first reign, the oldest world a player meets
//   w.game.run_month();            // a month of that world, every dialog answered by the policy
//   w.months();                    // the age asked for
//
// VYR_AGED_WORLDS names another folder for the kept sets. Any age can be made; only the listed ones are kept on
// the way to an older one.
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/autoplay.h"

namespace bench {

// The age of the oldest reign: the first reign's world as few months before its succession as a benchmark's
// months take (oldest_reign_months_left), so each month benched there is still of that reign. Its persons hold
// the most feelings a game reaches: later reigns start over with a young court.
inline constexpr int oldest_reign = -1;
inline constexpr int oldest_reign_months_left = 6;
// The ages the benchmarks measure; making the oldest keeps the younger ones on the way.
inline constexpr int aged_months[] = {240, oldest_reign};
// The ages a benchmark runs at: a fresh game and the listed ages, or the comma-separated VYR_BENCH_AGES (the
// smoke runs under CTest take a short one).
std::vector<int> bench_ages();
// The seed of the play that ages the worlds.
inline constexpr std::uint32_t aged_seed = 20240611;

class aged_world {
public:
    explicit aged_world(int months);
    int months() const { return months_; }
    // The months played to reach the world of that age (the oldest reign's as it was found when made; -1 when
    // its set is not kept).
    static int months_played(int months);
    // The world of that age, kept for the program: the world is program-wide, so asking for another age
    // replaces it (a benchmark's arguments run in order, each age once).
    static aged_world& of_age(int months);
    // The folder the save set of that age is kept in.
    static std::string folder(int months);

    autoplay game;

private:
    // Plays the fresh game to the age asked, keeping the set of every listed age passed on the way.
    void make();
    // Puts the kept set of that age in the data folder and loads it; false when none is kept.
    bool load_kept();
    int months_;
};

}  // namespace bench

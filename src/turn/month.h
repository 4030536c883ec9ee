#pragma once
// The world month: the realm's phases in their fixed order under one failure handler, then the persons' months
// and the ruler's own month. It shows nothing; its results are queued events, petitions, proposals and records.
#include <span>

namespace root {

// One month of the world; the turn driver calls it after the ruler survived the month's death roll, before the
// calendar moves on, so every phase reads the month being lived through.
void shownext1();

}  // namespace root

namespace turn {

// One world phase: its name (for logs and tests) and the step that runs it.
struct month_phase {
    const char* name;
    void (*run)();
};

// The world phases in the order of the month. A later phase is added by its line in month.cpp.
std::span<const month_phase> world_phases();

// Runs phases in order; the first failure ends them (what was done stays), is reported once as "shownext2" with
// the failure's text, and the month goes on with the person loop and the ruler's own month.
void run_month(std::span<const month_phase> phases);

}  // namespace turn

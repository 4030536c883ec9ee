#include "turn/month.h"

#include <array>
#include <exception>
#include <string>

#include "online/error_log.h"
#include "turn/month_phases.h"
#include "world/events.h"

namespace turn {
namespace {

// Each kingdom's month is complete before the next one's begins: a war declared is fought the same month.
void kingdoms_month() {
    for (int k = 0; k < 2; ++k) {
        foreign_court_month(k);
        border_war_month(k);
        war_outcome_month(k);
    }
}

// The order matters: the kingdoms read what the provinces left, the proposals read the wars and troubles just
// settled, the trials and schemes read the petitions of the month.
constexpr std::array<month_phase, 19> phases{{
    {"gossip", dns::cleargossip},
    {"provinces", provinces_month},
    {"kingdoms", kingdoms_month},
    {"kingdoms_war", kingdoms_war_month},
    {"armies", armies_month},
    {"palaces", palaces_month},
    {"proposals", proposals_month},
    {"heir_proposals", heir_proposals_month},
    {"banquets", banquets_month},
    {"petitions", petitions_month},
    {"banquet_incidents", banquet_incidents_month},
    {"trial_verdicts", trial_verdicts_month},
    {"estrangement", estrangement_month},
    {"consort_schemes", consort_schemes_month},
    {"passed_off_children", passed_off_children_month},
    {"trial_protection", trial_protection_month},
    {"ministers", ministers_month},
    {"departments", departments_month},
    {"officers", officers_month},
}};

}  // namespace

std::span<const month_phase> world_phases() { return phases; }

void run_month(std::span<const month_phase> world) {
    try {
        for (const auto& phase : world) phase.run();
    } catch (const std::exception& e) {
        root::posterr(std::string("shownext2") + e.what());
    } catch (...) {
        root::posterr("shownext2");
    }
    person_month_loop();
    ruler_month();
}

}  // namespace turn

namespace root {

void shownext1() { turn::run_month(turn::world_phases()); }

}  // namespace root

/*
 * Binds the names by which the character panel's buttons reach their actions, then has the
 * standing actions, the pills and the night visit bind their own.
 */
#include "screens/character/panel_actions.h"

#include <array>

#include "screens/character/info_panel.h"
#include "screens/character/night_visit.h"
#include "screens/character/pills.h"
#include "screens/character/standing_actions.h"
#include "shell/namedcall.h"

namespace root {

void register_panel_actions() {
    using action = void (*)();
    // The size is written out, so a new row needs 17 raised with it: too small fails to compile,
    // while too large would leave a null name and a null function for the loop to bind.
    static constexpr std::array<std::pair<const char*, action>, 17> actions{{
        {"infoact0", infoact0},   {"infoact1", infoact1},   {"infoact2", infoact2},
        {"infoact3", infoact3},   {"infoact4", infoact4},   {"infoact5", infoact5},
        {"infoact6", infoact6},   {"infoact7", infoact7},   {"infoact8", infoact8},
        {"infoact9", infoact9},   {"infoact10", infoact10}, {"infoact11", infoact11},
        {"infoact12", infoact12}, {"infoact13", infoact13}, {"showinfohistory", showinfohistory},
        {"showinfohistoryking", showinfohistoryking},       {"showinfofami", showinfofami},
    }};
    for (const auto& [name, fn] : actions) register_call(name, [fn](const callarg&) { fn(); });
    register_standing_actions();
    register_pill_calls();
    register_night_visit_calls();
}

}  // namespace root

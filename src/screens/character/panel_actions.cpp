#include "screens/character/panel_actions.h"

#include <array>

#include "platform/ui/view.h"
#include "screens/character/info_panel.h"
#include "screens/character/standing_actions.h"
#include "shell/scene.h"
#include "shell/namedcall.h"
#include "shell/screen_calls.h"

namespace root {
namespace {

using platform::ui::view;

void asked(const char* name) { screen_calls::record(name, {infoid}); }

}  // namespace

void infoact5() { asked("infoact5"); }
void infoact6() { asked("infoact6"); }
void infoact12() { asked("infoact12"); }
void infoact13() { asked("infoact13"); }
void usedan(int id, const std::string& func, int type) { screen_calls::record("usedan", {id, type}, {func}); }

void register_panel_actions() {
    using action = void (*)();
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
}

}  // namespace root

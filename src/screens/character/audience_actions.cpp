#include "screens/character/audience_actions.h"

#include <array>
#include <utility>

#include "screens/character/audience.h"
#include "shell/namedcall.h"
#include "shell/screen_calls.h"

namespace root {
namespace {

void asked(const char* name) { screen_calls::record(name, {tofaceid}); }

}  // namespace

void act2() { asked("act2"); }
void act3() { asked("act3"); }
void act4() { asked("act4"); }
void act5() { asked("act5"); }
void act6() { asked("act6"); }
void act7() { asked("act7"); }
void act8() { asked("act8"); }
void act9() { asked("act9"); }
void act10() { asked("act10"); }

void register_audience_actions() {
    using action = void (*)();
    static constexpr std::array<std::pair<const char*, action>, 9> actions{{
        {"act2", act2}, {"act3", act3}, {"act4", act4}, {"act5", act5}, {"act6", act6},
        {"act7", act7}, {"act8", act8}, {"act9", act9}, {"act10", act10},
    }};
    for (const auto& [name, fn] : actions) register_call(name, [fn](const callarg&) { fn(); });
}

}  // namespace root

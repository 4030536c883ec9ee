/*
 * Binds the nine audience actions to their names through one table, each wrapped in a callback
 * that drops the call's argument, because the actions take none.
 */
#include "screens/character/audience_actions.h"

#include <array>
#include <utility>

#include "screens/character/audience.h"
#include "shell/namedcall.h"

namespace root {

void register_audience_actions() {
    using action = void (*)();
    static constexpr std::array<std::pair<const char*, action>, 9> actions{{
        {"act2", act2}, {"act3", act3}, {"act4", act4}, {"act5", act5}, {"act6", act6},
        {"act7", act7}, {"act8", act8}, {"act9", act9}, {"act10", act10},
    }};
    for (const auto& [name, fn] : actions) register_call(name, [fn](const callarg&) { fn(); });
}

}  // namespace root

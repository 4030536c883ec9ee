#include "shell/game_reset.h"

#include "shell/notices.h"
#include "world/world_reset.h"

namespace root {

void varinit() {
    lotexts.clear();
    dns::reset_world();
    // The face renderers keep no queue yet; when they do, their pending requests are dropped here too.
}

void clearperson() { dns::clear_persons(); }

}  // namespace root

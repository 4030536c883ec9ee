#include "persistence/archive.h"

#include "platform/log.h"
#include "shell/game_reset.h"
#include "shell/namedcall.h"

namespace root {

// Without the memory slots there is nothing to keep the finished reign in: the new game starts at once.
void newgame0() {
    platform::log("", "newgame0");
    newgame();
}

void register_archive_calls() {
    register_call("newgame0", [](const callarg&) { newgame0(); });
}

}  // namespace root

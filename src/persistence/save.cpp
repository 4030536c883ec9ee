#include "persistence/save.h"

#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

// Until the save set can be written, a save keeps only its resume call and is recorded.
void savegame1(const std::string& func, const std::string& func2) {
    dns::helps.set("savefunc", func);
    screen_calls::record("savegame1", {}, {func, func2});
}

}  // namespace root

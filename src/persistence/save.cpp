#include "persistence/save.h"

#include "shell/namedcall.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

// The save set is not written yet: the resume point is kept and the flow goes on at once.
void savegame(const std::string& func1, const std::string& func2) {
    screen_calls::record("savegame", {}, {func1, func2});
    dns::helps.set("savefunc", func1);
    if (!func2.empty()) namedcall(func2);
}

}  // namespace root

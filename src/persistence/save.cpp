#include "persistence/save.h"

#include "shell/namedcall.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

// Until the save set can be written, a save keeps only its resume call and is recorded.
void savegame1(const std::string& func, const std::string& func2) {
    dns::helps.set("savefunc", func);
    screen_calls::record("savegame1", {}, {func, func2});
}

// Without the banner and its frames the flow goes on at once.
void savegame(const std::string& func1, const std::string& func2) {
    screen_calls::record("savegame", {}, {func1, func2});
    savegame1(func1, func2);
    if (!func2.empty()) namedcall(func2);
}

}  // namespace root

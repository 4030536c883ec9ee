#include "screens/banquets/punishment.h"

#include "shell/screen_calls.h"

namespace root {

// The picker is not built yet: its opening is recorded with the case and its answer.
void showpunish(const caserecord& content, const std::string& func) {
    screen_calls::record("showpunish", content, {func});
}

}  // namespace root

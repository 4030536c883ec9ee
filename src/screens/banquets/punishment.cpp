#include "screens/banquets/punishment.h"

#include "platform/clock.h"
#include "platform/log.h"
#include "shell/namedcall.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {
namespace {

void answer(const std::string& func) {
    if (!func.empty()) namedcall(func);
}

bool opens(const caserecord& c) {
    if (c.empty() || c[0] < 36 || c[0] > 39) return false;
    if (c.size() < 4 || !dns::persons.contains(c[3])) return false;
    return c.size() < 6 || dns::persons.contains(c[5]);
}

}  // namespace

// Stand-in for the picker: the callers need only their answer, once, after the choice; the choice itself (and
// its histories and loyalty) is the picker's, so none is applied yet.
void showpunish(const caserecord& content, const std::string& func) {
    platform::log("", "showpunish");
    screen_calls::record("showpunish", content, {func});
    if (!opens(content)) {
        answer(func);
        return;
    }
    dns::ongame = false;
    if (!dns::person_at(content[3]).live()) {
        answer(func);
        return;
    }
    auto chosen = [func] {
        dns::ongame = true;
        answer(func);
    };
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null())
        loop->after_frames(1, chosen);
    else
        chosen();
}

}  // namespace root

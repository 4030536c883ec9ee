/*
 * Runs a timed close whose follow-up call is sent even if the panel was gone or reused.
 */
#include "shell/skipenter.h"

#include "shell/namedcall.h"

namespace root {

platform::routine skipenter(platform::ui::view_ref panel, std::string func, std::function<bool()> still_shown) {
    co_await platform::wait_seconds{3.0};
    if (panel && (!still_shown || still_shown())) panel->hide();
    if (!func.empty()) namedcall(func);
}

}  // namespace root

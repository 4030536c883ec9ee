#include "shell/skipenter.h"

#include "shell/namedcall.h"

namespace root {

platform::routine skipenter(platform::ui::view_ref panel, std::string func) {
    co_await platform::wait_seconds{3.0};
    if (panel) panel->hide();
    if (!func.empty()) namedcall(func);
}

}  // namespace root

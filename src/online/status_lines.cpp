/*
 * Writes the load's status texts, quietly doing nothing while canvas4 or the named line is absent.
 */
#include "online/status_lines.h"

#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace root {
namespace {

void set_line(const char* name, const std::string& text) {
    if (!canvas4) return;
    if (platform::ui::view* line = canvas4->find(name)) line->set_text(text);
}

}  // namespace

void showerr(const std::string& text) { set_line("Text", text); }

void showerr0(const std::string& text) { set_line("text0", text); }

// The description is still shown when the text table lacks "helpneterror0".
void HandleNetworkError(const std::string& errorDescription) {
    platform::log("network", errorDescription);
    showerr(dns::af.get_or("helpneterror0", "") + errorDescription);
}

}  // namespace root

/*
 * Keeps one table of handlers, keyed by string, that all the functions here share. A call looks
 * its name up and runs the handler before returning, so an exception from the handler reaches the
 * caller.
 */
#include "shell/namedcall.h"

#include <unordered_map>

#include "platform/log.h"

namespace root {
namespace {
std::unordered_map<std::string, callhandler>& registry() {
    // Built on first use, so it exists even for a registration made during static initialisation.
    static std::unordered_map<std::string, callhandler> handlers;
    return handlers;
}
}  // namespace

void register_call(const std::string& name, callhandler handler) { registry()[name] = std::move(handler); }

void unregister_call(const std::string& name) { registry().erase(name); }

bool has_call(const std::string& name) { return registry().count(name) != 0; }

void namedcall(const std::string& name, const callarg& arg) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        platform::log("namedcall", "no method named \"" + name + "\"");
        return;
    }
    // Copy first: the handler may rebind its own name while it runs.
    callhandler handler = it->second;
    handler(arg);
}

}  // namespace root

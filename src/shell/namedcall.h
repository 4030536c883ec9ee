#pragma once
// Callbacks by name: dialogs, waits, server replies and the saved resume point name a controller method as a
// string. Each subsystem registers the names it answers at start-up; an unknown name logs and does nothing.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/view_ref.h"

namespace root {

// The optional argument passed along with a call: none, a boxed int, a string, an int array or a view (a delayed
// call's clone, empty once it is destroyed).
using callarg = std::variant<std::monostate, int, std::string, std::vector<int>, platform::ui::view_ref>;
using callhandler = std::function<void(const callarg&)>;

// Binds name to handler, replacing an earlier binding.
void register_call(const std::string& name, callhandler handler);
void unregister_call(const std::string& name);
bool has_call(const std::string& name);
// Runs the handler bound to name at once, with arg; an unbound name writes a log line and does nothing.
void namedcall(const std::string& name, const callarg& arg = {});

}  // namespace root

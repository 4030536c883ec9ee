#pragma once
// The reachability check of the diagnostic line: how the network is reached, and a ping of the game server.
#include <memory>

#include "platform/ping.h"

namespace root {

// The ping under way or last begun (empty until one is), and when it began on the run's clock.
inline std::shared_ptr<platform::ping> ping;
inline float pingStartTime = 0.0f;

// Appends the reachability to the diagnostic line (showtip1): "netreach_lan" when the platform reports a
// network, else "netreach_none" (a desktop has no carrier network). Then begins a ping of the server of the
// setting "server" (its port, 14433 when none is given) and stores its start; the ping's end goes to the platform
// log ("ping"). Without a server set, or with one named rather than an IPv4 address, no ping begins.
void InternetChecker();

}  // namespace root

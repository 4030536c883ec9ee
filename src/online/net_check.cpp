/*
 * Shows how the network is reached, then starts a ping of the configured server and leaves a
 * routine to follow it frame by frame until its outcome can be logged.
 */
#include "online/net_check.h"

#include <cmath>

#include "online/requests.h"
#include "online/waits.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "world/dns.h"

namespace root {
namespace {

// As long as a request with a wait may take.
constexpr double ping_timeout = 6.0;

// The pointer is taken by value, so this ping stays alive even when a later check replaces the
// shared one. It is polled before the first wait and once per frame after that; a time of 0.042 s
// is logged as 42 ms.
platform::routine await_ping(std::shared_ptr<platform::ping> p) {
    platform::frame_loop& loop = platform::frame_loop::current();
    for (p->poll(loop.time()); !p->done(); p->poll(loop.time())) co_await platform::next_frame();
    const std::string outcome =
        p->answered() ? "answered in " + std::to_string(std::lround(p->time() * 1000.0)) + " ms" : "did not answer";
    platform::log("ping", p->address() + " " + outcome);
}

}  // namespace

void InternetChecker() {
    showtip1(dns::af.at(online::network_reachable() ? "netreach_lan" : "netreach_none"));
    const std::optional<online::server_address> server = online::parse_server(online::configured_host());
    if (!server) {
        platform::log("ping", "no server address");
        return;
    }
    // Only a numeric address goes on to the ping; a host name ends here with a log line.
    if (!platform::ping::is_ipv4(server->host)) {
        platform::log("ping", server->host + " is not an IPv4 address");
        return;
    }
    platform::frame_loop& loop = platform::frame_loop::current();
    pingStartTime = static_cast<float>(loop.time());
    ping = std::make_shared<platform::ping>(server->host, server->port, ping_timeout, loop.time());
    loop.start(await_ping(ping));
}

}  // namespace root

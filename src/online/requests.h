#pragma once
// The server request kernel: every exchange with the game server is one form POST to an endpoint below the base
// address, with the account fields of this install, waited for over frames; the reply goes to the reply
// dispatcher (root::getpost1). HTTPS only: there is no plain-HTTP fall-back address to switch to.
#include <functional>
#include <optional>
#include <string>

#include "online/http.h"
#include "platform/clock.h"

namespace root {

inline bool didnetwork = false;  // a request that was sent came to an end (reply or failure)

// Whether the server can be reached: a server is set and the platform reports a network. Logs "network", or "no
// server" or "no network" (then hides the wait icon).
bool checknet();

// One request with the wait icon: time-out 20 s for the purchase checks, else 6 s. func names the reply handler,
// funcre the requesting step (handed on), funcwrong the call sent when there is no network (empty: none), data the
// form field "data" (left out when empty). The caller starts the routine at once.
platform::routine getpost(std::string url0, std::string func, std::string funcre, std::string funcwrong,
                          std::string data);
// The same without the wait icon and with a 10 s time-out; the form repeats "username" and "pw".
platform::routine getpostnowait(std::string url0, std::string func, std::string funcre, std::string funcwrong,
                                std::string data);

}  // namespace root

namespace online {

// The account a request speaks for when it is not the stored one: a sign-up or sign-in sends the typed account,
// which becomes the account only once the server accepts it.
struct account_fields {
    std::string username;
    std::string pw;  // the password's digest
};

// The form of a request in the order the server reads it, with the stored account or as. Reports to the error log
// carry no credentials: their "username" and "pw" are sent empty.
form_fields account_form(const std::string& url0, const std::string& data, bool nowait,
                         const account_fields* as = nullptr);
// The kernel's request (getpost with nowait false, getpostnowait with true), speaking for as when given.
platform::routine post(std::string url0, std::string func, std::string funcre, std::string funcwrong, std::string data,
                       bool nowait, std::optional<account_fields> as);
// Seconds a request may take: the request table's row of that endpoint and kind, else 6 s with a wait and 10 s
// without.
double request_timeout(const std::string& url0, bool nowait);

// The server's host is a setting of the device (the preference below), read at start. Without one the online
// services stay off and silent, as without a network: an unset host must not greet every load with a failure.
inline constexpr const char* server_setting = "server";
// The host of the setting (empty when unset).
std::string configured_host();
inline constexpr int default_server_port = 14433;
// A server setting taken apart: a host name or IPv4 address and a port.
struct server_address {
    std::string host;
    int port = default_server_port;
};
// The host and port of a setting ("host" or "host:port"); nothing for a text that is not such a host.
std::optional<server_address> parse_server(const std::string& setting);
// Sets the base address for the server host (a host name or IPv4 address, optionally ":port"; port 14433 when
// none is given): "https://host:port/vyr/". A text that is not such a host leaves the online services off (no
// address: every request fails before it is sent) and answers false. Until it is called no request leaves the
// machine. There is no plain-HTTP address.
bool use_server(const std::string& host);
// Whether the platform reports a network (a desktop has no carrier network: any interface up but the loopback).
bool network_reachable();
// Replaces the platform's reachability answer (tests); an empty function restores it.
void set_reachability(std::function<bool()> probe);

}  // namespace online

#pragma once
// The server request kernel: every exchange with the game server is one form POST to an endpoint below the base
// address, with the account fields of this install, waited for over frames; the reply goes to the reply
// dispatcher (root::getpost1). HTTPS only: there is no plain-HTTP fall-back address to switch to.
#include <functional>
#include <string>

#include "online/http.h"
#include "platform/clock.h"

namespace root {

inline bool didnetwork = false;  // a request that was sent came to an end (reply or failure)

// Whether the platform reports any network; logs "network" or "no network" (then hides the wait icon).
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

// The form of a request in the order the server reads it. Reports to the error log carry no credentials: their
// "username" and "pw" are sent empty.
form_fields account_form(const std::string& url0, const std::string& data, bool nowait);
// Seconds a request may take.
double request_timeout(const std::string& url0, bool nowait);
// Sets the base addresses for the server host (a configuration value): the HTTPS address on port 14433 with
// the path "/vyr/" is the one in use. Until it is called no request leaves the machine.
void use_server(const std::string& host);
// Replaces the platform's reachability answer (tests); an empty function restores it.
void set_reachability(std::function<bool()> probe);

}  // namespace online

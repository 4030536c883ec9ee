#pragma once
// The remote error log: what failed in a step (its tag and the exception text) for the developers to read.
#include <string>

namespace root {

// Writes text to the platform log under "posterr", then sends it to the server's error log ("geterr.php", no
// wait, no callbacks, no credentials) when a server is configured and a frame loop runs to carry the request.
// A text already sent in this run only goes to the platform log, so a step that fails every frame cannot flood
// the server. The account's password digest never leaves in a report or a log line. Never fails.
void posterr(const std::string& text);

}  // namespace root

namespace online {

// Forgets which texts were sent (a new run, for tests).
void forget_sent_errors();
// text with every copy of the account's password digest masked.
std::string without_secrets(std::string text);

}  // namespace online

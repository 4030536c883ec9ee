#pragma once
// The remote error log: what failed in a step (its tag and the exception text) for the developers to read.
#include <string>

namespace root {

// Writes text to the platform log under "posterr", then sends it to the server's error log ("geterr.php", no
// wait, no callbacks, no credentials) when a server is configured and a frame loop runs to carry the request.
// Never fails.
void posterr(const std::string& text);

}  // namespace root

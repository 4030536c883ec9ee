#pragma once
// The two status lines of the loading screen (the load canvas's "Text" and "text0"): the phase the load is in,
// and the failure it met. Kept apart from the diagnostic line of the main canvas (waits.h).
#include <string>

namespace root {

// The first line: the load's phase caption; the empty text clears it.
void showerr(const std::string& text);
// The second line: the text of a failure the load caught.
void showerr0(const std::string& text);
// A network failure on the first line: the words "helpneterror0" ("network error: ") + errorDescription.
void HandleNetworkError(const std::string& errorDescription);

}  // namespace root

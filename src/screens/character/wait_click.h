#pragma once
// The click-to-continue: a full-screen button ("waitclick" under the main canvas) that holds the screen until the
// player taps it or, with the timer, for at most 2 seconds; whichever comes first sends the waiting call, once.
#include <string>

namespace root {

// The call the click-to-continue sends, empty while nothing waits.
inline std::string waitfunc;

// Shows the button and waits to send func by name.
void showwaitclick(const std::string& func, bool timer);

}  // namespace root

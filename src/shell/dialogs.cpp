#include "shell/dialogs.h"

#include "shell/screen_calls.h"

namespace root {

// Until the panels are built the tip is recorded with its callback; no answer is given, so func0 is not sent.
void showtip(const std::string& tip, const std::string& func0) { screen_calls::record("showtip", {}, {tip, func0}); }

// Recorded like the tip until the panel exists.
void showenter(const std::string& text, const std::string& yesfunc) {
    screen_calls::record("showenter", {}, {text, yesfunc});
}

}  // namespace root

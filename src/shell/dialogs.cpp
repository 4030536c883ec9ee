#include "shell/dialogs.h"

#include "shell/screen_calls.h"

namespace root {

// Until the panels are built the dialogs are recorded with their callbacks; no answer is given, so no callback is
// sent.
void showtip(const std::string& tip, const std::string& func0) { screen_calls::record("showtip", {}, {tip, func0}); }

void showenter(const std::string& text, const std::string& yesfunc, const callarg&) {
    screen_calls::record("showenter", {}, {text, yesfunc});
}

void showask(const std::string& text, const std::string& yesfunc, const callarg&, const std::string& nofunc,
             const callarg&) {
    screen_calls::record("showask", {}, {text, yesfunc, nofunc});
}

void showmask() { screen_calls::record("showmask"); }

}  // namespace root

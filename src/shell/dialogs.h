#pragma once
// The dialog kernel: modal panels whose answers continue the game by a named call.
#include <string>

namespace root {

// The one-button tip panel with text tip (in pages when too tall); its answer sends func0 when not empty.
void showtip(const std::string& tip, const std::string& func0);
// The one-button panel "enter" with text; its button sends yesfunc when not empty.
void showenter(const std::string& text, const std::string& yesfunc);

}  // namespace root

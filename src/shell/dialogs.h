#pragma once
// The dialog kernel: modal panels whose answers continue the game by a named call.
#include <string>

#include "shell/namedcall.h"

namespace root {

// The one-button tip panel with text tip (in pages when too tall); its answer sends func0 when not empty.
void showtip(const std::string& tip, const std::string& func0);
// A message with one button; the answer sends yesfunc (with yeselm when it holds a value).
void showenter(const std::string& text, const std::string& yesfunc, const callarg& yeselm = {});
// A yes/no question; yes sends yesfunc (with yeselm), no sends nofunc (with noelm) when it is not empty.
void showask(const std::string& text, const std::string& yesfunc, const callarg& yeselm, const std::string& nofunc,
             const callarg& noelm);
// Restarts the fade of the screen-transition mask when the mask is showing.
void showmask();

}  // namespace root

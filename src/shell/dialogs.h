#pragma once
// The dialog kernel: modal panels whose answers continue the game by a named call.
#include <string>

#include "shell/namedcall.h"
#include "texts/textsegments.h"

namespace root {

// The one-button tip panel with text tip (in pages when too tall); its answer sends func0 when not empty.
void showtip(const std::string& tip, const std::string& func0);
// As showask, over a composed text whose names are buttons; plays "ask". type has no effect.
void showaskwithbt(const textsegments& text, const std::string& yesfunc, const callarg& yeselm,
                   const std::string& nofunc, const callarg& noelm, int type = 0);

}  // namespace root

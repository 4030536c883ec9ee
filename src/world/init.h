#pragma once
// The launch fill: what the world takes from assets and code rather than from a saved game.
#include <string>
#include <vector>

#include "world/ordered.h"

namespace dns {

// Loads the language names ("lan"), links the controller, loads the text table of the language setting
// (dns::sf["lan"]: "1" the traditional table "chztext/af", anything else becomes "0" and the simplified
// "chstext/af"), cuts the four name lists from it, builds the office chart and writes the head-dress and cloth
// tables. Runs at start-up and again after a language change; each run replaces what the last one set. A missing
// or malformed asset fails it at that step, and the steps after it do not run.
void init();

// The text part of init without the controller link and the chart: language names, the text table of the
// language setting and the name lists. Tests and tools that need texts without a game call this.
void load_texts();

// A text asset ("text/chstext/af") parsed as a JSON object of strings, in file order; game_error when it is
// missing or anything else.
ordered_map<std::string, std::string> load_string_table(const std::string& name);

// Cuts text at every comma; empty pieces stay (a trailing comma gives an empty last name).
std::vector<std::string> split_names(const std::string& text);

}  // namespace dns

#pragma once
// What the rules asked of screens that do not draw yet (tips, portraits, court lines), and the main screen's own
// steps (showtop, premain, preconfig, showmain, dismain, refreshface) and the month log (showalllog0): each such
// request is kept here in order, so rule tests can check that it was made and with what.
#include <string>
#include <vector>

namespace screen_calls {

struct call {
    std::string name;                // the controller method asked, e.g. "showtip"
    std::vector<int> ints;           // its int arguments, in order
    std::vector<std::string> texts;  // its text arguments, in order
};

void record(std::string name, std::vector<int> ints = {}, std::vector<std::string> texts = {});
const std::vector<call>& all();
// How many requests named name were kept, and the latest of them (nullptr when none).
int count(const std::string& name);
const call* last(const std::string& name);
void clear();

}  // namespace screen_calls

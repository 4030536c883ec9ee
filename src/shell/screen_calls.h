#pragma once
// The screens' steps that tests check were taken, kept here in order with their arguments: the main screen's own
// (showtop, premain, preconfig, showmain, dismain, refreshface), the month log (showalllog0) and the character
// panel's pages (showinfo, show10history).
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

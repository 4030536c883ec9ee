#pragma once
// The editor's list panel "list" (rows under "rect/content", closed by its own "savebt"), shared by every picker,
// and the three pickers of the form: a tag to add, a partner, a mentor. Each choice is written into the records
// at once. Also the generation depth shown beside names.
#include <functional>
#include <string>

namespace addp {

// Opens the list panel empty, its close button bound afresh.
void open_list();
// Adds a row keyed key ("bt<key>") with its label and its one click handler.
void add_list_row(int key, const std::string& label, std::function<void()> choose);
void close_list();

// "bt5": the tags the shown person lacks; a choice adds it (with its effects) and its button on the form.
void choosetag();
// "text8/Button": free persons the shown one may partner; a choice frees the former partner and pairs the two.
void choosepar();
// "text11/Button": persons strictly older than the shown one; a choice moves it to the new mentor's pupils.
void choosema();

// The longer of the person's pure father line and pure mother line, in steps. A line stops at a missing record or
// at a link seen before (a cycle, logged).
int regen0(int id);
// regen0, or one more than the mentor's regen0 when that is longer.
int regen(int id);
// Whether id0 is a free partner of the other sex code for id1 (no control uses it).
bool checkcanlove0(int id1, int id0);

}  // namespace addp

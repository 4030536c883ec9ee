#include "screens/character/info_panel.h"

#include "shell/screen_calls.h"

namespace root {

void showinfo(int id) { screen_calls::record("showinfo", {id}); }
void show10history() { screen_calls::record("show10history"); }

}  // namespace root

#include "screens/character/info_panel.h"

#include "shell/screen_calls.h"

namespace root {

void showinfo(int id) { screen_calls::record("showinfo", {id}); }
void show10history() { screen_calls::record("show10history"); }
void refreshinfoactbt(bool withdraw) { screen_calls::record("refreshinfoactbt", {withdraw ? 1 : 0}); }
void refreshinfopreandeff() { screen_calls::record("refreshinfopreandeff"); }

}  // namespace root

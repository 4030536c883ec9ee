#include "screens/character/info_panel.h"

#include "shell/screen_calls.h"

namespace root {

void showinfo(int id) { screen_calls::record("showinfo", {id}); }

}  // namespace root

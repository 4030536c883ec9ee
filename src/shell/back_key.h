#pragma once
// The back key (Escape on the desktop, the phone's back button): closes the topmost open panel or sub-menu the way
// its own back or no button does, never one beneath it; on the main screen with nothing open it asks to quit. Panels that must be
// answered (the first language choice, the ruler's creation, the opening, an ending) ignore it.
#include <string>

namespace root {

void onbackkey();
// The panel the back key would act on now ("" when none is open), as a path below the controller's view: the
// topmost panel shown, in the order the views are drawn.
std::string back_target();
// True when the back key knows how panel (a path as back_target gives it) closes, or that it waits for an answer.
bool back_key_names(const std::string& panel);

}  // namespace root

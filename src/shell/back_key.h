#pragma once
// The back key (Escape on the desktop, the phone's back button): closes the topmost open panel or sub-menu the way
// its own back or no button does; on the main screen with nothing open it asks to quit. Panels that must be
// answered (the first language choice, the ruler's creation, the opening, an ending) ignore it.
#include <string>

namespace root {

void onbackkey();
// The panel the back key would act on now ("" when none is open), as a path below the controller's view.
std::string back_target();

}  // namespace root

#pragma once
// The main screen's top bar (the controller's view "top"): date, treasury, premium currency, the ruler's face,
// name, age and action points, the alert buttons and the help button. Its figures follow the setters of
// shell/resources.h; this file binds its buttons and draws the ruler.
namespace root {

// Shows the bar, refreshes the yearly figures and the main screen's badges, binds its six buttons, then the
// ruler's face, the action points, the premium currency and the date line. The treasury follows money changes.
void showtop();
// The ruler's face (single-face rig), name button (opens the ruler's information panel) and age; nothing when the
// ruler's record is missing.
void refreshface();

// The display mode without premium features (off unless a build or a setting switches it on).
inline bool isfree = false;
// Switches it on and hides the top bar's premium buttons.
void setfree();

}  // namespace root

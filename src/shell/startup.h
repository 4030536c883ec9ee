#pragma once
// The controller's start: the scene's views and the per-install identifiers. (Only the fields the save and the
// load use so far; the start routine itself comes with the game shell's start-up.)
#include <string>

namespace platform::ui {
class view;
}

namespace root {

inline platform::ui::view* this1 = nullptr;    // the main game canvas: dialogs, the save banner "helps1"
inline platform::ui::view* canvas4 = nullptr;  // the canvas of the load's progress bar and error dialogs
inline std::string _uuid;                      // per-install identifier ("uuid0"); keys the save cipher
inline bool onskip = false;                    // skip mode: dialogs of the month flow close by themselves

}  // namespace root

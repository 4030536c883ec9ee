#pragma once
// Load tests for the developers: history entries composed and destroyed one per frame. Reached by no player
// action: only the developer call "mtest", bound by register_dev_harness_calls when a developer asks for it.
#include "platform/clock.h"
#include "platform/ui/view.h"

namespace root {

inline int testbtnum = 0;                      // the harness's mode; not saved
inline platform::ui::view* this5 = nullptr;    // the developer panel of the scene, when it has one

// Logs "mytest" + mode, releases unused assets, relabels "sysbt/testbt/Text" and starts the mode's test.
void mtest();
// Composes up to 1,000 history records of all persons, in registry order, into entries, one per frame, each
// destroyed a frame later; logs "end".
platform::routine testlog0();
// The same, each entry shown in t0's "rect/content" for its frame; t0 shown first, hidden with this5 at the end.
platform::routine testlog(platform::ui::view_ref t0);

// Binds "mtest" (a developer option: the game itself never binds it).
void register_dev_harness_calls();

}  // namespace root

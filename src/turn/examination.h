#pragma once
// The imperial examination, held every third April under the examination policy: candidates from the
// unemployed of suitable birth (invented when too few), ranked by merit, shown with their faces on the screen
// "keju"; its close button brings the first meeting with the ruler, the laureates' admirers and the mentors, then
// the graduates join the pool of new officials and the vacant offices are filled.
#include <vector>

#include "platform/ui/view.h"

namespace root {

// The graduates in rank order while the screen is up.
inline std::vector<int> keju;

// Announces the examination; the tip answers "showkeju1".
void showkeju();
// Gathers, ranks and shows the graduates.
void showkeju1();
// Fills one face slot of the screen with person id.
void showkejuface(int id, platform::ui::view& slot);
// Clears the faces of the screen.
void clearkejuface();

// Binds "showkeju1".
void register_examination_calls();

}  // namespace root

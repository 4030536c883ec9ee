#pragma once
// The ruler-creation panel "startgame" (under the main canvas; paths below "startgame/content"): the names of the
// ruler's house, the ruler, the dynasty and the first era, the ruler's birthday, and her face in eleven rows with
// a live preview. Confirming checks and writes them and the ruler's face, then starts the opening.
#include <array>
#include <optional>
#include <string>

#include "faces/face_rig.h"
#include "platform/ui/parts.h"

namespace root {

// The texts the panel opens with, read before the world reset of a new game.
struct creation_defaults {
    std::string hnamel;  // family name of the ruler's house
    std::string hnamef;  // the ruler's given name
    std::string dname;   // dynasty name
    std::string era;     // name of the first era
};

// Days of each month (index 0 is no month); month 2 always has 28.
inline constexpr std::array<int, 13> mday{0, 31, 28, 31, 30, 31, 30, 31, 30, 31, 31, 30, 31};

// The preview's materials, copies of "body/rgbma": skin, eyes, hair. Absent until the preview is first drawn and
// after the opening drops them.
inline std::optional<platform::ui::material> m1, m2, m3;
// The preview rig ("faceCamera1") and its render target size.
inline faces::face_rig facecamera1;
inline constexpr int preview_size = 320;

// Opens the panel over the main canvas with the defaults (the end of a new game's set-up).
void showstartgame(const creation_defaults& defaults);
// Redraws the preview from the current face values.
void startface();
// The confirm step: names checked in order (each cut to its first 2 characters; an empty one refused with a
// tip), the ruler's face record written, then the opening.
void disstartgame();

}  // namespace root

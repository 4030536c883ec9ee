#include "shell/game_reset.h"

#include "faces/face_camera.h"
#include "shell/notices.h"
#include "world/world_reset.h"

namespace root {

void varinit() {
    lotexts.clear();
    dns::reset_world();
    facecamera0.clear();
    facecamera2.clear();
}

void clearperson() { dns::clear_persons(); }

}  // namespace root

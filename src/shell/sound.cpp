#include "shell/sound.h"

#include "platform/audio.h"

namespace root {

void playsebt() {
    platform::audio().set_clip("se1", "se/bt");
    platform::audio().play("se1");
}

void playbgm(const std::string& file) {
    platform::audio().set_clip("bgm", "se/" + file);
    platform::audio().play("bgm");
}

}  // namespace root

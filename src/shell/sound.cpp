/*
 * Routes clips to three audio channels and sets volumes from dns::sf separately from playback, so
 * muting does not stop a clip.
 */
#include "shell/sound.h"

#include "platform/audio.h"
#include "world/dns.h"

namespace root {
namespace {
constexpr float full_volume = 0.5f;

void play_on(const char* channel, const std::string& clip) {
    auto& audio = platform::audio();
    audio.set_clip(channel, clip);
    audio.play(channel);
}

// Only the exact text "1" mutes; any other value gives 0.5.
float volume_for(const char* setting) { return dns::sf[setting] == "1" ? 0.0f : full_volume; }
}  // namespace

void playse(const std::string& file) { play_on("se", "se/" + file); }
void playsebt() { play_on("se1", "se/bt"); }
void playbgm(const std::string& file) { play_on("bgm", "se/" + file); }
void stopbgm() { platform::audio().stop("bgm"); }
// Sets no clip, so it relies on the one playbgm last put on the channel.
void replaybgm() { platform::audio().play("bgm"); }

void apply_music_setting() { platform::audio().set_volume("bgm", volume_for("music")); }

void apply_se_setting() {
    const float v = volume_for("se");
    platform::audio().set_volume("se", v);
    platform::audio().set_volume("se1", v);
}

}  // namespace root

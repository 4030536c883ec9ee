#pragma once
// Sound: the music channel "bgm", the effects channel "se" and the click channel "se1". A call plays or stops a
// clip and returns at once; the play calls never read the settings: a muted channel plays at volume 0.
#include <string>

namespace root {

// The clip "se/" + file on the effects channel ("ask" when a panel opens, "win" for a passed proposal).
void playse(const std::string& file);
// The button click "se/bt" on the click channel; every button handler calls it first.
void playsebt();
// The clip "se/" + file on the music channel ("bgm0" the ordinary music, "bgm2" the banquet).
void playbgm(const std::string& file);
void stopbgm();
// Plays the music channel's own clip again from the start.
void replaybgm();

// The volumes the settings ask for: music 0.5, or 0 while dns::sf["music"] is "1"; effects and clicks 0.5, or 0
// while dns::sf["se"] is "1". The settings screen applies them when a setting changes and after a load.
void apply_music_setting();
void apply_se_setting();

}  // namespace root

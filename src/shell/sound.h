#pragma once
// Sound: the music channel "bgm", the effects channel "se" and the click channel "se1".
#include <string>

namespace root {

// The click every button makes first.
void playsebt();
// Plays "se/" + file on the effects channel.
void playse(const std::string& file);
// Plays "se/" + file as the music.
void playbgm(const std::string& file);

}  // namespace root

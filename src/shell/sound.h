#pragma once
// Sound: the music channel "bgm", the effects channel "se" and the click channel "se1".
#include <string>

namespace root {

// The button click "se/bt" on the click channel; every button handler calls it first.
void playsebt();
// The clip "se/" + file on the music channel ("bgm0" the ordinary music).
void playbgm(const std::string& file);

}  // namespace root

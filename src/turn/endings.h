#pragma once
// The endings of a reign: the treasury exhausted (0), no heir of age (1), a rebel army's victory (2), a foreign
// conquest (3). Each tells its story in pages chosen by who loved the ruler, shows a closing picture and hands
// over to the archive of finished reigns and a new game.
#include <string>
#include <vector>

#include "platform/clock.h"
#include "world/textsegments.h"

namespace root {

// The page of the ending's story on screen.
inline int gameovereventnum = 0;

// Reached by name from the ending events and the succession; each calls gameover with its number.
void gameover0();
void gameover1();
void gameover2();
void gameover3();
// Chooses the ending's story (root::tempcid names the rebel army or kingdom of types 2 and 3) and starts it;
// without a story the reign ends at once.
void gameover(int type);
// Page gameovereventnum of text, one per tap; after the last the picture "bg/cg" + cg, then gameover98.
void showgameoverevent(const std::vector<textsegments>& text, int cg);
// Over frames: the picture 3 seconds, the black screen 1 second, then gameover99.
platform::routine gameover98();
// Ends the reign and hands over to the archive (root::newgame0).
void gameover99();

// Binds "gameover0" to "gameover3".
void register_ending_calls();

}  // namespace root

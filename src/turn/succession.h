#pragma once
// The ruler's death and the succession.
namespace root {

// Starts the succession after the ruler died: the main screen stops being idle and the notice "kingdeadt0" is
// shown; its answer continues with the named call "kingdead1". Returns at once.
void kingdead();

}  // namespace root

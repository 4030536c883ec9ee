#pragma once
// The banquet hall the ruler attends. Until it is built, showing it again is recorded (screen_calls).
namespace root {

// Shows the banquet screen again (after a summons or an audience during the banquet).
void showparty0();

}  // namespace root

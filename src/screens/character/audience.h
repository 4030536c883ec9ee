#pragma once
// The face-to-face audience with one person.
namespace root {

// The person of the open audience, -1 when none. Set when the audience is built.
inline int tofaceid = -1;

// Rebuilds the audience's action bar. Recorded until the audience is built (screen_calls).
void refreshtofacebt();

}  // namespace root

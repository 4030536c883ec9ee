#pragma once
// Scores the court reads when it weighs its dealings with the foreign kingdoms.
namespace root {

// The success score of a mission of type 0 to 3 to kingdom k, from the foreign ruler's loyalty and the
// foreign office's efficiency; at most 100 and possibly negative.
int getkingdomsc(int k, int type);

}  // namespace root

#pragma once
// The reset of the whole game before a new game or a load.
namespace root {

// Empties the notice queue and resets the world (world/world_reset.h).
void varinit();
// Disposes every person record and empties dns::persons.
void clearperson();

}  // namespace root

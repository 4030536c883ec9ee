#pragma once
// The world reset that begins a new game and a load, and that every rule test starts from.
namespace dns {

// Disposes every person record and empties dns::persons.
void clear_persons();

// Gives fresh empty containers to the registry, the stores and the queues of a game. Device settings (sf), text
// tables, design tables, the program flags, allhistory, didgossip, the parked copies, the banquet state and the
// indexes jobp, pjobp, posperson, allofficer and bahus keep their values: the next index rebuild replaces them.
void reset_world();

}  // namespace dns

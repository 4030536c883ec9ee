#pragma once
// The choice of a gossip a person tells the ruler in an audience.

namespace dns {

// A position in gossips that teller id may tell the ruler, chosen at random, or -1. A foreign-court teller keeps
// the place of its court in lpos afterwards.
int regossip(int id);

}  // namespace dns

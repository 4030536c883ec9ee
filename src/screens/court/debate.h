#pragma once
// The court debate over the proposal under discussion, as the turn driver uses it.
namespace root {

// Recounts the debate posts' opposition and writes the official to persuade next to ints "checkprotid" (-1 none);
// true when the proposal passes.
bool checkpro();

}  // namespace root

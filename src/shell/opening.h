#pragma once
// The black narrative screen and the opening of a new game after the ruler's creation.
namespace root {

// Binds the opening's steps by name.
void register_opening_calls();

}  // namespace root

#pragma once
// The settings screen.
namespace root {

// Prepares the settings panel.
void preconfig();

}  // namespace root

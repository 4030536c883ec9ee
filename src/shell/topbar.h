#pragma once
// The main screen's top bar.
namespace root {

// Redraws the ruler's portrait, name button and age in the top bar when there is a ruler.
void refreshface();
// Builds the top bar (portrait, name, date, treasury, action points).
void showtop();

}  // namespace root

#pragma once
// The ruler's action points spent on an action (the month's allowance, root::hp).
namespace dns {

// "nohp" when the ruler has fewer than cost action points, else nullptr.
const char* check_action_points(int cost);
// Spends cost action points.
void pay_action_points(int cost);

}  // namespace dns

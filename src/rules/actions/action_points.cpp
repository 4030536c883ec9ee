/*
 * Compares a cost with root::hp or subtracts it; paying does not check first.
 */
#include "rules/actions/action_points.h"

#include "world/root_requests.h"

namespace dns {

const char* check_action_points(int cost) { return root::hp() < cost ? "nohp" : nullptr; }

void pay_action_points(int cost) { root::sethp(root::hp() - cost); }

}  // namespace dns

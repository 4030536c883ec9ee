#pragma once
// Filling vacant offices at the end of the month flow, from the pool of new officials and by promotion.
#include <vector>

namespace root {

// The pool of new officials, in order; filled by the examination or by the month's own search.
inline std::vector<int> freeofficer;

// Fills the vacant posts, then shows the main screen, or in skip mode asks for the next month ("showskip").
void addday3();

}  // namespace root

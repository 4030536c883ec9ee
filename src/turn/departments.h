#pragma once
// One department's month of department life (the month's phase walks them all in their fixed order).
namespace turn {

// The members of department jobt (1 to 11 central, 300 to 1100 provincial) meet one another and their head.
void department_life(int jobt);

}  // namespace turn

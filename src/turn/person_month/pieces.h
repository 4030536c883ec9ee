#pragma once
// The pieces of a person's month, one section per file; month_table.cpp puts them in order.
#include "turn/person_month/month_frame.h"

namespace person_month {
}  // namespace person_month

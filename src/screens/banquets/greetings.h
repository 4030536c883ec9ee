#pragma once
// The everyday greetings of persons at banquets, visits and audiences.
#include <string>

namespace root {

// The everyday greeting of person p0 (istalk: said in an audience talk). Recorded until the greetings are built;
// it answers with a plain courtesy line meanwhile.
std::string removetalk0(int p0, bool istalk);

}  // namespace root

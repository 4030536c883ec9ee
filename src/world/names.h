#pragma once
// Names, dates, numerals and kin words.
#include <string>

namespace dns {

// Family name followed by given name; "" when the id is not a person.
std::string rename(int id);

}  // namespace dns

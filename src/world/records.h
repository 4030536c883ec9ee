#pragma once
// The plain int records that cross subsystems: a kind or type first, then its parameters.
#include <vector>

using historyrecord = std::vector<int>;  // [owner, year, month, type, params...]
using evententry = std::vector<int>;     // [event type, params...]
using applyrecord = std::vector<int>;    // [kind, filer, subject, params...]
using caserecord = std::vector<int>;     // a pending trial; element 1 the case kind, element 3 the accused
using gossiprecord = std::vector<int>;   // [months left, gossip type, subject, further persons...]
using facerecord = std::vector<int>;     // a face: element 0 the person id, then its part numbers and colours
using noticerecord = std::vector<int>;   // [notice kind, params...]

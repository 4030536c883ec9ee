#pragma once
// The plain int records that cross subsystems: a kind or type first, then its parameters.
#include <cstddef>
#include <string_view>
#include <vector>

using historyrecord = std::vector<int>;  // [owner, year, month, type, params...]
using evententry = std::vector<int>;     // [event type, params...]
using applyrecord = std::vector<int>;    // [kind, filer, subject, params...]
using caserecord = std::vector<int>;     // a pending trial; element 1 the case kind, element 3 the accused
using gossiprecord = std::vector<int>;   // [months left, gossip type, subject, further persons...]
using facerecord = std::vector<int>;     // a face: element 0 the person id, then its part numbers and colours
using noticerecord = std::vector<int>;   // [notice kind, params...]

// The shape the save's readers hold records to. Every reader of records a save will hold (the preset cast, the
// cast editor's files) holds them to it too, so no record the game takes in makes a later load refuse the set.
// Ints in one record of a log, a queue or a list: a record holds a kind and a few parameters.
inline constexpr std::size_t max_record_ints = 4096;
// The shortest history record: its owner, year, month and type.
inline constexpr std::size_t history_record_ints = 4;
// Why a history record of this many ints would not load; empty when it would.
constexpr std::string_view history_record_fault(std::size_t ints) {
    if (ints < history_record_ints) return "history record without owner, year, month and type";
    if (ints > max_record_ints) return "record longer than the game writes";
    return {};
}

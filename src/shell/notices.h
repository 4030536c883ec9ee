#pragma once
// The notice ticker: short notices (loyalty changes of officials and foreign rulers) queued by the rules and shown
// one at a time on the main canvas's line "lotexta", one every half second while the main screen is idle.
//
//   notice            fields                               text
//   16 (39) / 17 (40) [kind, titlecode, person id, amount]  the person's title and name, rose / fell, amount
//   41 / 42           [kind, kingdom, amount]               the kingdom's name, rose / fell, amount
#include <string>
#include <vector>

#include "world/records.h"

namespace root {

// Notices waiting for the ticker, oldest first. Not saved; emptied by the world reset and at every turn.
inline std::vector<noticerecord> lotexts;

// Queues notice, unless loyalty figures are hidden (dns::flags["rm"]).
void addchangelo(const noticerecord& notice);
// The notice's text ("" for a kind the ticker does not know). A record too short for its kind, or a person
// without a record, is bad data (game_error).
std::string relotext(const noticerecord& notice);
// Starts the ticker on the current frame loop, once for the life of the controller.
void showchangelo();

}  // namespace root

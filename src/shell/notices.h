#pragma once
// The notice ticker's queue: short notices (loyalty changes of officials and foreign rulers) shown one at a time.
#include <vector>

#include "world/records.h"

namespace root {

// Notices waiting for the ticker, oldest first. Not saved.
inline std::vector<noticerecord> lotexts;

// Queues notice, unless loyalty figures are hidden (dns::flags["rm"]).
void addchangelo(const noticerecord& notice);
// Starts the ticker that shows one queued notice every 0.5 seconds while the main screen is idle.
void showchangelo();

}  // namespace root

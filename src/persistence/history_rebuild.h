#pragma once
// The full history of one person, read back from the log files of the current set when the player opens it.
namespace root {

// Replaces the history of person id by every record of id in "/zpersons_log<k>.sa", k = 0, 1, ... up to the
// first missing file, in file order. A file that cannot be read or parsed is reported and skipped.
void resetlog(int id);

}  // namespace root

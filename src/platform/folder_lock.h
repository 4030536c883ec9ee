#pragma once
// One running game per data folder: an advisory lock on a file in the folder, held for the life of the process.
// The kernel drops it when the process ends, however it ends, so a killed game never leaves the folder locked.
#include <string>

namespace platform {

// The lock file's name in the folder.
inline constexpr const char* folder_lock_file = "inuse.lock";

// Takes the lock on folder for this process; false when another process holds it. Taking it again for the folder
// this process already holds answers true; taking it for another folder lets the first one go. A folder where the
// lock file can be neither made nor opened (a read-only medium) is taken as free: nothing can be saved there.
bool hold_folder_lock(const std::string& folder);
// Lets the held lock go (a test's end; the process's end does it by itself).
void release_folder_lock();

}  // namespace platform

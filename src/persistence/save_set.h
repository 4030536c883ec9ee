#pragma once
// The save set on disk: the parts named by dns::files with one suffix, and the numbered log files.
#include <string>

namespace root {

// Deletes every file of the set with suffix backup.
void deletesavewithname(const std::string& backup);

}  // namespace root

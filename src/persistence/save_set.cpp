#include "persistence/save_set.h"

#include "shell/screen_calls.h"

namespace root {

// Until the save set is written, deleting it is recorded.
void deletesavewithname(const std::string& backup) { screen_calls::record("deletesavewithname", {}, {backup}); }

}  // namespace root

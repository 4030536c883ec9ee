#include "screens/banquets/naming.h"

#include "shell/screen_calls.h"

namespace root {

// The naming dialog is not built yet: its opening is recorded with its answer and the child keeps the name it
// has until the dialog is confirmed.
void showrename(int type, int pid, int cid, const std::string& func) {
    screen_calls::record("showrename", {type, pid, cid}, {func});
}

}  // namespace root

#include "screens/banquets/naming.h"

#include "shell/dialog_record.h"

namespace root {

// The naming dialog is not built yet: its opening is recorded and the child keeps the name it has.
void showrename(int type, int pid, int cid, const std::string& func) {
    dialog_record::opened("showrename", {std::to_string(type), std::to_string(pid)}, {func}, {{}}, cid);
}

}  // namespace root

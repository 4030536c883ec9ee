#pragma once
// The naming dialog for a newborn of the ruler's family.
#include <string>

namespace root {

// Shows cid's face and a name field holding a random given name for cid's sex; the title names the child's kin
// word (type 1: the grandchild's words). On confirmation stores the name and sends func by name. pid is unused.
// Until the dialog is drawn the default name is kept, as if confirmed at once, and func follows a frame later.
void showrename(int type, int pid, int cid, const std::string& func);

}  // namespace root

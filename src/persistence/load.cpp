#include "persistence/load.h"

#include "shell/screen_calls.h"

namespace root {

// Until the save set can be read, the load is recorded and finds nothing.
void loadgame(int bb) { screen_calls::record("loadgame", {bb}); }

}  // namespace root

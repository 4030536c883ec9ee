#include "persistence/load.h"

#include "shell/dialogs.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

// Until the save set can be read, no set loads: the load is recorded and offers a new game, as after the last
// fall-back.
void loadgame(int bb) {
    screen_calls::record("loadgame", {bb});
    showenter(dns::af.at("nosavedate"), "newgame");
}

}  // namespace root

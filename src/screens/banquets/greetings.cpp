#include "screens/banquets/greetings.h"

#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

std::string removetalk0(int p0, bool istalk) {
    screen_calls::record("removetalk0", {p0, istalk ? 1 : 0});
    return dns::af.at("ptalk84");
}

}  // namespace root

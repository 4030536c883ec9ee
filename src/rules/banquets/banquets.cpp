#include "rules/banquets/banquets.h"

#include "shell/screen_calls.h"

namespace dns {

void cparty(const std::vector<int>& content, int pos, bool addhis) {
    screen_calls::record("cparty", content, {});
    (void)pos;
    (void)addhis;
}

}  // namespace dns

// Stands in until the death rules land: the person is no longer alive; during a banquet the death is queued.
#include "rules/banquets/banquets.h"
#include "world/dns.h"

void person::dead(int, bool) {
    live(false);
    leave(false);
    if (root::onparty) root::waitfordead.push_back(id());
}

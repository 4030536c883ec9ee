#include "texts/gossip/gossip.h"

#include <exception>
#include <string>

#include "platform/error.h"
#include "platform/log.h"
#include "texts/gossip/gossip_rows.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

maybe_segments compose(int id, const std::vector<int>& list) {
    person& teller = dns::person_at(id);  // first, whatever the type
    if (list.size() < 2) throw game_error("gossip record of " + std::to_string(list.size()) + " elements");
    for (const gossip_rows::wording_row* row : gossip_rows::wording_table().rows_of(list[1]))
        if (row->applies(teller, list)) return row->compose(list);
    return std::nullopt;  // no wording: not a failure
}

void report(const std::vector<int>& list, const char* what) {
    platform::log("gossip", "!!!!");
    platform::log("gossip", what);
    for (int element : list) platform::log("gossip", std::to_string(element));
}

}  // namespace

maybe_segments gossip::re(int id, const std::vector<int>& list) {
    try {
        return compose(id, list);
    } catch (const std::exception& e) {
        report(list, e.what());
        return std::nullopt;
    }
}

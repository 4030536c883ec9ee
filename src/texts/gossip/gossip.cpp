/*
 * Turns a gossip record into what its teller says: the record is recast in history form, the first
 * row of its type whose test applies supplies the text, and a standard exception from any step is
 * logged and becomes an empty result.
 */
#include "texts/gossip/gossip.h"

#include <exception>
#include <string>

#include "platform/error.h"
#include "platform/log.h"
#include "texts/gossip/gossip_wordings.h"
#include "world/dns.h"

namespace {

maybe_segments compose(int id, const std::vector<int>& list) {
    dns::person_at(id);  // the teller first, whatever the type
    // The type sits at index 3 once recast: gossip {5, 12, 7} told by 40 becomes {40, 0, 0, 12,
    // 7}.
    const std::vector<int> record = gossip_wordings::history_form(id, list);
    for (const history::wording_row* row : gossip_wordings::wording_table().rows_of(record[3]))
        if (row->applies(record)) return row->compose(record);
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

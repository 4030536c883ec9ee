/*
 * Supplies the gossip rows as a history table and recasts gossip records to suit it, with the
 * teller in the owner's place.
 */
#include "texts/gossip/gossip_wordings.h"

#include <string>

#include "platform/error.h"

namespace gossip_wordings {

const history::row_table& wording_table() {
    static const std::span<const history::row_source> files[] = {rows_0_80(), rows_81_162()};
    static const history::row_table table(files, last_type);
    return table;
}

std::vector<int> history_form(int teller, const std::vector<int>& record) {
    if (record.size() < 2) throw game_error("gossip record of " + std::to_string(record.size()) + " elements");
    // The lifetime, element 0, is dropped, and zeros fill the year and month.
    std::vector<int> out{teller, 0, 0, record[1]};
    out.insert(out.end(), record.begin() + 2, record.end());
    return out;
}

}  // namespace gossip_wordings

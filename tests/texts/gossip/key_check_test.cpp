#include <gtest/gtest.h>

#include "texts/gossip/gossip_rows.h"
#include "world/dns.h"
#include "world/init.h"

namespace {

// Every key a gossip row can read, the built "stype" keys and the kin words' keys included, is in the game's
// table.
TEST(gossip_keys, every_key_a_row_can_read_is_in_the_text_table) {
    auto saved = std::move(dns::af);
    dns::af = {};
    dns::load_texts();
    const gossip_rows::row_table& table = gossip_rows::wording_table();
    int checked = 0;
    for (int type : table.types())
        for (const gossip_rows::wording_row* row : table.rows_of(type))
            for (const std::string& key : row->keys()) {
                EXPECT_TRUE(dns::af.contains(key)) << "type " << type << " reads \"" << key << "\"";
                ++checked;
            }
    EXPECT_GT(checked, 300);
    dns::af = std::move(saved);
}

TEST(gossip_keys, built_keys_are_listed) {
    const gossip_rows::wording_row row({16, "always", "gt160+stype(A)+nver(B) · link(A)"});
    EXPECT_EQ(row.keys(), (std::set<std::string>{"gt160", "stype3", "stype4", "srela14", "srela15"}));
}

}  // namespace

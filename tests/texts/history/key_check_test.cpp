#include <gtest/gtest.h>

#include "texts/gossip/gossip_wordings.h"
#include "texts/history/row_table.h"
#include "world/dns.h"
#include "world/init.h"

namespace {

// Every key a wording row of table can read, over the values its parameters can take, is in the game's table;
// and every service a row runs finds the keys it reads there. Returns how many were checked.
int check_keys(const history::row_table& table, const char* name) {
    auto saved = std::move(dns::af);
    dns::af = {};
    dns::load_texts();
    int checked = 0;
    for (int type : table.types()) {
        for (const history::wording_row* row : table.rows_of(type)) {
            history::row_reads reads = row->reads(type);
            for (const std::string& key : reads.keys) {
                EXPECT_TRUE(dns::af.contains(key)) << name << " type " << type << " reads \"" << key << "\"";
                ++checked;
            }
            for (const history::service_probe& probe : reads.probes) {
                EXPECT_NO_THROW(probe.run()) << name << " type " << type << " runs " << probe.call;
                ++checked;
            }
        }
    }
    dns::af = std::move(saved);
    return checked;
}

TEST(wording_keys, every_key_a_history_row_can_read_is_in_the_text_table) {
    EXPECT_GT(check_keys(history::wording_table(), "history"), 0);
}

// The gossip rows' built keys ("stype" + sex code) and kin words included.
TEST(wording_keys, every_key_a_gossip_row_can_read_is_in_the_text_table) {
    EXPECT_GT(check_keys(gossip_wordings::wording_table(), "gossip"), 300);
}

TEST(wording_keys, types_0_to_87_all_have_a_wording) {
    const history::row_table& table = history::wording_table();
    for (int type = 0; type <= 87; ++type) EXPECT_FALSE(table.rows_of(type).empty()) << type;
}

}  // namespace

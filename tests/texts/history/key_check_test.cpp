#include <gtest/gtest.h>

#include "texts/history/row_table.h"
#include "world/dns.h"
#include "world/init.h"

namespace {

// Every key a wording row can read, over the values its parameters can take, is in the game's table; and
// every service a row runs finds the keys it reads there.
TEST(wording_keys, every_key_a_row_can_read_is_in_the_text_table) {
    auto saved = std::move(dns::af);
    dns::af = {};
    dns::load_texts();
    const history::row_table& table = history::wording_table();
    int checked = 0;
    for (int type : table.types()) {
        for (const history::wording_row* row : table.rows_of(type)) {
            history::row_reads reads = row->reads(type);
            for (const std::string& key : reads.keys) {
                EXPECT_TRUE(dns::af.contains(key)) << "type " << type << " reads \"" << key << "\"";
                ++checked;
            }
            for (const history::service_probe& probe : reads.probes) {
                EXPECT_NO_THROW(probe.run()) << "type " << type << " runs " << probe.call;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
    dns::af = std::move(saved);
}

TEST(wording_keys, types_0_to_87_all_have_a_wording) {
    const history::row_table& table = history::wording_table();
    for (int type = 0; type <= 87; ++type) EXPECT_FALSE(table.rows_of(type).empty()) << type;
}

}  // namespace

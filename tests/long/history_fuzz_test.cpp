// Seeded fuzzing of the history composer: random records over a small world. A record that cannot be composed is
// a game_error inside the composer (which logs it and gives nothing), never a crash or another exception.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "fixtures/key_texts.h"
#include "fixtures/world_builder.h"
#include "long/composer_court.h"
#include "long/fuzz_mutator.h"
#include "platform/log.h"
#include "texts/history/history.h"
#include "texts/history/row_table.h"
#include "world/dns.h"

namespace {

int value_for(fuzz_mutator& m) { return m.record_value(12); }

TEST(HistoryFuzz, RandomRecordsRaiseGameErrorOnly) {
    world_builder w;
    composer_court(w).prov(9);
    dns::ints.set("dyear0", 1);
    dns::helps.set("dyear0", "E");
    dns::helps.set("dname", "D");
    key_texts texts;

    const history::row_table& table = history::wording_table();
    const std::vector<int> types = table.types();
    ASSERT_FALSE(types.empty());

    // Every record through the rows of its type (only game_error may leave them) and the composer. Records that
    // compose are kept: edits of them reach the later pieces of a wording, which random records rarely do.
    std::vector<std::vector<int>> composed;
    auto run = [&](const std::vector<int>& record) {
        bool whole = false;
        if (record.size() > 3)
            for (const history::wording_row* row : table.rows_of(record[3])) {
                const std::string input = testing::PrintToString(record);
                expect_game_error_only(input, [&](const std::string&) {
                    whole = false;
                    if (!row->applies(record)) return;
                    row->compose(record);
                    whole = true;
                });
                if (whole) break;
            }
        history::re(record);
        if (whole && composed.size() < 2000) composed.push_back(record);
    };

    platform::log_capture quiet;
    fuzz_mutator m(31);
    for (int i = 0; i < 20000; ++i) {
        std::vector<int> record;
        if (!composed.empty() && m.chance(50)) {
            record = composed[m.below(composed.size())];
            switch (m.below(4)) {
                case 0: record.push_back(value_for(m)); break;
                case 1: record.pop_back(); break;
                default: record[m.below(record.size())] = value_for(m); break;
            }
        } else {
            const size_t length = m.below(16);
            for (size_t k = 0; k < length; ++k) record.push_back(value_for(m));
            if (record.size() > 3) record[3] = m.chance(90) ? types[m.below(types.size())] : value_for(m);
        }
        run(record);
    }
    // The random records reach whole wordings, so the edits above start from real ones.
    EXPECT_GT(composed.size(), 100u);
}

}  // namespace

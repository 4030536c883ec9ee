// Seeded fuzzing of the gossip composer: random records and tellers over a small world. A record either gives
// the words of the row its teller's feelings choose, of that row's length, or nothing; inside the rows only
// game_error may leave.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "fixtures/key_texts.h"
#include "fixtures/world_builder.h"
#include "long/composer_court.h"
#include "long/fuzz_mutator.h"
#include "platform/log.h"
#include "texts/gossip/gossip.h"
#include "texts/gossip/gossip_wordings.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

int value_for(fuzz_mutator& m) { return m.record_value(9); }

TEST(GossipFuzz, RandomRecordsGiveTheirRowsLengthOrNothing) {
    world_builder w;
    composer_court(w);
    key_texts texts;
    fuzz_mutator m(59);
    // Feelings on both sides of every threshold, stored out of range too.
    for (int id = 1; id <= 6; ++id)
        for (int toward = 1; toward <= 6; ++toward) {
            dns::person_at(id).loyalty.set(toward, static_cast<int>(m.below(300)) - 150);
            dns::person_at(id).love.set(toward, static_cast<int>(m.below(300)) - 100);
        }

    const history::row_table& table = gossip_wordings::wording_table();
    const std::vector<int> types = table.types();
    ASSERT_FALSE(types.empty());
    platform::log_capture quiet;
    int composed = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<int> record;
        const size_t length = m.below(8);
        for (size_t k = 0; k < length; ++k) record.push_back(value_for(m));
        if (record.size() > 1) record[1] = m.chance(90) ? types[m.below(types.size())] : value_for(m);
        const int teller = m.chance(90) ? static_cast<int>(m.below(7)) + 1 : value_for(m);

        // The row the composer should take, found through the rows themselves.
        size_t expected = 0;
        const std::string input = testing::PrintToString(record) + " told by " + std::to_string(teller);
        expect_game_error_only(input, [&](const std::string&) {
            dns::person_at(teller);
            const std::vector<int> told = gossip_wordings::history_form(teller, record);
            for (const history::wording_row* row : table.rows_of(told[3]))
                if (row->applies(told)) {
                    expected = row->compose(told).size();
                    return;
                }
        });
        const maybe_segments words = gossip::re(teller, record);
        if (words) {
            ++composed;
            EXPECT_EQ(words->size(), expected) << input;
        } else {
            EXPECT_EQ(expected, 0u) << input;
        }
    }
    EXPECT_GT(composed, 1000);
}

}  // namespace

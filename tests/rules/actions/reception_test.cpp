/*
 * Receives three senders, one of each kind, and checks the record and the change of feeling each
 * reception brings. Feelings are read first, the highest draws are installed for the receptions
 * alone, and the differences then equal the upper bounds.
 */
#include "rules/actions/reception.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/highest_random.h"
#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "world/person.h"

namespace {

// A report (kind 0) raises the sender's loyalty by 1 to 4, a gift his love by 1 to 9, an attendant's by 1 to 2;
// the highest draw shows each bound.
TEST(Reception, TheSenderIsReceivedOnTheRecordAndWarmsToTheRuler) {
    world_builder w;
    person& king = w.ruler();
    person& reporter = w.official(24, 3);
    person& giver = w.official(24, 3);
    person& attendant = w.add(4, 20);
    world_builder::hold_post(attendant, 9, 0);
    const int loyalty = reporter.getloyalty(king.id());
    const int love = giver.getlove(king.id()), attendant_love = attendant.getlove(king.id());

    // Installed only after the people are built, so their creation does not use this source, and
    // taken out again before the checks.
    platform::install_random(std::make_unique<highest_source>());
    dns::receive_sender(reporter.id(), 0);
    dns::receive_sender(giver.id(), 1);
    dns::receive_sender(attendant.id(), 2);
    platform::install_random(nullptr);

    const std::vector<int> received{60, reporter.rejobint(false), reporter.id(), king.id()};
    EXPECT_EQ(history_of_type(reporter, 60), std::vector<std::vector<int>>{received});
    // The reporter is received first, so the first of the ruler's three records is his.
    EXPECT_EQ(history_of_type(king, 60).front(), received);
    EXPECT_EQ(history_of_type(king, 60).size(), 3u);
    EXPECT_EQ(reporter.getloyalty(king.id()) - loyalty, 4);
    EXPECT_EQ(giver.getlove(king.id()) - love, 9);
    EXPECT_EQ(attendant.getlove(king.id()) - attendant_love, 2);
}

}  // namespace

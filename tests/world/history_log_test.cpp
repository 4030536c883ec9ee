/*
 * Checks the container that keeps history records of differing lengths in one log: appending,
 * reading back, dropping the last record and clearing, the game_error raised for a record or
 * element that is not there, and appending a record made from the log's own contents.
 */
#include "world/history_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HistoryLog, RecordsReadBackWithTheirOwnBounds) {
    history_log log;
    log.push_back(historyrecord{1, 2, 3, 40});
    log.push_back(historyrecord{});
    const int head[] = {7, 8, 9};
    log.push_back(head, historyrecord{50, 51});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.front(), (historyrecord{1, 2, 3, 40}));
    EXPECT_TRUE(log[1].empty());
    EXPECT_EQ(log.back(), (historyrecord{7, 8, 9, 50, 51}));

    std::vector<historyrecord> walked;
    for (historyview r : log) walked.push_back(to_record(r));
    EXPECT_EQ(walked, (std::vector<historyrecord>{{1, 2, 3, 40}, {}, {7, 8, 9, 50, 51}}));

    // The one-value record that follows the pop must get its own bounds, with nothing left of the
    // five values it replaces.
    log.pop_back();
    log.push_back(historyrecord{6});
    EXPECT_EQ(log, (history_log{{1, 2, 3, 40}, {}, {6}}));
    log.clear();
    EXPECT_TRUE(log.empty());
    log.push_back(historyrecord{5});
    EXPECT_EQ(log, (history_log{{5}}));
}

TEST(HistoryLog, AbsentRecordsAndElementsAreBadData) {
    history_log log;
    EXPECT_THROW(log.pop_back(), game_error);
    EXPECT_THROW(log.back(), game_error);
    EXPECT_THROW(log.front(), game_error);
    log.push_back(historyrecord{1, 2});
    EXPECT_THROW(log.at(1), game_error);
    EXPECT_EQ(log.at(0).at(1), 2);
    EXPECT_THROW(log.at(0).at(2), game_error);
}

TEST(HistoryLog, ARecordOfTheLogItselfIsCopiedWhileTheLogGrows) {
    history_log log;
    log.push_back(historyrecord{1, 2, 3, 4, 5, 6, 7, 8});
    // Both parts are read from the log that is growing. Each pass puts record 0 in front of the
    // last record: 16 values after the first pass, 88 after the tenth.
    for (int k = 0; k < 10; ++k) log.push_back(log[0], log.back());
    historyrecord eleven_times;
    for (int k = 0; k < 11; ++k)
        for (int v = 1; v <= 8; ++v) eleven_times.push_back(v);
    EXPECT_EQ(log.back(), eleven_times);
    EXPECT_EQ(log[1], (historyrecord{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace

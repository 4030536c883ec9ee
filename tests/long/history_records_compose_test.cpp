// Every line of every life can be read: after years of play, each history record any person holds composes into
// words. A record the composer cannot read is logged under "history" and shows nowhere (neither in the month's
// log nor in a biography), so one such line is a writer storing a layout or a value its wording does not read.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fixtures/autoplay.h"
#include "persistence/save.h"
#include "platform/log.h"
#include "texts/history/history.h"
#include "world/dns.h"

namespace {

struct unread {
    int count = 0;
    std::string example;  // the first such record and what the composer said of it
};

// What the composer said of the last record: its own lines only (a save's worker may log meanwhile).
std::vector<std::string> composer_lines(const platform::log_capture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        if (line.starts_with("history: ")) out.push_back(line);
    return out;
}

std::string elements(historyview record) {
    std::string out;
    for (int e : record) out += (out.empty() ? "" : " ") + std::to_string(e);
    return out;
}

// By type: the records of every person that compose to nothing or are reported as faults.
std::map<int, unread> unread_records(long long& read) {
    std::map<int, unread> out;
    platform::log_capture composer_log;
    for (const auto& [id, p] : dns::persons)
        for (historyview record : p->history) {
            composer_log.clear();
            const bool words = history::re(record).has_value();
            ++read;
            const std::vector<std::string> said = composer_lines(composer_log);
            if (words && said.empty()) continue;
            unread& u = out[record.size() > 3 ? record[3] : -1];
            if (u.count++ == 0) {
                u.example = "[" + elements(record) + "]";
                for (const std::string& line : said) u.example += " | " + line;
            }
        }
    return out;
}

TEST(HistoryRecords, EveryRecordOfThreeYearsOfPlayComposes) {
    for (const std::uint32_t seed : {20240611u, 7u}) {
        autoplay game(seed);
        game.new_game();
        for (int m = 0; m < 36; ++m) {
            if (game.reign_over()) game.next_reign();
            game.run_month();
        }
        root::wait_for_save();
        long long read = 0;
        const std::map<int, unread> unread = unread_records(read);
        EXPECT_GT(read, 10000) << "seed " << seed;
        for (const auto& [type, u] : unread)
            ADD_FAILURE() << "seed " << seed << ": " << u.count << " records of type " << type
                          << " compose nothing, e.g. " << u.example;
    }
}

}  // namespace

/*
 * Composes a history record into text segments. Two placeholder types get a fixed text; other
 * types take the first of their rows that applies. The outer function logs a failure and returns
 * nothing, so a bad record does not throw at its caller.
 */
#include "texts/history/history.h"

#include <exception>
#include <string>

#include "platform/error.h"
#include "platform/log.h"
#include "texts/history/row_services.h"
#include "texts/history/row_table.h"

namespace history {

namespace {

constexpr int first_placeholder = 9998;  // the person has no records at all
constexpr int empty_placeholder = 9999;  // the chosen year or month has none to show

std::optional<textsegments> compose(historyview record) {
    if (record.size() < 4) throw game_error("history record of " + std::to_string(record.size()) + " elements");
    int type = record[3];
    // Placeholders are answered before the table is asked, as their types lie above 914, the
    // highest a row may declare.
    if (type == first_placeholder) return textsegments{services::text("noevent1")};
    if (type == empty_placeholder) return textsegments{services::text("noevent")};
    for (const wording_row* row : wording_table().rows_of(type))
        if (row->applies(record)) return row->compose(record);
    return std::nullopt;  // no wording: not a failure
}

void report(historyview record, const char* what) {
    platform::log("history", "!!!!");
    platform::log("history", what);
    for (int element : record) platform::log("history", std::to_string(element));
}

}  // namespace

std::optional<textsegments> re(historyview record) {
    try {
        return compose(record);
    } catch (const std::exception& e) {
        // The log gets the whole record, since the message alone may not tell which one failed.
        report(record, e.what());
        return std::nullopt;
    }
}

}  // namespace history

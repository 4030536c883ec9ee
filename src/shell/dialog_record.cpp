/*
 * Keeps a bounded, oldest-first list of dialog openings and replays an answer of the newest one as
 * a named call.
 */
#include "shell/dialog_record.h"

#include <utility>

#include "platform/error.h"

namespace dialog_record {
namespace {
std::vector<opening> openings;
constexpr size_t keep_at_most = 1024;
}  // namespace

void opened(std::string name, textsegments text, std::vector<std::string> answers, std::vector<root::callarg> args,
            int cid) {
    // At 1024 entries the oldest 512 go, so the newest 512 stay before the new one is added.
    if (openings.size() >= keep_at_most) openings.erase(openings.begin(), openings.begin() + keep_at_most / 2);
    openings.push_back({std::move(name), std::move(text), std::move(answers), std::move(args), cid});
}

const std::vector<opening>& all() { return openings; }

const opening* last() { return openings.empty() ? nullptr : &openings.back(); }

void clear() { openings.clear(); }

void answer(int k) {
    if (openings.empty()) throw game_error("no dialog to answer");
    // A copy, because the call sent below may open another dialog and so move or erase the stored
    // entry.
    const opening o = openings.back();
    const std::string& func = checked_at(o.answers, k, "dialog answer");
    // A question's empty no only closes.
    if (func.empty()) return;
    root::namedcall(func, checked_at(o.args, k, "dialog answer argument"));
}

}  // namespace dialog_record

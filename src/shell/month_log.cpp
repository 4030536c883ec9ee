/*
 * Filters the month's history records down to those of followed persons and pages through them in
 * the log panel. showalllog0 gathers the ids, replaces dns::allhistory with the filtered copies
 * and hands over to showallhistory, which binds the buttons and draws page 0. The buttons and the
 * skip-mode routine both move alllogpagenum and redraw through showalllogpage. dns::ongame is
 * false while the log is open; close_log sets it back, empties the list and lets the month flow go
 * on.
 */
#include "shell/month_log.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/text_buttons.h"
#include "texts/history/history.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace root {
namespace {

using platform::ui::view;

constexpr int page_size = 10;

constexpr auto excluded_types = std::to_array<int>({
    0,   1,   2,   3,   4,   5,   6,   7,   8,   16,  17,  48,  49,  71,  199, 236, 238, 240, 254, 255, 258, 259,
    286, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 312, 313, 314, 315, 316, 317, 318,
    319, 320, 321, 322, 323, 324, 325, 326, 327, 329, 330, 331, 344, 526, 527, 528, 813, 814, 815, 816, 827, 874});
// Guards against an entry lost by accident; adding or removing a type means changing this number
// too.
static_assert(excluded_types.size() == 66);

// Mixes in the length and then each int in order. Equal records give equal hashes, as the set in
// keep_month_records requires; different records that happen to collide are told apart by its
// comparison.
struct record_hash {
    size_t operator()(historyview r) const {
        size_t h = r.size();
        for (int v : r) h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
        return h;
    }
};

view& panel() { return selfview("alllog"); }

int last_page() {
    const int n = static_cast<int>(dns::allhistory.size());
    // Rounds up, then counts from 0: 10 records give page 0, 11 give 1, and 25 give (25 + 9) / 10
    // - 1 = 2.
    return n == 0 ? 0 : (n + page_size - 1) / page_size - 1;
}

// The followed persons of the month, without the ruler, each once.
std::vector<int> followed_ids() {
    // Starred persons are followed whatever the filter says; the families are added only when it
    // is not "1".
    std::vector<int> ids(dns::onstars.begin(), dns::onstars.end());
    if (dns::sf["filterlog"] != "1") {
        for (int id : dns::liveperson) {
            const person& p = dns::person_at(id);
            if (p.jobl() >= 1 && p.jobl() <= 3)
                for (int k : dns::getfami2(id, true, true)) ids.push_back(k);
        }
        for (int id : dns::liveperson) {
            const int pj = dns::person_at(id).pjob();
            if (std::find(dns::hougongzongshipjob.begin(), dns::hougongzongshipjob.end(), pj) !=
                dns::hougongzongshipjob.end())
                for (int k : dns::getfami2(id, true, true)) ids.push_back(k);
        }
    }
    // Removes every copy of the ruler's id, which can come in by a star and through several
    // families. Other repeats do no harm, as keep_month_records turns the list into a set.
    std::erase(ids, dns::kingid());
    return ids;
}

void close_log() {
    dns::ongame = true;
    panel().hide();
    clearobj(panel().at("rect/content"));
    // Emptied before addday1 carries the game on; clearing afterwards would also wipe any records
    // made by then.
    dns::allhistory.clear();
    cleargc();
    addday1();
}

platform::routine onskipalllog() {
    if (!onskip) co_return;
    co_await platform::wait_seconds{1.0};
    for (;;) {
        // Page 0 has had its second by now. With 25 records the last page is 2, so the routine
        // shows pages 1 and 2, and the step to 3 closes the log.
        ++alllogpagenum;
        if (alllogpagenum > last_page()) {
            // Read again because the player can end skip mode during the wait; the log then stays
            // open.
            if (onskip) close_log();
            co_return;
        }
        showalllogpage();
        if (!onskip) co_return;
        co_await platform::wait_seconds{1.0};
    }
}


}  // namespace

bool month_log_excludes(int type) {
    return std::find(excluded_types.begin(), excluded_types.end(), type) != excluded_types.end();
}

history_log keep_month_records(const std::vector<int>& ids) {
    const std::unordered_set<int> followed(ids.begin(), ids.end());
    history_log kept;
    // Positions in kept, hashed and compared by their records' ints.
    const auto hash = [&kept](size_t i) { return record_hash{}(kept[i]); };
    const auto same = [&kept](size_t a, size_t b) { return std::ranges::equal(kept[a], kept[b]); };
    std::unordered_set<size_t, decltype(hash), decltype(same)> seen(64, hash, same);
    // Takes the place of the owner in each kept record, so one event logged for two followed
    // persons is shown once: {5, 1, 2, 90} and {8, 1, 2, 90} both become {0, 1, 2, 90}.
    constexpr int no_owner[] = {0};
    for (historyview r : dns::allhistory) {
        if (!followed.contains(checked_at(r, 0, "history owner")) || month_log_excludes(checked_at(r, 3, "history type")))
            continue;
        kept.push_back(no_owner, r.subspan(1));
        // The set holds positions in kept, so a record has to be stored before it can be compared,
        // and is taken off again if an equal one is already there. Only the last record is ever
        // removed, so the positions in the set stay valid.
        if (!seen.insert(kept.size() - 1).second) kept.pop_back();
    }
    return kept;
}

void showalllog0() {
    screen_calls::record("showalllog0");
    cleargc();
    try {
        // Filled as a separate log, because the filter reads dns::allhistory and that list can be
        // emptied only once it is done.
        const history_log kept = keep_month_records(followed_ids());
        dns::allhistory.clear();  // keeps its room for the next month
        for (historyview r : kept) dns::allhistory.push_back(r);
    } catch (const game_error& e) {
        platform::log("showalllog0", e.what());
        // An empty list makes showallhistory put in its placeholder, so the log still opens and
        // the month can go on from its close button.
        dns::allhistory.clear();
    }
    showallhistory();
}

void showallhistory() {
    dns::ongame = false;
    cleargc();
    view& log = panel();
    log.show();
    raise_panel(log);
    log.at("line/title").set_text(dns::af.at("alllog"));
    log.at("enterbt/Text").set_text(dns::af.at(onskip ? "skipbt1" : "closebt"));
    log.at("prebt/Text").set_text(dns::af.at("prepage"));
    log.at("nextbt/Text").set_text(dns::af.at("nextpage"));
    panel_kit::on_click(log.at("enterbt"), [] {
        // In skip mode this button ends the skipping and leaves the log open for reading; outside
        // it, it closes the log.
        if (onskip) {
            end_skip_mode();
            return;
        }
        close_log();
    });
    panel_kit::on_click(log.at("prebt"), [] {
        // May go below 0 here; showalllogpage brings the number back into range before using it.
        --alllogpagenum;
        showalllogpage();
    });
    panel_kit::on_click(log.at("nextbt"), [] {
        ++alllogpagenum;
        showalllogpage();
    });
    // From here on the list has at least one record, so page 0 has an entry to show.
    if (dns::allhistory.empty()) dns::allhistory.push_back(historyrecord{0, 0, 0, 9999});
    alllogpagenum = 0;
    showalllogpage();
    if (onskip)
        if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->start(onskipalllog());
}

void showalllogpage() {
    try {
        cleargc();
        view& log = panel();
        if (auto* scroll = log.at("rect").scroll_view()) scroll->set_vertical_position(1.0f);
        const int last = last_page();
        // Clamps the page at both ends and hides the button that would lead past the end; a log of
        // a single page hides both.
        if (alllogpagenum < 1) {
            alllogpagenum = 0;
            log.at("prebt").hide();
        } else {
            log.at("prebt").show();
        }
        if (alllogpagenum < last) {
            log.at("nextbt").show();
        } else {
            alllogpagenum = last;
            log.at("nextbt").hide();
        }
        clearobj(log.at("rect/content"));
        const size_t n = dns::allhistory.size();
        const size_t first = static_cast<size_t>(alllogpagenum) * page_size;
        // Page 2 starts at record 20, and with 25 records it stops after five instead of ten.
        for (size_t i = first; i < std::min(n, first + page_size); ++i)
            addallhistory(dns::allhistory[i]);
    } catch (const std::exception& e) {
        platform::log("showalllogpage", e.what());
        posterr(std::string("showalllogpage") + e.what());
    }
}

void addallhistory(historyview record) { addhistoryentry(panel().at("rect/content"), record); }

void end_skip_mode() {
    onskip = false;
    panel_kit::keep_self_closing_panels();
    if (view* log = self ? self->find("alllog") : nullptr; log && log->shown())
        log->at("enterbt/Text").set_text(dns::af.at("closebt"));
}

// True only for the press that ends the mode; the next one finds onskip false and reaches its
// target as usual.
bool press_ends_skip() {
    if (!onskip) return false;
    end_skip_mode();
    return true;
}

void register_month_log_calls() {
    register_call("showalllog0", [](const callarg&) { showalllog0(); });
}

}  // namespace root

#include "turn/turn_driver.h"

#include <exception>
#include <optional>
#include <string>

#include "online/error_log.h"
#include "persistence/archive.h"
#include "platform/log.h"
#include "platform/random.h"
#include "rules/actions/debate.h"
#include "rules/actions/enactment.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/accusations.h"
#include "rules/justice/court_requests.h"
#include "rules/justice/pending_petitions.h"
#include "rules/world/palace.h"
#include "rules/world/realm.h"
#include "screens/court/appointments.h"
#include "screens/court/debate.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/notices.h"
#include "shell/resources.h"
#include "shell/tutorial.h"
#include "turn/month.h"
#include "turn/month_flow.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/proposal.h"

namespace root {
namespace {

// The proposal under debate leaves the table.
void close_proposal(int nowpro) {
    dns::pros.erase(nowpro);
    dns::ints.set("nowpro", -1);
}

// Spends the ruler's remaining points persuading the debate's opponents, then enacts the proposal if it passes
// and the treasury can pay for it.
void settle_proposal() {
    const int nowpro = dns::ints["nowpro"];
    if (nowpro == -1) return;
    pro& p = *dns::pros.at(nowpro);
    // One whose persons are gone can no longer be carried out: it goes without a word, a cost or a persuasion.
    if (!dns::canacceptpro(p)) {
        close_proposal(nowpro);
        return;
    }
    while (!dns::check_persuasion() && !dns::checkpro()) {
        const int id = dns::ints["checkprotid"];
        if (id == -1) break;
        dns::persuade_official(p, id);
        refreshopp(id, false);
    }
    if (!dns::checkpro()) return;
    if (money() < dns::getpromoney(*p.content)) {
        showtip(dns::af.at("nomoneyforpro"), "");
        return;
    }
    std::optional<std::string> text;
    try {
        text = dns::acceptpro();
    } catch (...) {
        // Its price may be paid already: it is not charged again next month.
        close_proposal(nowpro);
        throw;
    }
    if (text && !text->empty()) showtip(*text, "");
    close_proposal(nowpro);
}

// The pending list becomes what was staged during the month, and staging starts afresh.
void swap_in_staged(int type) {
    dns::apply[type] = std::move(dns::tempapply[type]);
    dns::tempapply[type].clear();
}

// Banquet requests the ruler did not answer are held without the player, each on its own: a failing one is
// reported and the others are still held.
void hold_banquet_requests() {
    const std::vector<applyrecord> requests = dns::apply[2];
    for (const auto& r : requests) {
        if (r.empty()) continue;
        try {
            dns::cparty(r, 0, false);
        } catch (const std::exception& e) {
            posterr(std::string("applys_") + e.what());
        }
    }
    swap_in_staged(2);
}

// Accusations and court requests left unanswered are refused; a failure ends the refusals and is reported. The
// staged petitions become the new month's pending ones all the same, and unread reports and gifts are dropped.
void refuse_unanswered() {
    try {
        constexpr std::pair<int, void (*)(const applyrecord&)> refusals[] = {
            {0, dns::refuseapply0}, {1, dns::refuseapply1}, {3, dns::refuseapply3}};
        for (const auto& [type, refuse] : refusals) {
            const std::vector<applyrecord> pending = dns::apply[type];
            for (const auto& a : pending)
                if (!a.empty()) refuse(a);
        }
    } catch (const std::exception& e) {
        posterr(std::string("applys_") + e.what());
    }
    for (int type : {0, 1, 3}) swap_in_staged(type);
    dns::apply[4].clear();
}

// The ruler's death roll; true when the ruler died (the succession then runs this driver again).
bool ruler_dies() {
    person& r = dns::person_at(dns::kingid());
    r.oc(true);
    const float rate = r.deathrate();
    const bool can_die = !dns::lprincess().empty() || r.age() >= 80;
    const bool first_year = dns::ints["year"] == 1;
    // Each draw is taken whenever the tests before it hold, whether or not the ruler can die.
    int reason = -1;
    if (r.tags.contains(17) && r.age() >= 47 && platform::rand01() < 0.05f && !first_year && can_die)
        reason = 1;
    else if (r.age() >= 66 && platform::rand01() < rate && !first_year && can_die)
        reason = 3;
    else if (r.age() >= 47 && r.tags.contains(0) && platform::rand01() < 0.1f && can_die)
        reason = 6;
    if (reason == -1) return false;
    r.dead(reason, true);
    return true;
}

}  // namespace

void shownext() {
    // The stores hold an archived reign while the archive is open; no month of the live game runs on them.
    if (archive_open()) {
        platform::log("shownext", "archive open");
        return;
    }
    month_flow_running = true;
    lotexts.clear();
    tutor_month_start();
    try {
        settle_proposal();
    } catch (...) {
        // What was done before the failure stays done; the turn goes on.
    }
    if (dns::kingdom0id() == -1) dns::changeforiking(80, nullptr);
    if (dns::kingdom1id() == -1) dns::changeforiking(90, nullptr);
    dismain();
    dns::clearapplys();

    hold_banquet_requests();
    refuse_unanswered();
    try {
        if (ruler_dies()) {
            for (auto& list : dns::apply) list.clear();
            return;
        }
    } catch (const std::exception& e) {
        posterr(std::string("applys_") + e.what());
    }

    shownext1();

    setmonth(month() + 1);
    if (month() >= 13) {
        setmonth(1);
        setyear(year() + 1);
        showyearmoney();
    } else {
        shownext2();
    }
}

}  // namespace root

/*
 * Asks before a pill is used and passes the confirmed use on to the online side. usedan checks the
 * network and the stock and keeps the use in asked; the dialog's yes comes back by the name
 * usedan0, which takes the use out and sends it. The cure starts from the panel or from the
 * audience, and each gives the name of its own follow-up, infoact12_1 or act9_1, to show the
 * result.
 */
#include "screens/character/pills.h"

#include <optional>
#include <string>
#include <utility>

#include "online/pills.h"
#include "online/requests.h"
#include "platform/error.h"
#include "rules/actions/pills.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_lines.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

// The use the open question asks about. The dialog shows one question at a time (a new one replaces the
// answers of the last), so the yes always belongs to the latest.
std::optional<online::pill_use> asked;

void usedan0() {
    if (!asked) return;
    // The use is taken out and the slot emptied before sending, so a second yes finds nothing and
    // cannot send it again.
    online::pill_use use = std::move(*asked);
    asked.reset();
    online::use_pill(std::move(use));
}

}  // namespace

void usedan(int id, const std::string& func, int type) {
    if (!checknet()) return showtip(dns::af.at("helpnonet"), "");
    // Checked before type serves as an index into drugs.
    if (type < 0 || type >= static_cast<int>(drugs.size())) throw game_error("usedan: no pill of type " +
                                                                             std::to_string(type));
    const int held = drugs[static_cast<std::size_t>(type)];
    if (held > 0) {
        asked = online::pill_use{id, type, func};
        const bool cure = type == 0;
        const std::string question = dns::af.at(cure ? "askusedrug00" : "askusedrug10") + dns::rename(id) +
                                     dns::af.at(cure ? "askusedrug01" : "askusedrug11") + std::to_string(held) +
                                     dns::af.at("mei");
        showask(question, "usedan0", {}, "", {});
        return;
    }
    // With no pill held, a use left from an earlier question is dropped too, so a late usedan0
    // does nothing; the yes now leads to the shop.
    asked.reset();
    showask(dns::af.at("asknodrug" + std::to_string(type)), "showshop", {}, "", {});
}

void infoact12() { usedan(infoid, "infoact12_1", 0); }

void infoact12_1() {
    // Read when the follow-up runs, not when the question was asked, so it is the person shown now
    // whose panel is rebuilt; at -1 nothing is shown.
    const int id = infoid;
    if (id == -1) return;
    showinfo(id);
    showtip(id == dns::kingid() ? dns::af.at("infoact12t1") : dns::rename(id) + dns::af.at("infoact12t"), "");
}

void act9() { usedan(tofaceid, "act9_1", 0); }

void act9_1() {
    const int ruler = dns::kingid();
    // The thanks need both a visitor and a ruler to address, so either one missing ends it before
    // the record is looked up.
    if (tofaceid == -1 || ruler == -1) return;
    showtofacetalk(audience_lines::line(dns::thank_for_cure(dns::person_at(tofaceid), ruler)));
    refreshtofacebt();
}

void register_pill_calls() {
    register_call("usedan0", [](const callarg&) { usedan0(); });
    register_call("infoact12_1", [](const callarg&) { infoact12_1(); });
    register_call("act9_1", [](const callarg&) { act9_1(); });
}

}  // namespace root

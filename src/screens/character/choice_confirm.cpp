// Confirming a chooser's pending mentor, companions or partner: the question with the loyalty changes it would
// cause (rules/actions/chosen_ties.h), and on yes the changed records.
#include <string>

#include "rules/actions/chosen_ties.h"
#include "screens/character/candidate_card.h"
#include "screens/character/choosers.h"
#include "screens/character/info_panel.h"
#include "screens/court/office_change.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

std::string text(const std::string& key) { return dns::af.at(key); }

// Built afresh for the preview and again for the change, so what gets applied is whatever is
// pending when the yes arrives.
dns::chosen_ties pending_choice() { return {tempinfopma, tempinfopfr0, tempinfopfr1, tempinfoppar}; }

}  // namespace

void cchangema(int num) {
    if (!dns::find_person(infoid)) return;
    person& p = dns::person_at(infoid);
    // The kind selects the ending of the question: 3 reads "askchangema3".
    std::string question = text("askchangema") + dns::rename(p.id()) + text("askchangema" + std::to_string(num));
    switch (dns::preview_tie_change(p, num, pending_choice())) {
        case dns::tie_preview::unchanged: dischoosepforma(); return;
        // A refusal leaves the chooser open, so another partner can be picked; an unchanged choice
        // closes it.
        case dns::tie_preview::refused: showtip(dns::rename(tempinfoppar) + text("refusepar"), ""); return;
        case dns::tie_preview::previewed: break;
    }
    if (!dns::flags["rm"]) question += text("askchangejob1") + preview_lines();
    // Only the kind travels with the question. The chosen ids stay in the pending variables until
    // cchangema0 reads them.
    showaskwithrect(question, "cchangema0", num, "", {});
}

void cchangema0(int num) {
    if (!dns::find_person(infoid)) return;
    person& p = dns::person_at(infoid);
    // Must run before dischoosepforma, which resets the pending mentor and companions this call
    // reads.
    const dns::tie_change change = dns::apply_tie_change(p, num, pending_choice());
    // A refusal is shown as a tip, and the chooser still closes and the panel is still redrawn.
    if (change.prince_refuses)
        showtip(text("refuprincepar0") + change.family_name + text("refuprincepar1") + change.name +
                    text("refuprincepar2"),
                "");
    const int id = p.id();
    dischoosepforma();
    showinfo(id);
}

void register_chooser_calls() {
    register_call("cchangema0", [](const callarg& arg) {
        // An argument that is not an int is ignored.
        if (const int* num = std::get_if<int>(&arg)) cchangema0(*num);
    });
}

}  // namespace root

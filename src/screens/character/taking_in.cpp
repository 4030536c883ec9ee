/*
 * Makes the offer to take a person in and shows how it was received. The number passed along as
 * type goes unchanged to takewife, whose outcome picks the tip on the panel or the spoken line in
 * the audience. Both ways run inside guarded, so an exception is reported under a tag and does not
 * reach the caller. The panel works on infoid and the audience on tofaceid, and -1 in either ends
 * the step without an offer.
 */
#include "screens/character/taking_in.h"

#include <exception>
#include <string>

#include "online/error_log.h"
#include "platform/ui/view.h"
#include "rules/actions/taking_in.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_lines.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "screens/character/panel_rows.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using namespace audience_lines;

using namespace actions;

// The jealous bystanders' cards say their lines.
void show_jealousy(int pid, int ruler) {
    // The candidates come from toface, the people present; one without a card or a talk bubble is
    // passed over silently.
    for (const jealous_bystander& j : jealousy(pid, ruler, toface)) {
        platform::ui::view* card = card_of(j.id);
        platform::ui::view* bubble = card ? card->find("talk") : nullptr;
        if (!bubble) continue;
        if (bubble->image()) bubble->image()->set_color(panel_rows::ui_colour(dns::normalc));
        showtalk(ptalk(j.line), *bubble);
    }
}

// The person's answer to the offer.
int answer_line(const person& p, int outcome) {
    // A speech defect leaves two possible answers, taken in or not, whatever the exact outcome.
    if (p.tags.contains(16)) return takes_in(outcome) ? 2309 : 2310;
    // The character gives an offset from 0 to 3 into a block of four lines: offset 2 with
    // takewife_married gives 2199 + 2 = 2201. Outcomes 2307 and 2308 have one line for all
    // characters.
    const int c = of(p, by_character<int>{0, 1, 2, 3});
    switch (outcome) {
    case takewife_relative: return 2183 + c;
    case takewife_mighty: return 2271 + c;
    case takewife_with_child: return 2191 + c;
    case takewife_bound: return 2195 + c;
    case takewife_married: return 2199 + c;
    case takewife_too_great: return 2203 + c;
    case takewife_loves: return 2207 + c;
    case takewife_loves_other: return 2211 + c;
    case takewife_consents:
    case takewife_orphan: return 2215 + c;
    case takewife_cold: return 2307;
    case takewife_attendant: return 2308;
    case takewife_disloyal: return 2311 + c;
    default: return 2187 + c;
    }
}

void guarded(const char* tag, void (*step)(int), int type) {
    try {
        step(type);
    } catch (const std::exception& e) {
        posterr(std::string(tag) + e.what());
    }
}

void answer_on_panel(int type) {
    const int id = infoid;
    if (id == -1) return;
    const int outcome = takewife(type, id);
    // Without enough strength the panel says so and stops, before an outcome tip is looked up.
    if (outcome == takewife_nohp) return showtip(dns::af.at("nohp"), "");
    const std::string tip = dns::rename(id) + dns::af.at("infoact5t" + std::to_string(outcome));
    std::string then;
    // tutor_fire is asked after the outcome test, so another answer does not use up step 17. The
    // tip then carries the call that continues the tutorial.
    if (outcome == takewife_consents && tutor_fire(17)) {
        tutor_hide(16);
        then = "tutor17";
    }
    showtip(tip, then);
    // Reopened so that the panel shows the person's new standing; after a refusal it is left
    // alone.
    if (takes_in(outcome)) showinfo(id);
}

void answer_in_audience(int type) {
    const int id = tofaceid;
    if (id == -1) return;
    const int outcome = takewife(type, id);
    person& p = dns::person_at(id);
    showtofacetalk(line(answer_line(p, outcome)));
    // Follows the person's own answer, and the buttons are rebuilt last, when takewife has already
    // changed what can be done.
    show_jealousy(id, dns::kingid());
    refreshtofacebt();
}

void audience_offer(int type) {
    // Strength is checked before the offer, so a refusal shows as a tip and the person says
    // nothing.
    if (const char* refusal = takewife_refusal(hp())) return showtip(dns::af.at(refusal), "");
    guarded("takewifeact_", answer_in_audience, type);
}

}  // namespace

void takewifeinfoact(int type) { guarded("takewifeinfoact_", answer_on_panel, type); }

void takewifeact(int type) { guarded("takewifeact_", answer_in_audience, type); }

void infoact5() { takewifeinfoact(6); }
void infoact6() { takewifeinfoact(19); }
void act7() { audience_offer(6); }
void act8() { audience_offer(19); }

}  // namespace root

/*
 * Starts promotions and demotions and gives the answer once they have been applied. A starting
 * action first asks standing_refusal, then drops the pending posts, stores the name of its
 * follow-up in ontofaceact and passes the person to upjob or downjob. The follow-ups are reached
 * by that name through register_standing_actions, so the stored and the registered strings must
 * agree. Panel actions work on infoid and answer with a tip, audience actions on tofaceid with a
 * spoken line.
 */
#include "screens/character/standing_actions.h"

#include "rules/actions/standing.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_lines.h"
#include "screens/character/demotion.h"
#include "screens/character/info_panel.h"
#include "screens/character/office_assignment.h"
#include "screens/character/panel_actions.h"
#include "screens/court/office_change.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "platform/ui/view.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace root {
namespace {

// The over-mighty are not moved by the ruler's hand.
bool refused(int pid) {
    // A null refusal means the person may be moved; otherwise it is the key of the text shown as
    // the tip.
    const char* refusal = actions::standing_refusal(pid);
    if (!refusal) return false;
    showtip(dns::af.at(refusal), "");
    return true;
}

using namespace audience_lines;

// In the audience the refusal is the person's own line: tag 16 (a speech defect) says only that line.
bool refused_face_to_face(const person& p, int tag16_line, const by_character<int>& lines) {
    if (!actions::standing_refusal(p.id())) return false;
    showtofacetalk(p.tags.contains(16) ? line(tag16_line) : said(p, lines));
    return true;
}

// The answer after an applied change, by the rank held now.
// The lines of those without rank speak as a woman of the palace ("臣妾"): a man says the ranked lines.
void answered_face_to_face(const by_character<int>& ranked, const by_character<int>& unranked) {
    // With -1 nobody stands in the audience any more, so there is no one to speak.
    if (tofaceid == -1) return;
    const person& p = dns::person_at(tofaceid);
    // Rank is read after the change: a woman demoted to jobl 0 answers act6_1 from 2179 to 2182,
    // while sex 3 stays with 2175 to 2178.
    const bool in_her_voice = p.jobl() < 1 && p.sex() != 3;
    showtofacetalk(p.tags.contains(16) ? line(3) : said(p, in_her_voice ? unranked : ranked));
}

void answered(const char* key) {
    showtip(dns::rename(infoid) + dns::af.at(key), "");
    refreshinfopreandeff();
}

}  // namespace

void infoact3() {
    if (refused(infoid)) return;
    actions::clear_pending_posts();
    // Both this and ontofaceact come before upjob, so the change starts without older pending
    // posts and with its follow-up already named.
    ontofaceact = "infoact3_1";
    upjob(infoid, true);
}

void infoact4() {
    if (refused(infoid)) return;
    actions::clear_pending_posts();
    ontofaceact = "infoact4_1";
    downjob(infoid, true, 1);
}

void infoact3_1() { answered("infoact3t"); }
void infoact4_1() { answered("infoact4t"); }

void act5() {
    if (refused_face_to_face(dns::person_at(tofaceid), 3, {2263, 2264, 2265, 2266})) return;
    actions::clear_pending_posts();
    ontofaceact = "act5_1";
    upjob(tofaceid, true);
}

void act6() {
    if (refused_face_to_face(dns::person_at(tofaceid), 2315, {2267, 2268, 2269, 2270})) return;
    actions::clear_pending_posts();
    ontofaceact = "act6_1";
    downjob(tofaceid, true, 1);
}

void act5_1() { answered_face_to_face({2136, 2137, 2138, 2139}, {2140, 2141, 2142, 2143}); }
void act6_1() { answered_face_to_face({2175, 2176, 2177, 2178}, {2179, 2180, 2181, 2182}); }

void infoact7() {
    if (refused(infoid)) return;
    // Drops this person's pending post alone, where the promotions and demotions clear them for
    // everybody.
    actions::clear_pending_post(infoid);
    refreshinfoalljob();
    if (this1)
        if (auto* chart = this1->find("infoalljob")) {
            chart->show();
            raise_panel(*chart);
        }
}

void infoact10() {
    // The panel is reopened to show the new rank when the raise succeeds; otherwise it stays as it
    // is.
    if (actions::raise_clan_rank(infoid)) showinfo(infoid);
}

void register_standing_actions() {
    register_call("infoact3_1", [](const callarg&) { infoact3_1(); });
    register_call("infoact4_1", [](const callarg&) { infoact4_1(); });
    register_call("act5_1", [](const callarg&) { act5_1(); });
    register_call("act6_1", [](const callarg&) { act6_1(); });
    register_office_assignment_calls();
}

}  // namespace root

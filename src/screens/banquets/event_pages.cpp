/*
 * Pages an event's story over the attended banquet, then runs the ending for its number. Each
 * press on the dialog advances the shared partyeventstringnum and calls showpartyevent again,
 * until the index passes the last page and the ending takes over. The question of ending 17 is
 * answered by name, so register_attended_calls must have bound the answers before it is asked;
 * both answers read partydateid when they run.
 */
#include "screens/banquets/event_pages.h"

#include <string>

#include "platform/ui/view.h"
#include "rules/banquets/step_events.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/banquets/leaving.h"
#include "screens/banquets/palace_visits.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

void show_guests() {
    if (view* guests = self ? self->find("move/rrect") : nullptr) guests->show();
}

// Tag 16 has one fixed pair of lines; otherwise the character is added to a base, with values
// outside 0 to 2 counted as 3. Character 1 accepted gives 502, character 7 refused gives 508.
int date_talk(const person& p, bool accepted) {
    if (p.tags.contains(16)) return accepted ? 446 : 459;
    const int c = p.cha() >= 0 && p.cha() <= 2 ? p.cha() : 3;
    return (accepted ? 501 : 505) + c;
}

void say_after_date(int pid, int talk) {
    show_guests();
    // Without a scene or a card for this guest nothing is said, but the answer's effects stand.
    if (view* bubble = self ? self->find("move/rrect/content/face" + std::to_string(pid) + "/talk") : nullptr)
        showtalk(dns::af.at("ptalk" + std::to_string(talk)), *bubble);
}

void ending(int eventnum) {
    switch (eventnum) {
        case 0:
            showtip(dns::af.at("partyevent0"), "");
            show_guests();
            leaveparty();
            return;
        case 15: agreepartydate(); return;
        case 16: refusepartydate(); return;
        case 17:
            showaskwithbt({dns::af.at("askpartydate0"), "name" + std::to_string(partydateid), dns::af.at("askpartydate1")},
                          "agreepartydate", {}, "refusepartydate", {});
            return;
        default:
            show_guests();
            replaybgm();
    }
}

}  // namespace

void showpartyevent(const std::vector<textsegments>& pages, int eventnum) {
    stopbgm();
    view* page = self ? self->find("eventwithbt") : nullptr;
    // The handler keeps its own copy of the pages, since a press comes after this call has
    // returned.
    if (page)
        panel_kit::on_click(*page, [pages, eventnum] {
            ++partyeventstringnum;
            showpartyevent(pages, eventnum);
        });
    if (partyeventstringnum >= 0 && partyeventstringnum < static_cast<int>(pages.size())) {
        if (!page) return;
        page->show();
        if (view* guests = self->find("move/rrect")) guests->hide();
        view& label = page->at("Image/Text");
        showtextwithbt(label, pages[static_cast<std::size_t>(partyeventstringnum)]);
        // The height is read after the text is set: a label 100 high makes the image 176.
        page->at("Image").set_height(label.height() + 76);
        return;
    }
    if (page) page->hide();
    ending(eventnum);
}

void agreepartydate() {
    const int pid = partydateid;
    show_guests();
    // Chosen before accept_date runs, so the reply goes by the tags and character the guest had
    // before the date's outcome.
    const int talk = date_talk(dns::person_at(pid), true);
    sethp(banquet::accept_date(pid, dns::kingid(), hp()));
    say_after_date(pid, talk);
}

void refusepartydate() {
    const int pid = partydateid;
    show_guests();
    const int talk = date_talk(dns::person_at(pid), false);
    banquet::decline_date(pid, dns::kingid());
    say_after_date(pid, talk);
}

void register_attended_calls() {
    register_call("leaveparty", [](const callarg&) { leaveparty(); });
    register_call("agreepartydate", [](const callarg&) { agreepartydate(); });
    register_call("refusepartydate", [](const callarg&) { refusepartydate(); });
}

}  // namespace root

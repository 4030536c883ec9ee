/*
 * Takes an office change from its preview, through an optional question, to the redrawn screens.
 * With a question the work stops at the dialog, and the answer comes back by name through
 * cchangejob1 or discchangjob. Palace-rank changes share the loyalty lines, the redraw and the
 * continuation kept in ontofaceact. That continuation is sent last, so the action it names starts
 * with the views already up to date. The refreshers of single lines do nothing when their window
 * or person is absent.
 */
#include "screens/court/office_change.h"

#include <string>

#include "persistence/archive.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/world/office_change.h"
#include "rules/world/offices.h"
#include "rules/world/titles.h"
#include "screens/court/palace_rank_change.h"
#include "screens/character/audience.h"
#include "screens/character/info_panel.h"
#include "screens/court/yearly_accounts.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace root {
namespace {

using platform::ui::view;

void set_line(view& content, const char* name, const char* key, const std::string& rest) {
    if (view* line = content.find(name)) line->set_text(dns::af.at(key) + rest);
}

}  // namespace

// The previewed changes as dialog lines (title, name, loyalty figure), or the text for none.
std::string preview_lines() {
    std::string lines;
    for (int id : dns::liveperson) {
        if (!dns::checklive(id) || id == dns::kingid()) continue;
        const person& p = dns::person_at(id);
        // Expects a preview to have run, since this reads the previewed figure. Zero gives no
        // line; a negative number brings its own sign, so 3 is written "+3" and -2 is written
        // "-2".
        const int change = p.temployalty();
        if (change == 0) continue;
        lines += p.rejobints(false) + " " + dns::rename(id) + " " + dns::af.at("loyalty") +
                 (change > 0 ? "+" : "") + std::to_string(change) + "\n";
    }
    return lines.empty() ? dns::af.at("noeff") : lines;
}

void cchangejob(bool ask, int npcid) {
    if (!ask) {
        dns::change_offices(npcid);
        return;
    }
    // False means the change was stopped, so no question is put.
    if (!dns::preview_office_changes(npcid)) return;
    std::string text = dns::af.at("askchangejob");
    // With the "rm" flag set the dialog asks its question without the loyalty list.
    if (!dns::flags["rm"]) text += dns::af.at("askchangejob1") + preview_lines();
    showaskwithrect(text, "cchangejob1", -1, "discchangjob", {});
}

void cchangejob1(int npcid) {
    dns::apply_office_changes(npcid);
    offices_changed();
}

void offices_changed() {
    if (self)
        if (view* setjob = self->find("setjob")) setjob->hide();
    tutor_point(8, 8);  // its hand points at a button the grid covered
    // Cleared before the redraw and the continuation, so both find the change finished.
    dns::onchangejob = false;
    refresh_standing_views();
    resume_ontofaceact();
}

void refresh_standing_views() {
    refreshtofacejob();
    refreshinfojob();
    refreshtofacebt();
    refreshinfoactbt(true);
    refreshyearin();
    refreshyearout();
    refreshmain();
}

void resume_ontofaceact() {
    if (ontofaceact.empty()) return;
    // Sent once: a later change must not resume an action that is already over.
    const std::string next = std::move(ontofaceact);
    // A moved-from string has no guaranteed content, so it is emptied explicitly. Doing so before
    // the call also lets the called action set a new continuation without losing it.
    ontofaceact.clear();
    namedcall(next);
}

void discchangjob() { ontofaceact.clear(); }

void refreshinfojob() {
    if (infoid == -1 || !this1) return;
    view* content = this1->find("info/bg/content");
    const person* p = dns::find_person(infoid);
    if (!content || !p) return;
    const int job = p->job();
    const int rank = p->jobl();
    std::string line2;
    std::string line3;
    // Job 1 puts the same words on both lines; jobs 2 and 3 have a title but a blank rank line.
    if (job == 1) {
        line2 = line3 = dns::af.at("job1");
    } else if (job == 2 || job == 3) {
        line2 = dns::af.at("job" + std::to_string(job));
        line3 = dns::af.at("pblank1");
    } else {
        // A nonzero pjob takes the first line; the job's title is used only without one.
        line2 = p->pjob() != 0 ? dns::repjob(p->pjob(), p->sex()) : p->refjobs();
        // Without a rank the second line is the title alone, or blank when job is below 1. With
        // rank 3 and job 0 it is the rejoblints words and "n3". With a post, the post's level is
        // shown instead of the person's own rank: level 4 against rank 3 shows "n4", and the 4 is
        // written back to the person.
        if (rank < 1) {
            line3 = job < 1 ? dns::af.at("pblank1") : p->rejobints(false);
        } else if (job == 0) {
            line3 = p->rejoblints() + " " + dns::af.at("n" + std::to_string(rank)) + dns::af.at("pin");
        } else if (const int level = dns::getjobl(job); level != 0) {
            line3 = p->rejobints(false) + " " + dns::af.at("n" + std::to_string(level)) + dns::af.at("pin");
            // A finished reign of the archive is read, never mended.
            if (!archive_open()) dns::person_at(infoid).jobl(level);
        } else {
            line3 = dns::af.at("pblank1");
        }
    }
    set_line(*content, "text2", "infot2", line2);
    set_line(*content, "text3", "infot3", line3);
    refreshinfopreandeff();
}

void refreshtofacejob() {
    if (tofaceid == -1 || !this1) return;
    const person* p = dns::find_person(tofaceid);
    view* line = this1->find("infotoface/face/text1");
    if (p && line) line->set_text(p->rejobints(false));
}

void refreshfacejob(int pid) {
    const person* p = dns::find_person(pid);
    platform::ui::stage* stage = platform::ui::stage::current_or_null();
    if (!p || !stage) return;
    const std::string name = "face" + std::to_string(pid);
    view* card = nullptr;
    // The same person can have a card in several windows, so hidden ones are passed over and the
    // first shown one is kept while the walk goes on.
    stage->canvas().walk([&](view& v) {
        if (!card && v.name() == name && v.shown()) card = &v;
    });
    if (card)
        if (view* line = card->find("text1")) line->set_text(p->rejobints(false));
    // The audience names its card plain "face", so the search by id can't find it; it is refreshed
    // even when no other card is shown.
    if (tofaceid == pid) refreshtofacejob();
}

void register_office_change_calls() {
    register_call("cchangejob1", [](const callarg& arg) {
        // A call without an int counts as the ruler's own change, -1.
        const int* npcid = std::get_if<int>(&arg);
        cchangejob1(npcid ? *npcid : -1);
    });
    register_call("discchangjob", [](const callarg&) { discchangjob(); });
    // The dialogs pass these names as strings, so a name changed here must change in the matching
    // showaskwithrect call too.
    register_call("cchangepjob1", [](const callarg&) { cchangepjob1(); });
}

}  // namespace root

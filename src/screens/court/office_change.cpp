#include "screens/court/office_change.h"

#include <string>

#include "platform/error.h"
#include "platform/scale.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "rules/world/titles.h"
#include "screens/character/audience.h"
#include "screens/character/info_panel.h"
#include "screens/court/yearly_accounts.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/startup.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

// What a post is worth to its holder; 0 for a code outside the chart.
int post_value(int job) {
    const auto* row = dns::jobstate.find(dns::rejobstate(job));
    return row ? (*row)[2] : 0;
}

// What a bare rank is worth to its holder.
int rank_feel(int rank) { return checked_at(dns::joblfeel, rank, "rank"); }

// The figure a pending change t means to p, before influence and the actor.
int change_figure(const person& p, int t) {
    const int job = p.job();
    const int rank = p.jobl();
    int f = 0;
    if (t == 0 && rank != 0)
        f = rank_feel(rank) - post_value(job);
    else if (t == -2)
        f = job == 0 && rank != 0 ? -rank_feel(rank) : -post_value(job);
    else
        f = job == 0 && rank != 0 ? post_value(t) - rank_feel(rank) : post_value(t) - post_value(job);
    // A troubled province makes its local posts less welcome.
    if (t >= 300 && t <= 1199 && dns::flags["prov" + std::to_string(t / 100 - 2) + "t1"]) f -= 20;
    return f;
}

// The one whose loyalty the changes move: the ruler, or the acting person.
int loyalty_target(int npcid) { return npcid == -1 ? dns::kingid() : npcid; }

// The previewed changes as dialog lines (title, name, loyalty figure), or the text for none.
std::string preview_lines() {
    std::string lines;
    for (int id : dns::liveperson) {
        if (!dns::checklive(id) || id == dns::kingid()) continue;
        const person& p = dns::person_at(id);
        const int change = p.temployalty();
        if (change == 0) continue;
        lines += p.rejobints(false) + " " + dns::rename(id) + " " + dns::af.at("loyalty") +
                 (change > 0 ? "+" : "") + std::to_string(change) + "\n";
    }
    return lines.empty() ? dns::af.at("noeff") : lines;
}

void write_histories(person& p, int npcid, int old, int t) {
    const int id = p.id();
    person* ruler = dns::find_person(dns::kingid());
    const int actor_title = npcid >= 0 ? dns::person_at(npcid).rejobint(false) : 0;
    if (t == -2) {
        if (npcid == -2) {
            p.addhistory({591, old, id});
        } else if (npcid == -1) {
            if (ruler) ruler->addhistory({284, old, id});
            p.addhistory({466, id, old, 0});
        } else {
            p.addhistory({467, actor_title, npcid, id, old, 0});
        }
        return;
    }
    const int now = p.rejobint(false);
    if (npcid == -2) {
        p.addhistory({9, id, old, now});
    } else if (npcid == -1) {
        if (ruler) ruler->addhistory(p.job() != 0 ? std::vector<int>{10, old, id, now} : std::vector<int>{285, old, id});
        p.addhistory({466, id, old, p.job() == 0 && p.jobl() == 0 ? 0 : now});
    } else {
        p.addhistory({467, actor_title, npcid, id, old, now});
    }
}

// The move to the new post's place; a partner who cannot follow is recorded as left behind or waiting there.
void move_to_post(person& p) {
    const int before = p.pos();
    p.settle_at_post();
    const int after = p.pos();
    if (after == before) return;
    const int partner_id = p.par();
    if (!dns::checklive(partner_id) || p.getloyalty(partner_id) < 1) return;
    const person& partner = dns::person_at(partner_id);
    if (partner.canmove(false)) return;
    if (partner.pos() == before)
        p.addhistory({499, after, partner_id, p.rejobint(false), p.id()});
    else if (partner.pos() == after)
        p.addhistory({500, after, partner_id, p.rejobint(false), p.id()});
}

void set_line(view& content, const char* name, const char* key, const std::string& rest) {
    if (view* line = content.find(name)) line->set_text(dns::af.at(key) + rest);
}

}  // namespace

void cchangejob(bool ask, int npcid) {
    for (int id : dns::liveperson) dns::person_at(id).temployalty(0);

    const person* ruler = dns::find_person(dns::kingid());
    const float ruler_eff = ruler && ruler->eff > 1 ? static_cast<float>(ruler->eff) : 1.0f;
    for (int id : dns::liveperson) {
        if (!dns::checklive(id)) continue;
        person& p = dns::person_at(id);
        if (p.tempjob() == -1 || p.tempjob() == p.job()) continue;
        if (p.bahu()) {
            showtip(p.rejobints(false) + dns::rename(id) + dns::af.at("bahu0"), "");
            return;
        }
        if (!dns::cansetjob(id)) p.tempjob(-1);
        const int f = change_figure(p, p.tempjob());
        if (npcid == -2) continue;
        const int target = loyalty_target(npcid);
        if (target == -1) continue;
        float factor = 1.0f - static_cast<float>(p.eff) / ruler_eff;
        if (factor <= 0.0f) factor = 0.0f;
        p.addlo(target, scale_int(f, factor), true, npcid != -1);
    }

    if (!ask) {
        cchangejob1(npcid);
        return;
    }
    std::string text = dns::af.at("askchangejob");
    if (!dns::flags["rm"]) text += dns::af.at("askchangejob1") + preview_lines();
    showaskwithrect(text, "cchangejob1", -1, "discchangjob", {});
}

void cchangejob1(int npcid) {
    tutor_point(8, 8);

    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        const int t = p.tempjob();
        if (t == -1) continue;
        const int old = p.rejobint(false);
        if (t == -2) {
            write_histories(p, npcid, old, t);
            p.job(0);
            p.jobl(0);
        } else {
            p.job(t);
            if (t != 0) p.jobl(dns::chart_row(t)[0]);
            write_histories(p, npcid, old, t);
        }
        p.tempjob(-1);
        move_to_post(p);
    }

    const int target = loyalty_target(npcid);
    const int king = dns::kingid();
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        if (target != -1 && id != king && id != target && dns::checklive(id) && p.temployalty() != 0)
            p.setloyalty(target, p.getloyalty(target) + p.temployalty(), false, false);
    }
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        p.temployalty(0);
        if (p.tempen() != -1) {
            // Pushed out of a full post: a grudge against the one who took the seat.
            if (dns::find_person(p.tempen())) p.addlo(p.tempen(), -10, false, false);
            p.tempen(-1);
        }
    }

    dns::cjobnum();
    if (self)
        if (view* setjob = self->find("setjob")) setjob->hide();
    dns::onchangejob = false;
    refreshtofacejob();
    refreshinfojob();
    refreshtofacebt();
    refreshinfoactbt(true);
    refreshyearin();
    refreshyearout();
    refreshmain();
    if (!ontofaceact.empty()) {
        // Sent once: a later change must not resume an action that is already over.
        const std::string next = std::move(ontofaceact);
        ontofaceact.clear();
        namedcall(next);
    }
}

void discchangjob() { ontofaceact.clear(); }

void refreshinfojob() {
    if (infoid == -1 || !self) return;
    view* content = self->find("info/bg/content");
    const person* p = dns::find_person(infoid);
    if (!content || !p) return;
    const int job = p->job();
    const int rank = p->jobl();
    std::string line2;
    std::string line3;
    if (job == 1) {
        line2 = line3 = dns::af.at("job1");
    } else if (job == 2 || job == 3) {
        line2 = dns::af.at("job" + std::to_string(job));
        line3 = dns::af.at("pblank1");
    } else {
        line2 = p->pjob() != 0 ? dns::repjob(p->pjob(), p->sex()) : p->refjobs();
        if (rank < 1) {
            line3 = job < 1 ? dns::af.at("pblank1") : p->rejobints(false);
        } else if (job == 0) {
            line3 = p->rejoblints() + " " + dns::af.at("n" + std::to_string(rank)) + dns::af.at("pin");
        } else if (const int level = dns::getjobl(job); level != 0) {
            line3 = p->rejobints(false) + " " + dns::af.at("n" + std::to_string(level)) + dns::af.at("pin");
            dns::person_at(infoid).jobl(level);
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
    stage->canvas().walk([&](view& v) {
        if (!card && v.name() == name && v.shown()) card = &v;
    });
    if (card)
        if (view* line = card->find("text1")) line->set_text(p->rejobints(false));
    if (tofaceid == pid) refreshtofacejob();
}

void register_office_change_calls() {
    register_call("cchangejob1", [](const callarg& arg) {
        const int* npcid = std::get_if<int>(&arg);
        cchangejob1(npcid ? *npcid : -1);
    });
    register_call("discchangjob", [](const callarg&) { discchangjob(); });
}

}  // namespace root

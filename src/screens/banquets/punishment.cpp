#include "screens/banquets/punishment.h"

#include <algorithm>
#include <vector>

#include "platform/log.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/justice/apply_texts.h"
#include "screens/banquets/palace_visits.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"

namespace root {
namespace {

using platform::ui::view;

std::string text(const std::string& key) { return dns::af.at(key); }
std::string punish_words(int n) { return text("punish" + std::to_string(n)); }

template <typename Table>
bool in(const Table& table, int v) {
    return std::find(table.begin(), table.end(), v) != table.end();
}

// What a content says of its charge.
struct charge {
    const caserecord& c;
    int source() const { return c[0]; }
    int kind() const { return c[1]; }
    int accused() const { return c[3]; }
    bool by_category0() const { return source() == 36 || source() == 38; }
    bool has_third() const { return c.size() >= 6; }
    int third() const { return has_third() ? c[5] : -1; }
    bool grave() const { return by_category0() ? in(dns::hls, kind()) : in(dns::hls1, kind()); }
    // Category 0 kind 28 and category 1 kind 8 name a third person who shares any punishment but a pardon.
    bool third_shares() const { return has_third() && (by_category0() ? kind() == 28 : kind() == 8); }
    // The judge's words: the ruler's court, the heir or the principal consort.
    std::string judged_by() const {
        return text(source() == 38 ? "punisht12" : source() == 39 ? "punisht13" : "punisht11");
    }
};

bool opens(const caserecord& c) {
    if (c.size() < 5 || c[0] < 36 || c[0] > 39) return false;
    if (!dns::persons.contains(c[3])) return false;
    return c.size() < 6 || dns::persons.contains(c[5]);
}

void answer(const std::string& func) {
    if (!func.empty()) namedcall(func);
}

std::string title_and_name(int id) { return dns::person_at(id).rejobints(false) + dns::rename(id); }

// The punishments that fit the accused's standing and the charge, in the list's order.
std::vector<int> offered(const charge& ch) {
    const person& a = dns::person_at(ch.accused());
    const int jobl = a.jobl(), pjob = a.pjob();
    const bool grave = ch.grave();
    std::vector<int> out{0, 1};
    if (jobl > 0 || pjob == 19 || (pjob >= 2 && pjob <= 5)) out.push_back(2);
    if (jobl >= 1 && jobl <= 7) out.push_back(3);
    if (jobl > 0) out.push_back(4);
    if (pjob == 11) out.push_back(11);
    if (pjob == 10 || (pjob >= 12 && pjob <= 18)) out.push_back(12);
    if (grave && pjob == 1) out.push_back(13);
    if (grave && pjob == 9) out.push_back(15);
    if (grave && !a.ishougong() && !in(dns::zongshipjob, pjob)) out.insert(out.end(), {5, 6, 7});
    if (grave) out.push_back(8);
    if (grave && a.mo() != dns::kingid()) out.insert(out.end(), {9, 10});
    return out;
}

// "…, and <third person> with them": the third person's share in a label.
std::string with_third(const charge& ch) { return "," + dns::rename(ch.third()) + text("punish8_1"); }

textsegments description(const charge& ch) {
    const person& a = dns::person_at(ch.accused());
    if (ch.by_category0() && ch.kind() == 27)
        return {text("punisht00") + a.rejobints(false), link_piece(ch.accused()), text("apply0270") + text("punisht01")};
    const int third = ch.third();
    const int third_title = third == -1 ? -1 : dns::person_at(third).rejobint(false);
    textsegments out = dns::reapplys0(ch.by_category0() ? 0 : 1, ch.kind(), 0, 0, a.rejobint(false), ch.accused(),
                                      third_title, third, -1, -1)
                           .value_or(textsegments{});
    out.push_back(text("punisht10") + ch.judged_by() + text("punisht14"));
    return out;
}

// The question for punishment n; nothing when a domineering relative stops a clan punishment (a tip says so).
void ask(int n, const std::string& name) {
    const charge ch{*punishcontent};
    const bool clan = n == 9 || n == 10;
    if (!clan) {
        showask(text("punishask0") + name + punish_words(n) + text("punishask1"), "gopunish", {}, "", {});
        return;
    }
    std::string label = punish_words(n);
    if (!ch.by_category0() && ch.kind() == 8 && ch.has_third()) label += with_third(ch);
    std::string question = text("punishask0") + name + label + text("punishask1") + "\n" + text("punishask2");
    bool listed = false;
    for (int id : dns::getfami3withpunish(ch.accused())) {
        if (dns::person_at(id).bahu()) {
            showtip(text("bahupunish1") + title_and_name(ch.accused()) + text("bahupunish2"), "");
            return;
        }
        if (!dns::checklive(id)) continue;
        question += "\n" + title_and_name(id);
        listed = true;
    }
    if (!listed) question += text("pblank1");
    showaskwithrect(question, "gopunish", {}, "", {});
}

void choose(int n, const std::string& name) {
    if (!punishcontent) return;
    const int accused = (*punishcontent)[3];
    // A domineering official is beyond the ruler's reach: only a pardon.
    if (n != 0 && dns::person_at(accused).bahu()) {
        showtip(title_and_name(accused) + text("bahupunish0"), "");
        return;
    }
    punishnum = n;
    ask(n, name);
}

void build_list(view& panel, const charge& ch, const std::string& name) {
    view& content = panel.at("list/content");
    clearobj(content);
    for (int n : offered(ch)) {
        view& bt = platform::ui::instantiate("punishbt", content, {0, 0});
        bt.set_name("bt" + std::to_string(n));
        bt.at("Text").set_text(punish_words(n) + (n != 0 && ch.third_shares() ? with_third(ch) : ""));
        panel_kit::on_click(bt, [n, name] { choose(n, name); });
    }
    content.rect.position.y = 0.0f;  // the list starts at its top
}

void addlo_to_ruler(int id, int change) { dns::person_at(id).addlo(dns::kingid(), change, false, true); }

// Those who entered the palace on the accused's standing lose their place and turn against the ruler.
void cut_dependants(int accused) {
    const int ruler = dns::kingid();
    for (int id : dns::person_at(accused).reloyalty.keys()) {
        if (!dns::checklive(id)) continue;
        person& d = dns::person_at(id);
        if (d.pfami() != accused) continue;
        d.pfami(-1);
        addlo_to_ruler(id, -80);
        d.addhistory({159, d.rejobint(false), id, ruler, accused});
    }
}

// The histories 415 or 416; answers whether the third person received one.
bool write_histories(const caserecord& c, int n) {
    const charge ch{c};
    const int accuser = c[2], accused = c[3], third = ch.third();
    const bool accuser_known = dns::persons.contains(accuser);
    auto title = [](int id) { return dns::person_at(id).rejobint(false); };
    const std::vector<int> rec{ch.by_category0() ? 415 : 416,
                               ch.kind(),
                               accuser_known ? title(accuser) : 0,
                               accuser_known ? accuser : 0,
                               title(accused),
                               accused,
                               third == -1 ? 0 : title(third),
                               third == -1 ? 0 : third,
                               ch.source() <= 37 ? 1 : 2,
                               n};
    if (accuser_known) dns::person_at(accuser).addhistory(rec);
    dns::person_at(accused).addhistory(rec);
    dns::person_at(dns::kingid()).addhistory(rec);
    const bool third_written = ch.has_third() && third != accuser;
    if (third_written) dns::person_at(third).addhistory(rec);
    return third_written;
}

void apply(caserecord& c, int n) {
    const charge ch{c};
    const int accused = c[3];
    const bool grave = ch.grave();
    if (n != 0 && ch.third_shares()) {
        person& t = dns::person_at(ch.third());
        const int ruler = dns::kingid();
        if (t.mo() == ruler) {
            t.mo(-1);
            if (person* r = dns::find_person(ruler)) r->cds.erase(t.id());
        }
        t.punish(12, -1, -1);
    }
    const int truth = c[4];
    c[4] = n;
    if (n > 4) cut_dependants(accused);
    const bool third_written = write_histories(c, n);
    if (n == 0) addlo_to_ruler(accused, grave ? 30 : 6);
    if (dns::persons.contains(c[2])) {
        const int v = dns::punishlo0[static_cast<size_t>(n)];
        // The accusing department only did its duty.
        const int job = dns::person_at(c[2]).job();
        addlo_to_ruler(c[2], job >= 133 && job <= 139 ? 0 : v);
        if (third_written && truth == 1) addlo_to_ruler(c[5], v);
    }
    if (n > 0) dns::person_at(accused).punish(n, -1, -1);
}

}  // namespace

void showpunish(std::shared_ptr<caserecord> content, const std::string& func) {
    platform::log("", "showpunish");
    if (!content || !opens(*content)) {
        answer(func);
        return;
    }
    const charge ch{*content};
    const std::string name = dns::rename(ch.accused());
    // An accused no longer alive leaves nothing to decide; without a scene (tools) nothing can be asked.
    view* shown = dns::person_at(ch.accused()).live() ? panel_kit::open("punish", name) : nullptr;
    if (!shown) {
        dns::ongame = true;  // the dialog's close, which would have set it
        answer(func);
        return;
    }
    dns::ongame = false;
    punishfunc = func;
    punishcontent = std::move(content);
    punishnum = -1;
    view& panel = *shown;
    showtextwithbt(panel.at("Image/Text"), description(ch));
    build_list(panel, ch, name);
}

void showpunish(const caserecord& content, const std::string& func) {
    showpunish(std::make_shared<caserecord>(content), func);
}

void gopunish() {
    dns::ongame = true;
    if (this1)
        if (view* panel = this1->find("punish")) panel->hide();
    const int n = punishnum;
    if (n != -1 && punishcontent) apply(*punishcontent, n);
    // Sent in every case, so the queue that opened the dialog goes on.
    const std::string func = punishfunc;
    punishfunc.clear();
    punishnum = -1;
    dns::ongame = true;
    answer(func);
}

void register_banquet_calls() {
    register_call("gopunish", [](const callarg&) { gopunish(); });
    register_visit_calls();
}

}  // namespace root

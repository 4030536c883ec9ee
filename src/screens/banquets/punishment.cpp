/*
 * Carries a convicted person's case from a case record to a confirmed sentence and then on to the
 * caller's continuation. showpunish either sends the continuation at once or keeps it, the record
 * and an unset choice in punishfunc, punishcontent and punishnum before filling the panel. A
 * tapped punishment passes through choose and ask to a confirmation naming "gopunish", which
 * applies the sentence and sends the continuation. Those three globals are the only link between
 * the clicks, so one dialog can be pending at a time.
 */
#include "screens/banquets/punishment.h"

#include <algorithm>
#include <vector>

#include "platform/log.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/actions/punishment.h"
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

using actions::charge;

// The judge's words: the ruler's court, the heir or the principal consort.
std::string judged_by(const charge& ch) {
    // Sources 36 and 37 both fall through to "punisht11"; only 38 and 39 have their own words.
    return text(ch.source() == 38 ? "punisht12" : ch.source() == 39 ? "punisht13" : "punisht11");
}

void answer(const std::string& func) {
    if (!func.empty()) namedcall(func);
}

std::string title_and_name(int id) { return dns::person_at(id).rejobints(false) + dns::rename(id); }

// "…, and <third person> with them": the third person's share in a label.
std::string with_third(const charge& ch) { return "," + dns::rename(ch.third()) + text("punish8_1"); }

textsegments description(const charge& ch) {
    const person& a = dns::person_at(ch.accused());
    // This one charge has fixed wording and returns here, so the judge's words are not added to
    // it.
    if (ch.by_category0() && ch.kind() == 27)
        return {text("punisht00") + a.rejobints(false), link_piece(ch.accused()), text("apply0270") + text("punisht01")};
    const int third = ch.third();
    // Without a third person the title stays -1 too, so person_at is never asked for id -1.
    const int third_title = third == -1 ? -1 : dns::person_at(third).rejobint(false);
    textsegments out = dns::reapplys0(ch.by_category0() ? 0 : 1, ch.kind(), 0, 0, a.rejobint(false), ch.accused(),
                                      third_title, third, -1, -1)
                           .value_or(textsegments{});
    out.push_back(text("punisht10") + judged_by(ch) + text("punisht14"));
    return out;
}

// The question for punishment n; nothing when a domineering relative stops a clan punishment (a tip says so).
void ask(int n, const std::string& name, actions::sentence_refusal refusal) {
    const charge ch{*punishcontent};
    const bool clan = n == 9 || n == 10;
    // Only 9 and 10 go on to the relatives; any other number gets the plain confirmation.
    if (!clan) {
        showask(text("punishask0") + name + punish_words(n) + text("punishask1"), "gopunish", {}, "", {});
        return;
    }
    std::string label = punish_words(n);
    if (!ch.by_category0() && ch.kind() == 8 && ch.has_third()) label += with_third(ch);
    std::string question = text("punishask0") + name + label + text("punishask1") + "\n" + text("punishask2");
    if (refusal == actions::sentence_refusal::mighty_relative) {
        showtip(text("bahupunish1") + title_and_name(ch.accused()) + text("bahupunish2"), "");
        return;
    }
    bool listed = false;
    // Dead relatives are skipped; if nobody is left, "pblank1" takes the place of the names.
    for (int id : dns::getfami3withpunish(ch.accused())) {
        if (!dns::checklive(id)) continue;
        question += "\n" + title_and_name(id);
        listed = true;
    }
    if (!listed) question += text("pblank1");
    showaskwithrect(question, "gopunish", {}, "", {});
}

void choose(int n, const std::string& name) {
    if (!punishcontent) return;
    // Checked on each tap. A mighty accused or a missing lower post returns before punishnum is
    // written, while a mighty relative is passed on to ask, which shows that tip.
    const actions::sentence_refusal refusal = actions::sentence_check(*punishcontent, n);
    if (refusal == actions::sentence_refusal::mighty_accused) {
        showtip(title_and_name((*punishcontent)[3]) + text("bahupunish0"), "");
        return;
    }
    // The list stays open for another sentence.
    if (refusal == actions::sentence_refusal::no_lower_post) {
        showtip(text("cantchangejob"), "");
        return;
    }
    punishnum = n;
    ask(n, name, refusal);
}

void build_list(view& panel, const charge& ch, const std::string& name) {
    view& content = panel.at("list/content");
    // Removes the buttons of the previous case, which would otherwise stay in the list beside the
    // new ones.
    clearobj(content);
    for (int n : actions::punishments_offered(ch)) {
        view& bt = platform::ui::instantiate("punishbt", content, {0, 0});
        // Named by punishment number, not by position: an offer of 0, 3 and 9 gives bt0, bt3 and
        // bt9.
        bt.set_name("bt" + std::to_string(n));
        // A pardon (0) never mentions the third person's share.
        bt.at("Text").set_text(punish_words(n) + (n != 0 && ch.third_shares() ? with_third(ch) : ""));
        // Captures by value, because the handler runs long after build_list has returned.
        panel_kit::on_click(bt, [n, name] { choose(n, name); });
    }
    content.rect.position.y = 0.0f;  // the list starts at its top
}

}  // namespace

void showpunish(std::shared_ptr<caserecord> content, const std::string& func) {
    platform::log("", "showpunish");
    // Must come before the record is read below: a null or unsuitable record only sends the
    // continuation, and dns::ongame is left as it was.
    if (!content || !actions::sentence_opens(*content)) {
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
    // Moving the pointer leaves the record itself in place, so ch can still be used for the
    // description and the list.
    punishcontent = std::move(content);
    punishnum = -1;
    view& panel = *shown;
    showtextwithbt(panel.at("Image/Text"), description(ch));
    build_list(panel, ch, name);
}

void showpunish(const caserecord& content, const std::string& func) {
    // Works on a copy, so the sentence written into the record does not reach the caller's own.
    showpunish(std::make_shared<caserecord>(content), func);
}

void gopunish() {
    dns::ongame = true;
    if (this1)
        if (view* panel = this1->find("punish")) panel->hide();
    const int n = punishnum;
    if (n != -1 && punishcontent) actions::sentence(*punishcontent, n);
    // Sent in every case, so the queue that opened the dialog goes on.
    const std::string func = punishfunc;
    // Emptied before the call, since a continuation that opens the next case stores its own name
    // here, and clearing afterwards would wipe it.
    punishfunc.clear();
    punishnum = -1;
    // Set again after the sentence, so the flag is true when the continuation starts.
    dns::ongame = true;
    answer(func);
}

void register_banquet_calls() {
    register_call("gopunish", [](const callarg&) { gopunish(); });
    register_visit_calls();
}

}  // namespace root

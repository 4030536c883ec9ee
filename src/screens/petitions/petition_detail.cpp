// The detail view of one petition and the answers its category offers.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "rules/actions/action_points.h"
#include "rules/actions/reception.h"
#include "rules/justice/accusations.h"
#include "rules/justice/apply_texts.h"
#include "rules/justice/court_requests.h"
#include "rules/justice/pending_petitions.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/petitions/petition_kit.h"
#include "screens/petitions/petitions_screen.h"
#include "shell/dialogs.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;
using namespace petition_kit;

constexpr float answer_spacing = 380.0f;

applyrecord& entry(int n, int j) { return checked_at(checked_at(dns::apply, n, "applytype"), j, "petition"); }

// The answered petition leaves its list as an empty record, so the other lines keep their indexes.
void settle(int n, int j) {
    entry(n, j).clear();
    if (view* line = content().find("bg" + std::to_string(n) + "/bt" + std::to_string(j))) line->destroy();
}

// An answer that costs action points: without enough of them a tip, and nothing changes.
void paid(int cost, const std::function<void()>& answer) {
    if (const char* refusal = dns::check_action_points(cost)) {
        showtip(words(refusal), "");
        return;
    }
    dns::pay_action_points(cost);
    answer();
}

// A trial the answer opened in trial list k is told to the ruler, with the months until its verdict. A charge
// heeded rather than tried opens none.
void tell_opened_trial(int k, size_t trials_before) {
    const auto& trials = checked_at(dns::cases, k, "trial list");
    if (trials.size() <= trials_before) return;
    const int months = checked_at(trials.back(), 0, "months left");
    showtip(words("trialopen" + std::to_string(k)) + std::to_string(months) + words("trialopenm"), "");
}

// A decision that the ruler makes on the record, after which the detail view closes and the entry is settled. A
// decision that may open a trial names its trial list.
using decision = void (*)(const applyrecord&);
std::function<void()> decide(int n, int j, decision d, int trial_list = -1) {
    return [n, j, d, trial_list] {
        const size_t trials_before = trial_list == -1 ? 0 : checked_at(dns::cases, trial_list, "trial list").size();
        d(applyrecord(entry(n, j)));
        disapplyd();
        settle(n, j);
        if (trial_list != -1) tell_opened_trial(trial_list, trials_before);
    };
}

void attend(int n, int j) {
    const applyrecord banquet = entry(n, j);
    dns::acceptapply2(banquet);
    settle(n, j);
    disapplyd();
    disapply();
    showparty(banquet);
}

void grant(int j) {
    // A copy: taking the filer into the palace purges the court requests, this one too.
    dns::acceptapply3(applyrecord(entry(3, j)));
    disapplyd();
    settle(3, j);
    clearapply3();
}

// Receiving the one who sent a report or gift (rules/actions/reception.h).
void receive(int j) {
    dns::receive_sender(checked_at(entry(4, j), 1, "filer"), checked_at(entry(4, j), 0, "report kind"));
    settle(4, j);
    disapplyd();
}

// One answer button: its label, whether it takes a touch, and the answer it gives.
void answer_button(view& bt, const std::string& key, bool clickable, std::function<void()> answer) {
    bt.show();
    bt.at("Text").set_text(words(key));
    panel_kit::set_clickable(bt, clickable);
    if (clickable)
        on_click(bt, std::move(answer));
    else
        bt.button()->clear_clicks();
}

void paid_button(view& bt, const std::string& key, int cost, bool clickable, std::function<void()> answer) {
    bt.at("text0").set_text("-" + std::to_string(cost));
    answer_button(bt, key, clickable, [cost, answer = std::move(answer)] { paid(cost, answer); });
}

// The delegate of an accusation (the first holder of palace rank), when there is one who is not the accused.
bool may_delegate(int rank, int accused, bool heir) {
    if (!dns::pjobcontain(rank)) return false;
    const int d = dns::repjobp(rank);
    if (d == accused) return false;
    return !heir || dns::person_at(d).age() > 15;
}

void set_answers(view& panel, int n, int j, const applyrecord& r) {
    view& bt0 = panel.at("bt0");
    view& bt1 = panel.at("bt1");
    view& bt2 = panel.at("bt2");
    bt0.hide();
    bt1.hide();
    bt2.hide();
    const int kind = checked_at(r, 0, "petition kind");
    switch (n) {
        case 0:
        case 1: {
            const bool officials = n == 0;
            const int accused = checked_at(r, 2, "accused");
            answer_button(bt0, "applybt0", true, decide(n, j, officials ? dns::refuseapply0 : dns::refuseapply1));
            const bool remonstrance = officials && kind == 26;
            if (!remonstrance)
                answer_button(bt1, officials ? "applybt2" : "applybt3",
                              may_delegate(officials ? 9 : 1, accused, officials),
                              decide(n, j, officials ? dns::npcapply0 : dns::npcapply1, n + 2));
            paid_button(bt2, remonstrance ? "applybt7" : "applybt1", 1, true,
                        decide(n, j, officials ? dns::acceptapply0 : dns::acceptapply1, n));
            break;
        }
        case 2: paid_button(bt2, "applybt4", 3, true, [n, j] { attend(n, j); }); break;
        case 3:
            answer_button(bt0, "applybt0", true, decide(n, j, dns::refuseapply3));
            answer_button(bt1, "applybt5", true, [j] { grant(j); });
            break;
        case 4:
            paid_button(bt2, "applybt6", 1, dns::checklive(checked_at(r, 1, "filer")), [j] { receive(j); });
            break;
        default: break;
    }
    // The answers shown stand side by side, centred under the description.
    std::vector<view*> shown;
    for (view* bt : {&bt0, &bt1, &bt2})
        if (bt->active()) shown.push_back(bt);
    for (size_t i = 0; i < shown.size(); ++i) {
        const float offset = static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2.0f;
        shown[i]->set_position(answer_spacing * offset, shown[i]->position().y);
    }
}

void set_filer(view& bt, int n, int filer) {
    view& label = bt.at("Text");
    if (n == 2 && filer == -1) {
        label.set_text(words("applypal"));
        bt.button()->set_interactable(false);
        bt.button()->clear_clicks();
        return;
    }
    const person* f = dns::find_person(filer);
    label.set_text((f ? f->rejobints(false) : std::string()) + " " + dns::rename(filer));
    bt.button()->set_interactable(f != nullptr);
    on_click(bt, [filer] { showinfo(filer); });
}

}  // namespace

void showapplyd(int n, int j) {
    const applyrecord r = entry(n, j);
    view& panel = detail();
    panel.show();
    on_click(panel, disapplyd);
    panel.at("text0").set_text(words("applyp" + std::to_string(n)));
    set_filer(panel.at("text0/namebt"), n, checked_at(r, 1, "filer"));
    panel.at("text1").set_text(words("applyc0"));
    view& description = panel.at("text1content");
    clearobj(description);
    if (const maybe_segments pieces = dns::reapplys1(n, j)) showtextwithbt(description, *pieces);
    set_answers(panel, n, j, r);
}

void disapplyd() {
    view& panel = detail();
    clearobj(panel.at("text1content"));
    panel.hide();
}

}  // namespace root

/*
 * Holds an examination: living persons who qualify, topped up with invented ones, are scored and
 * ranked, and thirty graduates are placed in keju and freeofficer. Ranking and rewards are settled
 * when the results open; the first meetings, admirers and mentors wait until the player leaves the
 * screen. The leave button carries its own copy of the ranking into that second half, which
 * empties keju and hands control on to addday3. While the results are open dns::ongame is false,
 * and closing sets it back.
 */
#include "turn/examination.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "faces/face_camera.h"
#include "platform/log.h"
#include "platform/random.h"
#include "rules/world/offices.h"
#include "rules/world/persons.h"
#include "screens/character/info_panel.h"
#include "screens/court/appointments.h"
#include "shell/dialogs.h"
#include "shell/live_labels.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "turn/vacant_offices.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person_marks.h"

namespace root {
namespace {

const std::string& text(const char* key) { return dns::af.at(key); }

// The slot paths below "mask/content" of graduate j.
std::string slot_path(int j) {
    // Places 0 to 2 each have a panel of their own, 3 to 12 lie under c1 and 13 to 29 under c2.
    // The face number in c1 and c2 is the overall place, so j = 13 gives "c2/face13", not face0.
    if (j < 3) return "c0/t" + std::to_string(j + 1) + "/face0";
    return (j < 13 ? "c1/face" : "c2/face") + std::to_string(j);
}

// A new candidate of the invented level c: skill0 drawn in [c + 40, c + 70).
int invent(int c) {
    const int id = dns::creatpersonjob(0, 0);
    person& p = dns::person_at(id);
    p.skill0(static_cast<float>(platform::rand_range(c + 40, c + 70)));
    p.oc(true);
    return id;
}

bool candidate(int id) {
    if (!turn::free_for_office(id)) return false;
    const person& p = dns::person_at(id);
    if (p.age() < 16 || p.age() > 46 || p.tags.contains(18) || p.flags.contains(mark::lost_rank)) return false;
    const person* partner = dns::checklive(p.par()) ? &dns::person_at(p.par()) : nullptr;
    // Without a living partner, or with one whose jobl is below 1, the chance to enter is 0.4.
    // Otherwise it is 0.01 if the partner has the higher skill0 and a jobl above 5, and nothing in
    // the remaining cases. Entry also needs 50 points of skill0 plus a tenth of eff: skill0 45
    // with eff 50 just passes.
    const double b = !partner || partner->jobl() < 1
                         ? 0.4
                         : (partner->skill0() > p.skill0() && partner->jobl() > 5 ? 0.01 : 0.0);
    return platform::rand01() < b && p.skill0() + static_cast<float>(p.eff / 10) >= 50.0f;
}

// The first meeting of graduate g with the ruler.
void first_meeting(person& g, int king) {
    // This mark also keeps the graduate out of later examinations, since candidate() turns away
    // whoever carries it.
    g.addflag(mark::lost_rank);
    if (g.flags.contains(mark::met_ruler)) return;
    if (!g.meet_ruler_again(king) && static_cast<double>(platform::rand01()) < 0.1 && g.checkfallin(king, true)) {
        g.addlo0(king, platform::rand_range(20, 50), true);
        g.addhistory({523, g.id(), king});
        g.addlove(king, platform::rand_range(40, 80), false);
    }
    // Set even when nothing came of the meeting, so the roll above is made once per person while
    // the mark stays.
    g.addflag(mark::met_ruler);
}

// Persons at the capital who fall for a young laureate.
void admirers(const std::vector<int>& ranking) {
    // Walks a copy, so a change to the list of the living during the loop cannot upset it; each id
    // is checked again before use.
    const std::vector<int> court = dns::liveperson;
    for (int x : court) {
        if (!dns::checklive(x)) continue;
        person& p = dns::person_at(x);
        if (p.job() == 9 || p.pos() != 0) continue;
        // Only the first three places are tried, in order, at 1 percent each, and the first
        // success ends the search: one person admires at most one laureate per examination.
        for (int k = 0; k < 3 && k < static_cast<int>(ranking.size()); ++k) {
            const int l = ranking[static_cast<size_t>(k)];
            if (platform::rand01() < 0.01f && l != x && dns::person_at(l).age() <= 36 && p.age() > 17 &&
                p.checkfallin(l, true)) {
                p.addlo0(l, platform::rand_range(5, 20), true);
                p.addhistory({524, p.rejobint(false), x, k == 0 ? 1 : 2, l});
                p.addlove(l, platform::rand_range(60, 90), false);
                break;
            }
        }
    }
}

// Gathers possible mentors once, then lets the first fourteen graduates each approach a random
// one. With three or fewer in the pool nobody is paired. The pool does not shrink, so several
// graduates can draw the same mentor.
void mentors(const std::vector<int>& ranking, int king) {
    std::vector<int> m;
    for (int id : dns::liveperson) {
        if (!dns::checklive(id) || id == king) continue;
        const person& p = dns::person_at(id);
        if ((p.jobl() > 3 || p.eff > 999) && p.pos() == 0 && p.apps.size() <= 10 && p.age() >= 30) m.push_back(id);
    }
    if (m.size() <= 3) return;
    for (size_t i = 0; i < ranking.size() && i < 14; ++i) {
        person* g = dns::find_person(ranking[i]);
        if (!g || dns::checklive(g->ma()) || g->checkshijia()) continue;
        const int b = m[static_cast<size_t>(platform::rand_range(0, static_cast<int>(m.size())))];
        const std::vector<int> fami = dns::getfami(g->id(), true, true);
        // Relatives are never paired, and one approach in five is dropped without any record.
        if (std::find(fami.begin(), fami.end(), b) != fami.end() || !(platform::rand01() < 0.8f)) continue;
        person& mentor = dns::person_at(b);
        const float f = g->tags.contains(6) ? 0.4f : 0.9f;
        // A graduate who outshines the mentor in skill0 loses 0.3: 0.9 becomes 0.6, or 0.4 becomes
        // 0.1 with tag 6. Negative loyalty towards the mentor makes refusal certain.
        const float chance = g->getloyalty(b) < 0 ? 0.0f : (g->skill0() > mentor.skill0() ? f - 0.3f : f);
        const bool accepted = platform::rand01() < chance;
        if (accepted) {
            g->setma(b);
            g->addlo0(b, 60, true);
            mentor.addlo0(g->id(), 40, true);
        } else {
            g->addlo0(b, -30, true);
            mentor.addlo0(g->id(), -30, true);
        }
        const int record = accepted ? 454 : 455;
        g->addhistory({record, mentor.rejobint(false), b, g->id()});
        mentor.addhistory({record, mentor.rejobint(false), b, g->id()});
        dns::addgossip({accepted ? 98 : 99, g->id(), b});
    }
}

void close_screen(const std::vector<int>& ranking) {
    dns::ongame = true;
    this1view("keju").hide();
    const int king = dns::kingid();
    // Must run before keju is emptied below; graduates who can no longer be found are passed over.
    for (int id : keju)
        if (person* g = dns::find_person(id)) first_meeting(*g, king);
    admirers(ranking);
    mentors(ranking, king);
    keju.clear();
    addday3();
}

}  // namespace

void showkeju() { showtip(text("showkeju"), "showkeju1"); }

void showkeju1() {
    // The results come over whatever is shown, the tutorial's tip on them over the results.
    if (this1) raise_panel(this1view("keju"));
    if (dns::flags["ontutor"] && !dns::flags["tutor32"]) {
        platform::log("", "32");
        dns::flags.set("tutor32", true);
        showtip(text("tutor32"), "");
    }
    dns::ongame = false;
    keju.clear();
    ordered_set<int> candidates;
    const std::vector<int> walk = dns::liveperson;
    for (int id : walk)
        if (candidate(id)) candidates.add(id);
    // An office value of 1.5 gives 10, and pro3 raises it to 20, so invented candidates then get a
    // skill0 from 60 up to, but not including, 90.
    const float a = dns::getofficeeffforuse(4) * 20.0f - 20.0f;
    const int c = static_cast<int>(std::trunc(a)) + (dns::flags["pro3"] ? 10 : 0);
    // Thirty or more real candidates are left as they are; a smaller field is filled to 31, so 12
    // candidates bring 19 invented ones.
    if (candidates.size() <= 29)
        while (candidates.size() < 31) candidates.add(invent(c));

    const float co = dns::getofficecoforuse(4);
    ordered_map<int, int> scores;
    for (int id : candidates) {
        person& p = dns::person_at(id);
        p.pos(0);
        scores.set(id, turn::office_score(p, p.skill0(), co));
    }
    // Each pass takes the highest score left and zeroes it so it is not taken twice. Ties go to
    // the one met first in the map. A score of zero or less is never picked, so the list can end
    // up shorter than thirty.
    for (int pass = 0; pass < 30; ++pass) {
        int best = -1, top = 0;
        for (const auto& [id, s] : scores)
            if (s > top) {
                top = s;
                best = id;
            }
        if (best == -1) continue;
        keju.push_back(best);
        scores.set(best, 0);
    }
    // Drops ids without a person, then fills the tail with unscored newcomers. The fixed places
    // used below, from keju[2] to the thirtieth, rely on this.
    std::erase_if(keju, [](int id) { return !dns::find_person(id); });
    while (keju.size() < 30) keju.push_back(invent(c));

    // The third laureate walks the street before the court: young and not plain.
    const auto presentable = [](int id) {
        const person& p = dns::person_at(id);
        return p.age() <= 34 && !p.tags.contains(4);
    };
    // If the third does not fit, the first suitable graduate further down trades places with them:
    // with place 6 suitable, sixth becomes third and third becomes sixth. If nobody fits, the
    // order stands.
    if (!presentable(keju[2]))
        if (auto it = std::find_if(keju.begin() + 3, keju.end(), presentable); it != keju.end())
            std::iter_swap(keju.begin() + 2, it);

    // Copied only after the swap, so the admirers and mentors see the same order as the screen.
    const std::vector<int> ranking = keju;
    freeofficer.insert(freeofficer.end(), keju.begin(), keju.end());
    // Rule tests and tools have no scene: the ranking and its records still happen.
    platform::ui::view* screen = this1 ? &this1view("keju") : nullptr;
    if (screen) {
        screen->show();
        platform::ui::view& enter = screen->at("bts/enterbt");
        enter.at("Text").set_text(text("enterbt"));
        panel_kit::on_click(enter, [ranking] { close_screen(ranking); });
        screen->at("title/Text").set_text(text("keju0"));
    }
    platform::ui::view* content = screen ? &screen->at("mask/content") : nullptr;
    if (content) {
        content->at("c0/t1/Text").set_text(text("keju1"));
        content->at("c0/t2/Text").set_text(text("keju2"));
        content->at("c0/t3/Text").set_text(text("keju3"));
        content->at("t4/Text").set_text(text("keju4"));
        content->at("t5/Text").set_text(text("keju5"));
    }
    for (int j = 0; j < 30; ++j) {
        person& g = dns::person_at(keju[static_cast<size_t>(j)]);
        if (content) showkejuface(g.id(), content->at(slot_path(j)));
        const int title = g.rejobint(false);
        if (j < 3) {
            g.pre(g.pre() + (j == 0 ? 30.0f : 20.0f));
            g.addhistory({452, title, g.id(), j + 1});
        } else {
            // The gains in pre fall by place: 30 for the first, 20 for the second and third, 15
            // for the next ten and 10 for the last seventeen. The history record keeps the exact
            // place only for the top three, and the group for the rest.
            g.pre(g.pre() + (j < 13 ? 15.0f : 10.0f));
            g.addhistory({453, title, g.id(), j < 13 ? 1 : 2});
        }
    }
}

void showkejuface(int id, platform::ui::view& slot) {
    person& p = dns::person_at(id);
    const int king = dns::kingid();
    facecamera2.addface(id, slot.at("Image"));
    slot.at("namebt/Text").set_text(dns::rename(id));
    panel_kit::on_click(slot.at("namebt"), [id] { showinfo(id); });
    slot.at("text2").set_text(text("skill0") + " " + std::to_string(static_cast<int>(p.skill0())));
    slot.at("text1").set_text(p.rejobints(false));
    // Reuses the component a slot already has, so filling the slot again does not stack a second
    // one on it; the loyalty label below does the same.
    platform::ui::view& love = slot.at("text4");
    (love.component<showlove>() ? *love.component<showlove>() : love.add_component<showlove>()).setid(id);
    platform::ui::view& loyalty = slot.at("text5");
    (loyalty.component<showloyalty>() ? *loyalty.component<showloyalty>() : loyalty.add_component<showloyalty>())
        .setid(id);
    const bool hide_loyalty = dns::flags["rm"];
    slot.at("lo").set_active(!hide_loyalty);
    loyalty.set_active(!hide_loyalty);
    const bool can_love = p.checkcanlove(king, true) && p.age() > 17;
    slot.at("heart").set_active(can_love);
    love.set_active(can_love);
    platform::ui::view& bt = slot.at("bt0");
    bt.at("Text").set_text(text("kejubt0"));
    // Undoes the disabling done by an earlier click, as the slot may now show someone else.
    panel_kit::set_clickable(bt, true);
    // The click comes later, so the handler keeps the id and refs to the views, and tests the refs
    // before touching them. Giving the post disables the button and takes the graduate out of
    // freeofficer, where showkeju1 had put them.
    panel_kit::on_click(bt, [id, b = bt.ref(), title = slot.at("text1").ref()] {
        dns::person_at(id).tempjob(199);
        cchangejob(false, -1);
        // The card shows the post just given, not the plain standing it was drawn with.
        if (title) title->set_text(dns::person_at(id).rejobints(false));
        if (b) panel_kit::set_clickable(*b, false);
        std::erase(freeofficer, id);
    });
}

// Empties the thirty face images through the same slot paths that filled them, covering both raw
// images and sprites. It needs the scene's view, unlike the ranking itself.
void clearkejuface() {
    platform::ui::view& content = this1view("keju").at("mask/content");
    for (int j = 0; j < 30; ++j) {
        platform::ui::view& img = content.at(slot_path(j) + "/Image");
        if (auto* raw = img.raw_image()) raw->clear_pixels();
        if (auto* im = img.image()) im->set_sprite("");
    }
    cleargc();
}

void register_examination_calls() {
    // showkeju passes this name as the answer of its tip, so the two strings must stay the same
    // for the results to open.
    register_call("showkeju1", [](const callarg&) { showkeju1(); });
}

}  // namespace root

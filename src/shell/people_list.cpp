/*
 * Builds a folding list of person cards and takes it down again. Opening it resets the built
 * flags, snapshots the id lists and lays out a row "bt" + n followed by a hidden area "bg" + n for
 * each category. A click on a row goes to refreshapply, which switches the areas and fills one
 * from peoplelist when its flag in showpeoplebool is still false. The flags describe the views
 * under "content", so the two must be cleared together.
 */
#include "shell/people_list.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "faces/face_camera.h"
#include "platform/error.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "shell/live_labels.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace root {
namespace {

using platform::ui::view;

view& content() { return selfview("apply/content"); }

bool in_clan(int pjob) {
    return std::find(dns::zongshipjob.begin(), dns::zongshipjob.end(), pjob) != dns::zongshipjob.end();
}

// The living persons of dns::liveperson that pass test, in its order.
template <typename Test>
void live_where(std::vector<int>& out, Test test) {
    for (int id : dns::liveperson)
        if (dns::checklive(id) && test(dns::person_at(id))) out.push_back(id);
}

void without_ruler_and_repeats(std::vector<int>& ids) {
    std::unordered_set<int> seen;
    const int ruler = dns::kingid();
    // The ruler test comes first, so the ruler's id never enters seen. For the rest, insert
    // reports false on a repeat, which keeps the first occurrence and the order: 7, 3, 7 becomes
    // 7, 3.
    std::erase_if(ids, [&](int id) { return id == ruler || !seen.insert(id).second; });
}

}  // namespace

std::vector<int> refreshpeople(int i) {
    std::vector<int> ids;
    try {
        switch (i) {
            case 0: {
                // Stars without a person record leave dns::onstars itself, not just this result.
                // They are gathered first because erasing inside the range-for would invalidate
                // its iterator.
                std::vector<int> gone;
                for (int id : dns::onstars)
                    if (!dns::find_person(id)) gone.push_back(id);
                for (int id : gone) dns::onstars.erase(id);
                ids.assign(dns::onstars.begin(), dns::onstars.end());
                break;
            }
            case 1: live_where(ids, [](const person& p) { return p.ishougong(); }); break;
            case 2: live_where(ids, [](const person& p) { return in_clan(p.pjob()); }); break;
            case 3: {
                for (const auto& [id, p] : dns::persons)
                    if (dns::checklive(id) && p->jobl() >= 1 && p->jobl() <= 5) ids.push_back(id);
                // Highest eff first; the stable sort leaves equal values in the order dns::persons
                // gave them.
                std::stable_sort(ids.begin(), ids.end(),
                                 [](int a, int b) { return dns::person_at(a).eff > dns::person_at(b).eff; });
                break;
            }
            case 4: live_where(ids, [](const person& p) { return p.job() == 199; }); break;
            default: break;
        }
    } catch (const std::exception& e) {
        // ids lives outside the try, so the entries pushed before the exception are still
        // returned, and the caller goes on to the next category.
        posterr(std::string("0showpeople") + e.what());
    }
    return ids;
}

void refreshpeoplelist() {
    for (int i = 0; i < people_categories; ++i) {
        std::vector<int> ids = refreshpeople(i);
        without_ruler_and_repeats(ids);
        peoplelist[static_cast<size_t>(i)] = std::move(ids);
    }
}

void showpeople() {
    // Must go with the clearing of "content" below: a flag left true would make refreshapply skip
    // an area that is now empty.
    showpeoplebool.fill(false);
    dismain();
    selfview("applydetail").hide();
    view& panel = selfview("apply");
    panel.show();
    clearobj(panel.at("content"));
    refreshpeoplelist();
    panel.at("bts/backbt/Text").set_text(dns::af.at("backbt"));
    panel_kit::on_click(panel.at("bts/backbt"), [] {
        dispeople();
        showmain();
    });
    for (int i = 0; i < people_categories; ++i) {
        const std::string n = std::to_string(i);
        view& row = platform::ui::instantiate("applybt0", panel.at("content"));
        row.set_name("bt" + n);
        row.at("Text").set_text(dns::af.at("people" + n));
        row.at("helpbt").hide();
        panel_kit::on_click(row, [i] {
            // "addtext" is active while the category is folded, so the view itself holds the
            // state. Clicking folded row 2 passes page 2; clicking it again passes -1, which folds
            // everything.
            const bool folded = content().at("bt" + std::to_string(i) + "/add/addtext").active();
            refreshapply(0, folded ? i : -1, people_categories);
        });
        view& area = platform::ui::instantiate("peoplebg0", panel.at("content"));
        area.set_name("bg" + n);
        area.hide();
    }
    // Gives the new rows their folded look; no page matches -1, so no card is built yet.
    refreshapply(0, -1, people_categories);
}

void refreshapply(int type, int page, int max) {
    view& list = content();
    for (int i = 0; i < max; ++i) {
        const std::string n = std::to_string(i);
        view* row = list.find("bt" + n);
        if (!row) continue;
        view* area = list.find("bg" + n);
        const bool open = i == page;
        row->at("add/addtext").set_active(!open);
        row->at("add/subtext").set_active(open);
        if (area) area->set_active(open);
        // Past this point only an open category with an area, a list and no cards yet remains. A
        // type other than 0 switches the rows and areas but builds nothing. The bounds are tested
        // before the flag is indexed, because max comes from the caller.
        if (!open || page < 0 || type != 0 || !area || i >= static_cast<int>(peoplelist.size()) ||
            i >= people_categories || showpeoplebool[static_cast<size_t>(i)])
            continue;
        // Set before the cards are built, so a card that fails is not tried again until showpeople
        // resets the flags.
        showpeoplebool[static_cast<size_t>(i)] = true;
        clearobj(*area);
        for (int id : peoplelist[static_cast<size_t>(i)]) {
            // Caught per person, so one bad record does not cost the category its remaining cards.
            try {
                showpeopleface(id, *area);
            } catch (const std::exception& e) {
                posterr(std::string("showpeople") + e.what());
            }
        }
    }
}

void show_card_feelings(view& card, int pid) {
    person& p = dns::person_at(pid);
    // The age limit is strict: 17 hides the heart and its figure, 18 shows them if checkcanlove
    // agrees.
    if (p.checkcanlove(dns::kingid(), true) && p.age() > 17) {
        card.at("text4").add_component<showlove>().setid(pid);
    } else {
        card.at("heart").hide();
        card.at("text4").hide();
    }
    if (dns::flags["rm"]) {
        card.at("lo").hide();
        card.at("text5").hide();
    } else {
        card.at("text5").add_component<showloyalty>().setid(pid);
    }
}

void showpeopleface(int pid, view& container) {
    person& p = dns::person_at(pid);
    view& card = platform::ui::instantiate("peopleface", container);
    card.set_name("face" + std::to_string(pid));
    show_card_feelings(card, pid);
    view& image = card.at("Image");
    root::facecamera2.addface(pid, image);
    // A person who is not living gets a faded face, at an alpha of 100/255, about 0.39. This can
    // happen with starred persons, whose list is not filtered by checklive.
    if (!dns::checklive(pid) && image.raw_image()) image.raw_image()->tint = {1.0f, 1.0f, 1.0f, 100.0f / 255.0f};
    card.at("namebt/Text").set_text(dns::rename(pid));
    card.at("text1").set_text(p.rejobints(false));
    panel_kit::on_click(card.at("namebt"), [pid] { showinfo(pid); });
}

// Does not bring the main screen back; the back button calls showmain after this.
void dispeople() {
    selfview("apply").hide();
    clearobj(content());
    cleargc();
}

void register_people_calls() {
    register_call("showpeople", [](const callarg&) { showpeople(); });
}

}  // namespace root

/*
 * Carries the game from a ruler's death to the next ruler's first turn. The steps are chained
 * through dialogs that name the function to call next, so register_succession_calls has to run
 * before any of them is answered. kingdead1 picks the successor, either outright or through a
 * chooser that leaves its answer in tempking, and changeking then rewrites posts, marks and family
 * ranks. changeking2 settles loyalties last. The player names the new era, and kingdead3 sets
 * ongame again and resumes the turn.
 */
#include "turn/succession.h"

#include <cmath>
#include <exception>
#include <variant>

#include "faces/face_camera.h"
#include "online/error_log.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "platform/utf8.h"
#include "rules/world/palace.h"
#include "screens/character/info_panel.h"
#include "shell/dialog_variants.h"
#include "shell/dialogs.h"
#include "shell/live_labels.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/text_input.h"
#include "shell/topbar.h"
#include "turn/endings.h"
#include "turn/turn_driver.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person_marks.h"

namespace root {
namespace {

const std::string& text(const char* key) { return dns::af.at(key); }

// The partner of p when p is married to a living, present partner (waitm below 1), else nullptr.
person* married_partner(const person& p) {
    if (p.waitm() >= 1 || !dns::checklive(p.par())) return nullptr;
    return &dns::person_at(p.par());
}

// The successor's announcement (title, name button, "kingdeadt1") answering "kingdead2".
void announce(const char* title, int id) {
    showenterwithbt({text(title), "name" + std::to_string(id), text("kingdeadt1")}, "kingdead2");
}

// One card of the chooser for daughter id.
void add_choice(platform::ui::view& list, int id) {
    person& c = dns::person_at(id);
    platform::ui::view& card = platform::ui::stage::current().templates().instantiate("kejuface", list);
    card.set_name("bt" + std::to_string(id));
    card.set_scale(1.0f);
    facecamera0.addface(id, card.at("Image"));
    card.at("namebt/Text").set_text(dns::rename(id));
    panel_kit::on_click(card.at("namebt"), [id] { showinfo(id); });
    card.at("text2").set_text(text("skill0") + " " + std::to_string(static_cast<int>(c.skill0())) + " " +
                              text("skill1") + " " + std::to_string(static_cast<int>(c.skill1())));
    card.at("text1").set_text(text("infot7") + std::to_string(static_cast<int>(c.pre())));
    card.at("text5").add_component<showloyalty>().setid(id);
    // With the rm flag set the player may not see loyalty, so both its views are hidden.
    if (dns::flags["rm"]) {
        card.at("lo").hide();
        card.at("text5").hide();
    }
    card.at("heart").hide();
    card.at("text4").hide();
    platform::ui::view& bt = card.at("bt0");
    bt.at("Text").set_text(text("choosekingbt"));
    bt.button()->set_interactable(true);
    // The click only notes the choice and asks for confirmation; the throne changes hands in
    // dischooseking. The id is captured by value because the handler runs long after this function
    // has returned.
    panel_kit::on_click(bt, [id] {
        tempking = id;
        showask(text("chooseking0") + dns::rename(id) + text("chooseking1"), "dischooseking", {}, "", {});
    });
}

void show_chooser(const std::vector<int>& candidates) {
    platform::ui::view& chooser = this1view("chooseking");
    chooser.show();
    chooser.at("Image/Text").set_text(text("chooseking"));
    platform::ui::view& list = chooser.at("list/content");
    // Emptied first, so that cards from an earlier opening do not stay beside the new ones.
    clearobj(list);
    for (int id : candidates) add_choice(list, id);
}

}  // namespace

void kingdead() {
    dns::ongame = false;
    clearscreen();
    showenter(text("kingdeadt0"), "kingdead1");
}

// Settles the deaths itself and goes straight on to the succession, without the notice that
// kingdead shows. With no king on record it skips the deaths.
void kingdead00() {
    try {
        dns::ongame = false;
        clearscreen();
        dns::cjobnum();
        const int king = dns::kingid();
        if (king != -1) {
            person& k = dns::person_at(king);
            k.addflag(mark::died_with_ruler);
            k.live(false);
            for (int id : dns::liveperson) {
                if (!dns::checklive(id)) continue;
                person& p = dns::person_at(id);
                // Only par is compared, not waitm, so a betrothed of the king dies with him as
                // well as a married partner.
                if (p.par() != king) continue;
                p.addflag(mark::died_with_ruler);
                p.live(false);
                p.addhistory({895, p.rejobint(false), id, king});
            }
        }
        // Called inside the try, so a failure while choosing or enthroning the successor also ends
        // in the handler below.
        kingdead1();
    } catch (const std::exception& e) {
        posterr(std::string("deadking00_") + e.what());
        // Rather than a cleared, empty screen the player gets the court back.
        dns::ongame = true;
        showmain();
    }
}

// The holder of post 9 takes precedence if living and at least 16. Otherwise the princesses of
// that age decide: none ends the game, one succeeds at once, and several go to the chooser.
void kingdead1() {
    if (dns::pjobcontain(9)) {
        const int heir = dns::repjobp(9);
        if (dns::checklive(heir) && dns::person_at(heir).age() >= 16) {
            announce("pjob9", heir);
            changeking(heir);
            return;
        }
    }
    std::vector<int> candidates = dns::princess();
    // Princesses aged 20, 17 and 15 leave two candidates, so the player chooses; with 20 and 15
    // the elder succeeds without a question.
    std::erase_if(candidates, [](int c) { return dns::person_at(c).age() < 16; });
    if (candidates.empty()) {
        showenter(text("kingdeadt3") + dns::helps["dname"] + text("kingdeadt4"), "gameover1");
    } else if (candidates.size() == 1) {
        announce("pjob13_4", candidates.front());
        changeking(candidates.front());
    } else {
        show_chooser(candidates);
    }
}

// Relies on tempking, which a card's button set before the confirmation was shown. The chooser is
// emptied before the announcement takes its place.
void dischooseking() {
    platform::ui::view& chooser = this1view("chooseking");
    chooser.hide();
    chooser.at("Image/Text").set_text(text("chooseking"));
    clearobj(chooser.at("list/content"));
    cleargc();
    announce("pjob13_4", tempking);
    changeking(tempking);
}

// Works in a fixed order: the old ruler's family steps down before the new ruler's family is
// ranked. The successor is often among the old ruler's children, and the other order would
// overwrite the new posts with the lesser ones.
void changeking(int pid) {
    // Read before the holder of post 1 is replaced, because the steps on the old family and
    // changeking2 still need this id.
    const int old = dns::kingid();
    platform::log("", "changeking");
    dns::jobp.set(1, ordered_set<int>{}).add(pid);
    person& p = dns::person_at(pid);
    p.oc(true);

    // These marks describe relations with the previous ruler, so they are cleared for everyone on
    // the list and then rebuilt for the new one. Ranks 1 to 5 count as having met the ruler.
    for (int id : dns::liveperson) {
        person& x = dns::person_at(id);
        x.removeflag(mark::met_ruler);
        x.removeflag(mark::shared_bed);
        if (x.jobl() >= 1 && x.jobl() <= 5) x.addflag(mark::met_ruler);
    }
    // Needs the successor's loyalty entries, which changeking2 clears, so it has to come before
    // that call.
    for (const auto& [id, value] : p.loyalty)
        if (person* x = dns::find_person(id)) x->addflag(mark::met_ruler);

    if (person* s = married_partner(p)) {
        // The title is recorded before the lines below take the posts away, since rejobint would
        // afterwards describe the new state.
        if (s->jobl() >= 1) s->addhistory({461, s->rejobint(false), s->id()});
        s->addflag(mark::shared_bed);
        s->job(0);
        s->jobl(0);
        // Giving post 1 already here keeps the partner out of the demotion below, which looks for
        // 14 or 10.
        s->pjob(1);
    }
    for (int c : p.cds0)
        if (person* child = dns::find_person(c); child && dns::checklive(child->fa()))
            dns::person_at(child->fa()).addflag(mark::shared_bed);

    if (old != -1) {
        // Walks every person rather than the living, so partners who died with the old ruler also
        // receive their final rank.
        for (auto& [id, rec] : dns::persons) {
            if (rec->par() != old) continue;
            // A partner in post 1 gets job 2, the others job 3. The post itself is left as it was
            // and goes into the record.
            const int job = rec->pjob() == 1 ? 2 : 3;
            rec->job(job);
            rec->addhistory({894, rec->pjob(), job});
            rec->oc(true);
        }
        // The old ruler's children in posts 13 and 9 move to 17, and their married partners from
        // 14 or 10 to 18. The successor may pass through this as well and gets post 0 further
        // down.
        const ordered_set<int> children = dns::person_at(old).cds;
        for (int c : children) {
            person* child = dns::find_person(c);
            if (!child) continue;
            // Kept because the post is overwritten next, while the partner's matching post still
            // depends on the old value.
            const int was = child->pjob();
            if (was != 13 && was != 9) continue;
            child->pjob(17);
            if (was == 9) {
                child->job(0);
                child->jobl(0);
            }
            if (child->waitm() <= 0 && dns::checklive(child->par())) {
                person& s = dns::person_at(child->par());
                if (s.pjob() == (was == 13 ? 14 : 10)) s.pjob(18);
            }
        }
    }

    p.addhistory({456, pid});
    p.pre(p.pre() + 30);
    p.job(1);
    p.pjob(0);
    // Set again after the old family has been dealt with, now together with the position, so the
    // partner's place holds whatever the steps between did.
    if (person* s = married_partner(p)) {
        s->job(0);
        s->jobl(0);
        s->pjob(1);
        s->pos(0);
    }
    dns::changefamipos(pid, 0, true);

    const ordered_set<int> children = p.cds;
    // Ranks two generations: children get 13 and their partners 14, grandchildren 17 and their
    // partners 18. Only the first generation receives history records.
    for (int c : children) {
        person* child = dns::find_person(c);
        if (!child) continue;
        child->addhistory({459, pid, c});
        child->pjob(13);
        if (person* s = married_partner(*child)) {
            s->pjob(14);
            s->addhistory({460, c, s->id()});
        }
        for (int g : child->cds) {
            person* grandchild = dns::find_person(g);
            if (!grandchild) continue;
            grandchild->pjob(17);
            if (person* s = married_partner(*grandchild)) s->pjob(18);
        }
    }

    p.onstar(false);
    dns::cliveperson(true);
    refreshmain();
    changeking2(pid, old);
}

// Every loyalty is stored twice, in the holder's loyalty and in the target's reloyalty, and both
// sides must change together. The new ruler's own feelings are erased from both, then a small part
// of what people felt for the old ruler is passed on.
void changeking2(int pid, int oldking) {
    person& p = dns::person_at(pid);
    for (const auto& [id, value] : p.loyalty)
        if (person* x = dns::find_person(id)) x->reloyalty.erase(pid);
    for (const auto& [id, value] : p.love)
        if (person* x = dns::find_person(id)) x->relove.erase(pid);
    p.loyalty.clear();
    p.love.clear();
    // Without a previous ruler there is no loyalty to inherit, but the clearing above still
    // applies.
    if (oldking == -1) return;

    const ordered_map<int, int> felt = dns::person_at(oldking).reloyalty;
    for (const auto& [x, a] : felt) {
        // The new ruler's own loyalty to the old one is not carried: the ruler feels nothing toward anyone.
        if (x == pid || !dns::checklive(x)) continue;
        // The share is 0.15 * 0.75 = 0.1125, cut toward zero and added to what the person already
        // feels. An old loyalty of 100 adds 11, and -50 takes away 5, so someone at 40 ends at 51
        // or 35.
        const int c = p.reloyalty.get_or(x, 0) + static_cast<int>(std::trunc(a * 0.15 * 0.75));
        dns::person_at(x).loyalty.set(pid, c);
        p.reloyalty.set(x, c);
    }
}

void kingdead2() {
    showinput(text("kingdeadt2"), text("dname1"), dns::rannamer(), text("nonamer"), "kingdead3");
}

void kingdead3(const std::string& entered) {
    try {
        // Keeps no more than the first two characters, cut by character and not by byte so that a
        // multibyte one is not split.
        const std::string name = platform::utf8_substr(entered, 0, 2);
        // Finds the first free number: with dyear1 and dyear2 present, the new era becomes dyear3
        // and the earlier ones stay.
        int n = 1;
        while (dns::ints.contains("dyear" + std::to_string(n))) ++n;
        dns::helps.set("dyear" + std::to_string(n), name);
        // The era is counted from the year after the current one.
        dns::ints.set("dyear" + std::to_string(n), dns::ints["year"] + 1);
        dns::ongame = true;
    } catch (const std::exception& e) {
        posterr(std::string("kingdead3_") + e.what());
    }
    cleargc();
    // A separate try, so a failure in storing the name does not stop the main screen from being
    // shown.
    try {
        showtop();
        showmain();
    } catch (const std::exception& e) {
        posterr(std::string("kingdead4_") + e.what());
    }
    // Outside both blocks, so the turn moves on even if naming or drawing threw a standard
    // exception.
    shownext();
}

void register_succession_calls() {
    const auto bind = [](const char* name, void (*fn)()) {
        // Wraps functions without parameters to fit the registry's signature; the argument is
        // dropped.
        register_call(name, [fn](const callarg&) { fn(); });
    };
    bind("kingdead00", kingdead00);
    bind("kingdead1", kingdead1);
    bind("dischooseking", dischooseking);
    bind("kingdead2", kingdead2);
    register_call("kingdead3", [](const callarg& a) {
        // get_if yields null when the argument is not a string, and the era then gets an empty
        // name instead of an exception.
        const std::string* name = std::get_if<std::string>(&a);
        kingdead3(name ? *name : std::string());
    });
    register_ending_calls();
}

}  // namespace root

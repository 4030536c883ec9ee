/*
 * Shows one person's record in the form and turns codes into the words displayed there. showperson
 * is the way in, also for the relatives' buttons it creates: it stores the id in infoid, which
 * other editor actions read to know whom they concern, then fills face, fields and lists. Name
 * indexes outside the lists and ids without a record come out as an empty or a "none" text, so a
 * cast with gaps can still be shown.
 */
#include "editor/editor.h"

#include <cmath>
#include <cstdlib>

#include "editor/face_editor.h"
#include "platform/error.h"
#include "platform/random.h"
#include "platform/ui/stage.h"
#include "world/dns.h"

namespace addp {
namespace {

const std::vector<std::string>& given_names(const person& p) { return p.sex() == 3 ? namef3 : namef4; }

// A name index the lists may not hold shows as nothing.
std::string name_at(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : "";
}

// A value held in hundredths, without trailing zeros: 12 → "12", 12.5 → "12.5", -0.05 → "-0.05".
std::string decimal_text(float value) {
    // Working in whole hundredths avoids float digits in the text. The sign is written separately
    // because -0.05 has a whole part of 0, which would lose it; its part of 5 is written as "0"
    // and then "5".
    const long hundredths = std::lround(value * 100.0f);
    const long whole = std::labs(hundredths) / 100;
    const long part = std::labs(hundredths) % 100;
    std::string out = (hundredths < 0 ? "-" : "") + std::to_string(whole);
    if (part != 0) {
        out += "." + std::to_string(part / 10);
        if (part % 10 != 0) out += std::to_string(part % 10);
    }
    return out;
}

void set(const char* path, const std::string& value) { selfview(path).set_text(value); }

// One small person button per id, labelled with the name; a click shows that person.
void list_persons(const char* list, const ordered_set<int>& ids) {
    platform::ui::view& content = selfview(list);
    // The list still holds the buttons of the person shown before.
    content.destroy_children();
    for (int id : ids) {
        platform::ui::view& bt = platform::ui::instantiate("personedit/personbt", content);
        bt.set_name("bt" + std::to_string(id));
        bt.at("Text").set_text(rename(id));
        on_click(bt, [id] { showperson(id); });
    }
}

void fill_form(person& p) {
    set("text0", text("addp_id") + " " + std::to_string(p.id()));
    set("text1/InputField", name_at(namel, p.namel()));
    set("text2/InputField", name_at(given_names(p), p.namef()));
    set("text3/InputField", std::to_string(p.age()));
    set("text4/InputField", p.live() ? "1" : "0");
    set("text5", text("addp_birth") + " " + std::to_string(p.birthm()) + text("addp_month") + std::to_string(p.birthd()) +
                     text("addp_day"));
    set("text13/InputField", std::to_string(p.cha()));
    set("text22/InputField", std::to_string(p.blacknum()));
    set("text6/InputField", decimal_text(p.pre()));
    set("text7/Button/Text", rejob(p.job()));
    set("text8/Button/Text", rename(p.par()));
    set("text9/Button/Text", rename(p.fa()));
    set("text10/Button/Text", rename(p.mo()));
    set("text11/Button/Text", rename(p.ma()));
    set("text16/InputField", decimal_text(p.skill0()));
    set("text17/InputField", decimal_text(p.skill1()));
    set("text18/InputField", decimal_text(p.skills0()));
    set("text19/InputField", decimal_text(p.skills1()));
    set("text20", text("addp_eff") + " " + std::to_string(p.reseteff()));
    set("text21", text("province" + std::to_string(p.prov())));
}

}  // namespace

void showperson(int id) {
    // An id below 1 or without a record leaves the form and infoid as they were.
    if (id < 1) return;
    person* p = dns::find_person(id);
    if (!p) return;
    // Set before the rest, since addtagbt takes the owner of its button from infoid.
    infoid = id;
    refreshface();
    fill_form(*p);
    list_persons("text12/content", p->cds);
    list_persons("text14/content", p->apps);
    selfview("text15/content").destroy_children();
    for (int tag : p->tags) addtagbt(tag);
    // Comes last: unsaved() compares the form with this copy, and one taken earlier would make the
    // filling itself look like an edit.
    remember_form();
}

std::string rename(int id) {
    // getpersonname expects an existing person, so the lookup is done here first.
    const person* p = dns::find_person(id);
    return p ? getpersonname(id) : text("addp_none");
}

std::string getpersonname(int id) {
    const person& p = dns::person_at(id);
    return name_at(namel, p.namel()) + name_at(given_names(p), p.namef());
}

std::string rejob(int j) {
    // Codes up to 199 are looked up in the chart. Higher ones pack a place number into the
    // hundreds: 512 is place 3 with post text "job212", and 2512 is army 5 with "job2012".
    if (j <= 199) {
        const auto* chart = dns::jobstate.find(j);
        return chart ? text("job" + std::to_string(j)) + " " + std::to_string((*chart)[0]) : text("addp_none");
    }
    const bool army = j >= 2000;
    const int base = army ? 2000 : 200;
    const int a = (j - base) / 100;
    return text((army ? "army" : "province") + std::to_string(a)) + text("job" + std::to_string(j - 100 * a));
}

// Writes the new names straight into the record and updates just the two name fields, so that
// whatever else was typed in the form stays.
void randomname() {
    person* p = dns::find_person(infoid);
    if (!p || namel.empty()) return;
    p->namel(platform::rand_range(0, static_cast<int>(namel.size())));
    set("text1/InputField", name_at(namel, p->namel()));
    const auto& given = given_names(*p);
    if (given.empty()) return;
    p->namef(platform::rand_range(0, static_cast<int>(given.size())));
    set("text2/InputField", name_at(given, p->namef()));
}

void addtagbt(int tag) {
    platform::ui::view& bt = platform::ui::instantiate("personedit/personbt", selfview("text15/content"));
    bt.set_name("bt" + std::to_string(tag));
    bt.at("Text").set_text(text("tag" + std::to_string(tag)));
    // Kept with the button, so a click takes the tag from the person it was made for, whatever
    // infoid says by then.
    const int owner = infoid;
    platform::ui::view_ref self_ref = bt.ref();
    on_click(bt, [owner, tag, self_ref] {
        if (person* p = dns::find_person(owner)) p->removetag(tag);
        if (self_ref) self_ref->destroy();
    });
}

}  // namespace addp

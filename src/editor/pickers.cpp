/*
 * Runs the panel from which a tag, a partner or a mentor is picked, and works out how many
 * generations stand above a person. Each picker opens the emptied panel and adds a row per
 * candidate; a row's handler looks the persons up by id, writes the choice, closes the panel and
 * updates the part of the form it concerns. Partner and mentor links are held on both sides, so a
 * change has to release the former one too.
 */
#include "editor/pickers.h"

#include <algorithm>
#include <vector>

#include "editor/editor.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "world/dns.h"

namespace addp {
namespace {

// Steps up one parent link (father or mother) until it ends.
int line_length(int id, int (person::*parent)() const) {
    // Starts with the person itself, so a line leading back to it is caught. With 5 and 8 as each
    // other's parent, the count from 5 stops at 1.
    std::vector<int> seen{id};
    int steps = 0;
    for (const person* p = dns::find_person(id); p;) {
        const int up = (p->*parent)();
        if (up == -1) break;
        if (std::find(seen.begin(), seen.end(), up) != seen.end()) {
            platform::log("addp", "parent links of " + std::to_string(id) + " run in a cycle at " + std::to_string(up));
            break;
        }
        p = dns::find_person(up);
        // A parent without a record ends the line and is not counted.
        if (!p) break;
        seen.push_back(up);
        ++steps;
    }
    return steps;
}

}  // namespace

void open_list() {
    selfview("list").show();
    selfview("list/rect/content").destroy_children();
    selfview("list/savebt/Text").set_text(text("addp_close"));
    on_click(selfview("list/savebt"), close_list);
}

void add_list_row(int key, const std::string& label, std::function<void()> choose) {
    platform::ui::view& row = platform::ui::instantiate("personedit/namebt", selfview("list/rect/content"));
    row.set_name("bt" + std::to_string(key));
    row.set_scale(1.0f);
    row.at("Text").set_text(label);
    on_click(row, std::move(choose));
}

void close_list() { selfview("list").hide(); }

void choosetag() {
    person* p = dns::find_person(infoid);
    if (!p) return;
    const int id = p->id();
    open_list();
    for (std::size_t i = 0; i < dns::tag_r.size(); ++i) {
        const int tag = static_cast<int>(i);
        if (p->tags.contains(tag)) continue;
        add_list_row(tag, text("tag" + std::to_string(tag)), [id, tag] {
            dns::person_at(id).addtag(tag);
            close_list();
            addtagbt(tag);
        });
    }
}

void choosepar() {
    person* p = dns::find_person(infoid);
    if (!p) return;
    const int id = p->id();
    open_list();
    for (const auto& [qid, q] : dns::persons) {
        if (!p->checkcanlove(qid, false) || q->par() != -1) continue;
        add_list_row(qid, rename(qid) + " " + std::to_string(q->age()) + " " + std::to_string(regen(qid)), [id, qid] {
            person& chooser = dns::person_at(id);
            // Done before the new link is written, while chooser.par() still names the former
            // partner, who would otherwise go on pointing here.
            if (person* former = dns::find_person(chooser.par())) former->par(-1);
            chooser.par(qid);
            dns::person_at(qid).par(id);
            close_list();
            selfview("text8/Button/Text").set_text(rename(qid));
        });
    }
}

void choosema() {
    person* p = dns::find_person(infoid);
    if (!p) return;
    const int id = p->id();
    open_list();
    for (const auto& [qid, q] : dns::persons) {
        // Candidates must be strictly older, which also keeps the person itself off the list.
        if (p->age() >= q->age()) continue;
        add_list_row(qid, rename(qid) + " " + std::to_string(q->age()), [id, qid] {
            person& pupil = dns::person_at(id);
            // Picking the present mentor again leaves that mentor's pupil list alone.
            if (pupil.ma() != qid)
                if (person* former = dns::find_person(pupil.ma())) former->apps.erase(id);
            pupil.ma(qid);
            dns::person_at(qid).apps.add(id);
            close_list();
            selfview("text11/Button/Text").set_text(rename(qid));
        });
    }
}

// Follows fathers only and mothers only; a mixed line such as the mother's father is not counted.
// Lines of 3 and 1 give 3.
int regen0(int id) { return std::max(line_length(id, &person::fa), line_length(id, &person::mo)); }

int regen(int id) {
    int d = regen0(id);
    const person* p = dns::find_person(id);
    // A pupil stands at least one generation below its mentor: own lines of 1 and a mentor at 2
    // give 3. The mentor's own mentor is not followed.
    if (p && p->ma() != -1 && dns::persons.contains(p->ma())) d = std::max(d, regen0(p->ma()) + 1);
    return d;
}

// The test is one-sided: id0 must be without a partner, while id1 may have one.
bool checkcanlove0(int id1, int id0) {
    if (id1 == id0 || id1 < 1 || id0 < 1) return false;
    const person* a = dns::find_person(id1);
    const person* b = dns::find_person(id0);
    return a && b && a->sex() != b->sex() && b->par() == -1;
}

}  // namespace addp

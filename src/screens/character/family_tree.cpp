/*
 * Draws one person's relatives as cards on a grid, in two stages. The layout first fixes the
 * person, partner, parents and grandparents in place, then grows the other relatives outward, with
 * t.r as the next column on the right and t.l on the left. Only then is each cell turned into a
 * card. The order of the layout steps matters, because someone who already has a cell is skipped
 * by later rows and the cursors carry over from one row to the next.
 */
#include "screens/character/family_tree.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "faces/face_camera.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "shell/panel_kit.h"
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

// Distance between cells in the content's units: column 2, row 1 lies at 326, 258.
constexpr int colw = 163;
constexpr int rowh = 258;

// The walk's state: the cells so far and the two cursors.
struct placer {
    famitree& t;

    bool has(int id) const { return t.cells.contains(id); }
    // Skipping people who have a cell also ends the recursion when relatives are reachable by more
    // than one path.
    bool skipped(int id) const { return has(id) || !dns::find_person(id); }

    // A fixed cell, made once.
    void fixed(int id, treecell c) { t.cells.add(id, c); }

    std::vector<int> children(int id, bool reversed) const {
        const person& p = dns::person_at(id);
        std::vector<int> ids(p.cds.begin(), p.cds.end());
        // Leftward growth places the last child first, nearest the middle, so the row still reads
        // left to right in set order.
        if (reversed) std::reverse(ids.begin(), ids.end());
        return ids;
    }

    // id hangs at cursor in row, with levels more generations below it; parent's bar (when he has a cell) reaches
    // it. A leaf, or one whose children all stand elsewhere already, takes one column. right picks the side.
    void grow(int id, int row, int levels, int parent, int& cursor, bool right) {
        const bool kids = !dns::person_at(id).cds.empty();
        // Stored before the children are visited, so they find this cell when they stretch its
        // bar.
        t.cells.set(id, treecell{cursor, row, 1, kids ? 1 : 0, 0, 0, 0});
        // Each child overwrites the bar, and the cursor moves outward, so the last one leaves it
        // at full length: children in columns 0, 1 and 2 under a parent in column 0 end with a
        // span of 2. A parent of -1 with no cell gets no bar.
        if (treecell* pc = t.cells.find(parent)) {
            if (right)
                (*pc)[cell::rbar] = cursor - (*pc)[cell::col];
            else
                (*pc)[cell::lbar] = (*pc)[cell::col] - cursor;
        }
        bool placed = false;
        if (levels > 0)
            for (int k : children(id, !right)) {
                if (skipped(k)) continue;
                // The first child takes the same column as its parent. Two leaf children starting
                // at 4 stand in 4 and 5 and leave the cursor at 6, so the parent needs no step of
                // its own.
                grow(k, row - 1, levels - 1, id, cursor, right);
                placed = true;
            }
        if (!placed) {
            cursor += right ? 1 : -1;
            // No child hangs from this cell, so the line downward is taken away.
            t.cells.at(id)[cell::down] = 0;
        }
    }

    // A row of brothers and sisters (or aunts and uncles) under parent's bar; with none placed the side still
    // moves one column outward.
    void side(const std::vector<int>& ids, int row, int parent, int& cursor, bool right) {
        bool placed = false;
        for (int id : ids) {
            if (skipped(id)) continue;
            // The depth follows from the row so that growth stops at row -2: row 0 allows 2
            // generations below it, row 1 allows 3.
            grow(id, row, row + 2, parent, cursor, right);
            placed = true;
        }
        if (!placed) cursor += right ? 1 : -1;
    }
};

// Ids of a's children, then b's not among them, in their set order.
std::vector<int> joined_children(const person* a, const person* b) {
    std::vector<int> ids;
    if (a) ids.assign(a->cds.begin(), a->cds.end());
    if (b)
        for (int k : b->cds)
            if (std::find(ids.begin(), ids.end(), k) == ids.end()) ids.push_back(k);
    return ids;
}

bool has_parent_set(const person& p) { return p.fa() != -1 || p.mo() != -1; }

view& panel() { return this1view("infofami"); }

void show_lines(view& card, const treecell& c) {
    // Everything is hidden first, so the cell's values alone decide which lines appear.
    for (const char* name : {"line", "line1", "line1l", "line1r", "line2"}) card.at(name).hide();
    if (c[cell::up] == 1) card.at("line").show();
    if (c[cell::down] == 1) card.at("line1").show();
    if (c[cell::link] == 1) card.at("line2").show();
    auto bar = [&](const char* name, int span) {
        if (span < 1) return;
        view& b = card.at(name);
        b.show();
        // A span of 2 gives 2 * 163 + 14 = 340.
        b.set_size(static_cast<float>(span * colw + 14), 14.0f);
    };
    bar("line1r", c[cell::rbar]);
    bar("line1l", c[cell::lbar]);
}

void make_card(view& content, int id, const treecell& c) {
    view& card = platform::ui::instantiate("famiface", content);
    card.set_name("bt" + std::to_string(id));
    card.at("namebt/Text").set_text(dns::rename(id));
    card.set_scale(1.0f);
    card.set_position(static_cast<float>(colw * c[cell::col]), static_cast<float>(rowh * c[cell::row]));
    panel_kit::on_click(card.at("namebt"), [id] {
        panel().hide();
        showinfo(id);
    });
    view& face = card.at("Image");
    facecamera0.addface(id, face);
    // The dead keep their card but with a faded face.
    const platform::ui::color tint{1.0f, 1.0f, 1.0f, dns::checklive(id) ? 1.0f : 130.0f / 255.0f};
    // The face may be drawn by either kind of image, so the tint goes to whichever is there.
    if (face.raw_image()) face.raw_image()->tint = tint;
    if (face.image()) face.image()->set_color(tint);
    show_lines(card, c);
}

}  // namespace

// Column 0 stays in the middle, so the wider side counts twice: r = 4 and l = -2 give 9 * 163 +
// 200 = 1667.
int famitree::width() const { return (2 * std::max(r, -l) + 1) * colw + 200; }

famitree layout_famitree(int id) {
    famitree t;
    placer pl{t};
    const person& p = dns::person_at(id);
    const int nkids = static_cast<int>(p.cds.size());
    // A partner still waiting, with waitm at 1 or more, gets no cell.
    const bool married = p.par() != -1 && p.waitm() < 1;

    t.cells.set(id, treecell{0, 0, has_parent_set(p) ? 1 : 0, nkids > 0 ? 1 : 0, nkids >= 2 ? 1 : 0, 0,
                             married ? 1 : 0});
    if (married) pl.fixed(p.par(), treecell{1, 0, 0, nkids > 0 ? 1 : 0, 0, nkids > 0 ? 1 : 0, 0});

    int c = 0;
    for (int k : pl.children(id, false)) {
        if (pl.skipped(k)) continue;
        pl.grow(k, -1, 1, id, c, true);
    }
    const int m = married ? 1 : 0;
    // The first column free for the row of siblings. Three leaf children leave c at 3; a married
    // person with one child has c = 1, and 2 is used to clear the partner in column 1.
    t.r = c > m ? c : m + 1;

    const person* mother = dns::find_person(p.mo());
    const person* father = dns::find_person(p.fa());
    // The parents stand one column to each side, and their bars of length 1 meet above the person.
    if (mother) pl.fixed(mother->id(), treecell{-1, 1, has_parent_set(*mother) ? 1 : 0, 1, 1, 0, 0});
    if (father) pl.fixed(father->id(), treecell{1, 1, has_parent_set(*father) ? 1 : 0, 1, 0, 1, 0});
    const std::vector<int> sibs = joined_children(mother, father);
    const auto self = std::find(sibs.begin(), sibs.end(), id);
    // If neither parent lists the person, the search ends at the end and all the siblings count as
    // elder.
    std::vector<int> elder(sibs.begin(), self);
    std::vector<int> younger;
    if (self != sibs.end()) younger.assign(self + 1, sibs.end());
    // Turned round so that the sibling next in age order stands closest to the person.
    std::reverse(elder.begin(), elder.end());
    // Younger siblings hang from the father's bar on the right, elder ones from the mother's on
    // the left. The cursors are kept for the aunts and uncles, whose children come down into this
    // same row and would otherwise overlap.
    pl.side(younger, 0, father ? father->id() : -1, t.r, true);
    pl.side(elder, 0, mother ? mother->id() : -1, t.l, false);

    if (father) {
        const person* gm = dns::find_person(father->mo());
        const person* gf = dns::find_person(father->fa());
        if (gm) pl.fixed(gm->id(), treecell{1, 2, 0, 1, 0, 0, 0});
        // The grandmother stands right above the father. The grandfather takes that place if no
        // mother is recorded for the father, and otherwise stands one column further out with a
        // bar back.
        if (gf)
            pl.fixed(gf->id(), father->mo() == -1 ? treecell{1, 2, 0, 1, 0, 0, 0} : treecell{2, 2, 0, 1, 0, 1, 0});
        std::vector<int> u = joined_children(gm, gf);
        std::erase(u, father->id());
        pl.side(u, 1, gf ? gf->id() : -1, t.r, true);
    }
    if (mother) {
        const person* gf = dns::find_person(mother->fa());
        const person* gm = dns::find_person(mother->mo());
        if (gf) pl.fixed(gf->id(), treecell{-1, 2, 0, 1, 0, 0, 0});
        // Mirror of the father's side with the roles swapped: here the grandfather stands above
        // the mother and the grandmother moves outward.
        if (gm)
            pl.fixed(gm->id(), mother->fa() == -1 ? treecell{-1, 2, 0, 1, 0, 0, 0} : treecell{-2, 2, 0, 1, 1, 0, 0});
        std::vector<int> v = joined_children(gf, gm);
        std::erase(v, mother->id());
        // The left side fills from the middle outward, so the order is turned round as in
        // children().
        std::reverse(v.begin(), v.end());
        pl.side(v, 1, gf ? gf->id() : -1, t.l, false);
    }
    return t;
}

void showinfofami() {
    view& fami = panel();
    fami.show();
    raise_panel(fami);
    fami.at("bts/enterbt/Text").set_text(dns::af.at("backbt"));
    view& content = fami.at("content");
    panel_kit::on_click(fami.at("bts/enterbt"), [] {
        view& f = panel();
        clearobj(f.at("content"));
        f.hide();
        cleargc();
    });
    // Emptied before the person is looked up, so an unknown infoid leaves an open but empty panel.
    clearobj(content);
    const person* p = dns::find_person(infoid);
    if (!p) return;
    const famitree t = layout_famitree(infoid);
    // The height fits the five rows from 2 down to -2: 5 * 258 plus the same 200 margin as the
    // width makes 1490.
    content.set_size(static_cast<float>(t.width()), 1490.0f);
    content.set_position(0, 0);
    for (const auto& [id, c] : t.cells) {
        // A card that fails is reported and the remaining relatives are still drawn.
        try {
            make_card(content, id, c);
        } catch (const std::exception& e) {
            posterr(std::string("infofami_") + e.what());
        }
    }
}

}  // namespace root

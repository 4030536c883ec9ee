/*
 * Checks the family tree in two stages: root::layout_famitree places relatives in cells on a grid,
 * and the screen draws the cells as cards. The person asked for is at column 0, row 0, with
 * ancestors on the rows above and descendants on negative rows. The layout cases compare whole
 * grids. The screen tests open the tree from the character panel and check positions, lines,
 * dimming and clicks.
 */
#include "screens/character/family_tree.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "faces/face_camera.h"
#include "platform/ui/view.h"
#include "screens/character/info_panel.h"
#include "shell/screen_fixture.h"
#include "world/names.h"
#include "world/person.h"

namespace {

using root::treecell;
using cells = std::vector<std::pair<int, treecell>>;

// Keeps the order in which t.cells yields its entries, so a comparison covers that too. It is not
// id order: in the sibling case the person is created after both parents, yet comes first.
cells in_order(const root::famitree& t) {
    cells out;
    for (const auto& [id, c] : t.cells) out.emplace_back(id, c);
    return out;
}

class family_tree : public main_screen_test {
protected:
    family_tree() { root::register_character_calls(); }
    ~family_tree() override {
        // Both are global and would carry over into the next test.
        root::facecamera0.clear();
        root::infoid = -1;
    }
    static std::string card(int id) { return "infofami/content/bt" + std::to_string(id); }
    platform::ui::view& view_at(const std::string& path) { return s.panel(path); }
    // Opens the tree as a player does: the panel of id, then its family button.
    void open_tree(int id) {
        root::showinfo(id);
        s.click("info/bg/content/famibt");
    }
};

// Each case builds a small family and names the cells expected, in the order the cards are made.
struct tree_case {
    const char* name;
    // Returns the id to lay out together with the expected cells, since ids are known only once
    // the people exist.
    std::function<std::pair<int, cells>(world_builder&)> build;
    // Expected values for the layout's fields of the same names. They do not follow from the
    // outermost column alone: a third child in column 2 goes with r 4, an uncle in column 2 with r
    // 3.
    int r, l;
};

// A cell reads column, row, line above, line below, bar length to the right, bar length to the
// left, and a last flag, set here only on the person whose married partner stands beside them. Bar
// lengths count columns.
const std::vector<tree_case> tree_cases = {
    {"alone",
     [](world_builder& w) {
         person& p = w.add();
         return std::pair{p.id(), cells{{p.id(), {0, 0, 0, 0, 0, 0, 0}}}};
     },
     2, -2},
    {"married with three childless children",
     [](world_builder& w) {
         person& p = w.add(3);
         person& wife = w.spouse(p);
         const int a = w.child(p, &wife).id(), b = w.child(p, &wife).id(), c = w.child(p, &wife).id();
         // The person's bar runs two columns right, over the children at 0, 1 and 2. The wife in
         // column 1 joins it with a bar of one column to the left.
         return std::pair{p.id(), cells{{p.id(), {0, 0, 0, 1, 2, 0, 1}},
                                        {wife.id(), {1, 0, 0, 1, 0, 1, 0}},
                                        {a, {0, -1, 1, 0, 0, 0, 0}},
                                        {b, {1, -1, 1, 0, 0, 0, 0}},
                                        {c, {2, -1, 1, 0, 0, 0, 0}}}};
     },
     4, -2},
    {"one child with two grandchildren",
     [](world_builder& w) {
         person& p = w.add();
         person& kid = w.child(p);
         const int g0 = w.child(kid).id(), g1 = w.child(kid).id();
         // The only child is straight below, so the person needs no bar. The child's bar of 1
         // reaches the grandchild in column 1.
         return std::pair{p.id(), cells{{p.id(), {0, 0, 0, 1, 0, 0, 0}},
                                        {kid.id(), {0, -1, 1, 1, 1, 0, 0}},
                                        {g0, {0, -2, 1, 0, 0, 0, 0}},
                                        {g1, {1, -2, 1, 0, 0, 0, 0}}}};
     },
     3, -2},
    {"betrothed: no partner card",
     [](world_builder& w) {
         person& p = w.add(3);
         person& other = w.add(4);
         p.par(other.id());
         // A wait above 0 means betrothed, not married, so the partner gets no cell.
         p.waitm(3);
         return std::pair{p.id(), cells{{p.id(), {0, 0, 0, 0, 0, 0, 0}}}};
     },
     2, -2},
    {"a child whose only child stands elsewhere already is a leaf",
     [](world_builder& w) {
         person& p = w.add();
         person& x = w.child(p);
         person& a = w.child(p);
         // x is now a child of both p and a. It is placed once, under p in column 0, so a has
         // nobody left below and gets no line or bar.
         a.cds.add(x.id());
         return std::pair{p.id(), cells{{p.id(), {0, 0, 0, 1, 1, 0, 0}},
                                        {x.id(), {0, -1, 1, 0, 0, 0, 0}},
                                        {a.id(), {1, -1, 1, 0, 0, 0, 0}}}};
     },
     3, -2},
    {"two elder siblings and a younger one",
     [](world_builder& w) {
         person& mother = w.add(4, 50);
         person& father = w.spouse(mother);
         // Birth order is e2, e1, p, y. Elder siblings go left, nearest first, so e1 takes column
         // -1 and e2 column -2, while y goes right.
         const int e2 = w.child(mother, &father).id(), e1 = w.child(mother, &father).id();
         person& p = w.child(mother, &father);
         const int y = w.child(mother, &father).id();
         // Together the parents' bars span the four siblings: the mother's from -2 to 0, the
         // father's from 1 back to 0.
         return std::pair{p.id(), cells{{p.id(), {0, 0, 1, 0, 0, 0, 0}},
                                        {mother.id(), {-1, 1, 0, 1, 1, 1, 0}},
                                        {father.id(), {1, 1, 0, 1, 0, 1, 0}},
                                        {y, {1, 0, 1, 0, 0, 0, 0}},
                                        {e1, {-1, 0, 1, 0, 0, 0, 0}},
                                        {e2, {-2, 0, 1, 0, 0, 0, 0}}}};
     },
     3, -4},
    {"both of the father's parents, with an uncle",
     [](world_builder& w) {
         person& gm = w.add(4, 70);
         person& gf = w.spouse(gm);
         person& father = w.child(gm, &gf, 45, 3);
         const int uncle = w.child(gm, &gf, 40, 3).id();
         person& p = w.child(father);
         // The father's bar reaches left to the person in column 0. The grandfather's runs from
         // column 2 back to 1, over the uncle and the father.
         return std::pair{p.id(), cells{{p.id(), {0, 0, 1, 0, 0, 0, 0}},
                                        {father.id(), {1, 1, 1, 1, 0, 1, 0}},
                                        {gm.id(), {1, 2, 0, 1, 0, 0, 0}},
                                        {gf.id(), {2, 2, 0, 1, 0, 1, 0}},
                                        {uncle, {2, 1, 1, 0, 0, 0, 0}}}};
     },
     3, -2},
    {"only the father's father, the father's mother unset",
     [](world_builder& w) {
         person& gf = w.add(3, 70);
         person& father = w.child(gf, nullptr, 45, 3);
         person& p = w.child(father);
         // With no grandmother set, the grandfather takes column 1, straight above the father, and
         // needs no bar.
         return std::pair{p.id(), cells{{p.id(), {0, 0, 1, 0, 0, 0, 0}},
                                        {father.id(), {1, 1, 1, 1, 0, 1, 0}},
                                        {gf.id(), {1, 2, 0, 1, 0, 0, 0}}}};
     },
     3, -2},
    {"the father's mother names no record",
     [](world_builder& w) {
         person& gf = w.add(3, 70);
         person& father = w.child(gf, nullptr, 45, 3);
         // This id gets no cell, yet column 1 stays free for it: the grandfather stands in column
         // 2 with a bar back to 1.
         father.mo(9999);
         person& p = w.child(father);
         return std::pair{p.id(), cells{{p.id(), {0, 0, 1, 0, 0, 0, 0}},
                                        {father.id(), {1, 1, 1, 1, 0, 1, 0}},
                                        {gf.id(), {2, 2, 0, 1, 0, 1, 0}}}};
     },
     3, -2},
    {"aunts without the grandfather's cell hang from no bar",
     [](world_builder& w) {
         person& gm = w.add(4, 70);
         person& father = w.child(gm, nullptr, 45, 3);
         person& aunt = w.child(gm, nullptr, 40, 4);
         const int cousin = w.child(aunt).id();
         person& p = w.child(father);
         // The aunt has a line above, but the grandmother's bar lengths are 0, so nothing reaches
         // column 2. The cousin lands in row 0, the person's own row.
         return std::pair{p.id(), cells{{p.id(), {0, 0, 1, 0, 0, 0, 0}},
                                        {father.id(), {1, 1, 1, 1, 0, 1, 0}},
                                        {gm.id(), {1, 2, 0, 1, 0, 0, 0}},
                                        {aunt.id(), {2, 1, 1, 1, 0, 0, 0}},
                                        {cousin, {2, 0, 1, 0, 0, 0, 0}}}};
     },
     3, -2},
    {"the mother's side, reversed outward from the left",
     [](world_builder& w) {
         person& gm = w.add(4, 70);
         person& gf = w.spouse(gm);
         person& mother = w.child(gm, &gf, 45, 4);
         const int aunt0 = w.child(gm, &gf, 40, 4).id(), aunt1 = w.child(gm, &gf, 38, 4).id();
         person& p = w.child(mother);
         // The grandfather stands above the mother, and his bar of 2 reaches from -1 to -3, over
         // both aunts. The younger aunt is nearer the mother. The grandmother in -2 joins with a
         // bar of 1 to the right.
         return std::pair{p.id(), cells{{p.id(), {0, 0, 1, 0, 0, 0, 0}},
                                        {mother.id(), {-1, 1, 1, 1, 1, 0, 0}},
                                        {gf.id(), {-1, 2, 0, 1, 0, 2, 0}},
                                        {gm.id(), {-2, 2, 0, 1, 1, 0, 0}},
                                        {aunt1, {-2, 1, 1, 0, 0, 0, 0}},
                                        {aunt0, {-3, 1, 1, 0, 0, 0, 0}}}};
     },
     2, -4},
};

TEST_F(family_tree, TheLayoutPlacesEachRelativeOnceWithItsLinesAndBars) {
    for (const tree_case& tc : tree_cases) {
        SCOPED_TRACE(tc.name);
        // Clears the people of the case before, so none of them can turn up as relatives.
        world_builder::reset();
        const auto [id, expected] = tc.build(w);
        const root::famitree t = root::layout_famitree(id);
        EXPECT_EQ(in_order(t), expected);
        EXPECT_EQ(t.r, tc.r);
        EXPECT_EQ(t.l, tc.l);
    }
}

TEST_F(family_tree, ALonePersonGetsOneBareCardOnACanvasOf1015) {
    w.ruler();
    person& p = w.add();
    open_tree(p.id());
    ASSERT_TRUE(s.shown("infofami"));
    EXPECT_EQ(view_at("infofami/content").width(), 1015);
    EXPECT_EQ(view_at("infofami/content").height(), 1490);
    EXPECT_EQ(view_at("infofami/content").children().size(), 1u);
    platform::ui::view& c = view_at(card(p.id()));
    EXPECT_EQ(c.position().x, 0);
    EXPECT_EQ(c.position().y, 0);
    for (const char* line : {"line", "line1", "line1l", "line1r", "line2"}) EXPECT_FALSE(c.at(line).active()) << line;
    EXPECT_EQ(s.ui.text_of(s.in_this1(card(p.id()) + "/namebt/Text")), dns::rename(p.id()));
    EXPECT_EQ(s.ui.text_of(s.in_this1("infofami/bts/enterbt/Text")), dns::af.at("backbt"));

    s.click("infofami/bts/enterbt");
    EXPECT_FALSE(s.shown("infofami"));
    // One frame lets the removal of the card finish before the children are counted.
    s.ui.step_frames(1);
    EXPECT_TRUE(view_at("infofami/content").children().empty());
}

TEST_F(family_tree, CardsShowTheirLinesDimTheDeadAndOpenTheirPanel) {
    w.ruler();
    person& p = w.add(3);
    person& wife = w.spouse(p);
    person& a = w.child(p, &wife);
    person& b = w.child(p, &wife);
    b.live(false);
    open_tree(p.id());

    platform::ui::view& me = view_at(card(p.id()));
    EXPECT_TRUE(me.at("line1").active());
    EXPECT_TRUE(me.at("line2").active());
    EXPECT_FALSE(me.at("line").active());
    ASSERT_TRUE(me.at("line1r").active());
    // One column of 163 plus 14, which is also the bar's height.
    EXPECT_EQ(me.at("line1r").width(), 163 + 14);
    EXPECT_EQ(me.at("line1r").height(), 14);
    platform::ui::view& partner = view_at(card(wife.id()));
    EXPECT_EQ(partner.position().x, 163);
    EXPECT_EQ(partner.at("line1l").width(), 163 + 14);
    // One row down, at 258 a row.
    EXPECT_EQ(view_at(card(b.id())).position().y, -258);
    EXPECT_TRUE(view_at(card(a.id())).at("line").active());

    const auto alpha = [&](int id) { return view_at(card(id) + "/Image").raw_image()->tint.a; };
    EXPECT_FLOAT_EQ(alpha(a.id()), 1.0f);
    EXPECT_FLOAT_EQ(alpha(b.id()), 130.0f / 255.0f);
    EXPECT_EQ(s.ui.text_of(s.in_this1(card(b.id()) + "/namebt/Text")), dns::rename(b.id()));  // named as the living

    // Clicking a name closes the tree and moves the character panel from p to that relative.
    s.click(card(a.id()) + "/namebt");
    EXPECT_FALSE(s.shown("infofami"));
    EXPECT_TRUE(s.shown("info"));
    EXPECT_EQ(root::infoid, a.id());
}

TEST_F(family_tree, APartnerWithoutARecordGetsANamelessDimmedCard) {
    w.ruler();
    person& p = w.add();
    // No wait is set, so 777 counts as a married partner and gets a card even without a person,
    // unlike the grandmother's id 9999 in the layout cases.
    p.par(777);
    open_tree(p.id());
    EXPECT_EQ(s.ui.text_of(s.in_this1(card(777) + "/namebt/Text")), "");
    EXPECT_FLOAT_EQ(view_at(card(777) + "/Image").raw_image()->tint.a, 130.0f / 255.0f);
}

}  // namespace

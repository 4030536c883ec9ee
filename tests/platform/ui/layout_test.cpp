/*
 * Checks how anchors, pivot, size and scale turn a tree of views into canvas rectangles, and how
 * layout groups measure and place children. The trees have no stage, so no frame runs the layouts:
 * preferred sizes can be read straight after a change, but placed rectangles only after
 * apply_layouts. Rectangles count down from the canvas's top-left corner, while positions count
 * upwards.
 */
#include <gtest/gtest.h>

#include "platform/ui/headless.h"
#include "platform/ui/layout.h"

namespace {

using namespace platform::ui;

TEST(Rects, AnchorsPivotAndScaleGiveTheCanvasRectangle) {
    view top("top");
    // A stretched view without a parent takes the whole 1920 x 1080 canvas, which the numbers
    // below build on.
    top.stretch_to_parent();
    view& panel = top.add_child("panel");  // centred 800 x 400
    // Centred: (1920 - 800) / 2 = 560 and (1080 - 400) / 2 = 340.
    panel.set_size(800, 400);
    view& corner = panel.add_child("corner");  // top-left corner, 40 in and 40 down
    corner.anchor_top_left();
    corner.set_size(100, 50);
    corner.set_position(40, -40);
    view& band = panel.add_child("band");  // full width, 60 high at the bottom, inset 10 each side
    band.rect.anchor_min = {0, 0};
    band.rect.anchor_max = {1, 0};
    band.rect.pivot = {0.5f, 0};
    // The size delta is added to the span between the anchors: 800 - 20 = 780 wide, starting at
    // 560 + 10 = 570. The bottom pivot puts the top at 740 - 60 = 680.
    band.rect.size_delta = {-20, 60};

    EXPECT_EQ(absolute_rect(top), (canvas_rect{0, 0, 1920, 1080}));
    EXPECT_EQ(absolute_rect(panel), (canvas_rect{560, 340, 800, 400}));
    EXPECT_EQ(absolute_rect(corner), (canvas_rect{600, 380, 100, 50}));
    EXPECT_EQ(absolute_rect(band), (canvas_rect{570, 680, 780, 60}));
    EXPECT_FLOAT_EQ(band.width(), 780.0f);

    panel.set_scale(0.5f);  // around its centre
    EXPECT_EQ(absolute_rect(panel), (canvas_rect{760, 440, 400, 200}));
    // Children shrink with the panel, offsets included: 40 becomes 20, so the corner starts at 760
    // + 20 and 440 + 20.
    EXPECT_EQ(absolute_rect(corner), (canvas_rect{780, 460, 50, 25}));

    panel.set_width(1000);  // anchors kept, size changes
    // Widths are reported before scaling, so the 0.5 does not show here; the band follows with
    // 1000 - 20.
    EXPECT_FLOAT_EQ(panel.width(), 1000.0f);
    EXPECT_FLOAT_EQ(band.width(), 980.0f);
}

TEST(Rects, ClippingAncestorsCutTheDrawableArea) {
    view top("top");
    top.stretch_to_parent();
    view& frame = top.add_child("frame");
    frame.set_size(200, 200);
    frame.clip_children = true;
    view& item = frame.add_child("item");
    item.set_size(400, 50);
    // The result is the ancestor's whole rectangle, not its overlap with the item. A view's own
    // clip_children does not cut the view itself, so the frame keeps the full canvas.
    EXPECT_EQ(clip_rect(item), absolute_rect(frame));
    EXPECT_EQ(clip_rect(frame), (canvas_rect{0, 0, 1920, 1080}));
}

// A list entry of fixed height, as screens make from templates.
view& entry(view& list, const char* name, float h) {
    view& e = list.add_child(name);
    e.set_size(50, h);
    return e;
}

TEST(LayoutGroups, VerticalListStacksShownChildrenAndReportsItsPreferredHeight) {
    view top("top");
    top.stretch_to_parent();
    view& list = top.add_child("content");
    list.anchor_top_left();
    list.set_size(300, 10);
    layout_group& g = list.add_layout_group(layout_kind::vertical);
    // The two sides come first, then top 10 and bottom 20.
    g.padding = {5, 5, 10, 20};
    g.spacing = 4;
    entry(list, "a", 36);
    entry(list, "hidden", 500).hide();
    entry(list, "b", 60);
    view& label = list.add_child("c");
    label.set_size(300, 1);
    label.add_text().set_text("皇帝皇帝");  // 24pt: 30 high
    // The hidden entry adds neither its height nor a gap. The label counts with its rectangle's
    // height of 1, as heights are not controlled yet.
    EXPECT_FLOAT_EQ(g.preferred_height(), 10 + 36 + 4 + 60 + 4 + 1 + 20);
    g.control_child_height = true;  // labels now count with their preferred height
    EXPECT_FLOAT_EQ(g.preferred_height(), 10 + 36 + 4 + 60 + 4 + 30 + 20);
    EXPECT_FLOAT_EQ(g.preferred_width(), 5 + 300 + 5);  // widths are not controlled: the widest rectangle

    g.control_child_width = true;
    g.expand_child_width = true;
    // Expanded children get 300 - 5 - 5 = 290. The third starts at 10 + 36 + 4 + 60 + 4 = 114.
    apply_layouts(top);
    const canvas_rect list_r = absolute_rect(list);
    EXPECT_EQ(absolute_rect(list.at("a")), (canvas_rect{list_r.x + 5, list_r.y + 10, 290, 36}));
    EXPECT_EQ(absolute_rect(list.at("b")), (canvas_rect{list_r.x + 5, list_r.y + 50, 290, 60}));
    EXPECT_EQ(absolute_rect(list.at("c")), (canvas_rect{list_r.x + 5, list_r.y + 114, 290, 30}));
}

TEST(LayoutGroups, HorizontalAndGridLayouts) {
    view top("top");
    top.stretch_to_parent();
    view& row = top.add_child("row");
    row.anchor_top_left();
    row.set_size(10, 40);
    layout_group& h = row.add_layout_group(layout_kind::horizontal);
    h.spacing = 10;
    view& name = row.add_child("name");
    name.set_size(1, 40);
    name.add_text().set_text("ab皇");  // 24 + 24 = 48 wide
    // A preferred width of -1 sets no override, so the text's own 48 still counts below.
    name.add_layout_element().preferred_width = -1;
    entry(row, "x", 40).set_width(30);
    h.control_child_width = true;
    EXPECT_FLOAT_EQ(h.preferred_width(), 48 + 10 + 30);

    view& grid = top.add_child("grid");
    grid.anchor_top_left();
    grid.set_size(350, 10);
    layout_group& g = grid.add_layout_group(layout_kind::grid);
    g.cell_size = {100, 50};
    g.cell_spacing = {10, 5};
    for (const char* n : {"1", "2", "3", "4", "5"}) grid.add_child(n);
    // Three columns need 3 * 100 + 2 * 10 = 320, a fourth would need 430.
    EXPECT_FLOAT_EQ(g.preferred_height(), 50 + 5 + 50);  // 3 columns fit in 350: two rows
    g.columns = 2;
    EXPECT_FLOAT_EQ(g.preferred_height(), 3 * 50 + 2 * 5);
    apply_layouts(top);
    const canvas_rect gr = absolute_rect(grid);
    // With two columns the fourth cell is in the second column and second row: 100 + 10 across and
    // 50 + 5 down.
    EXPECT_EQ(absolute_rect(grid.at("4")), (canvas_rect{gr.x + 110, gr.y + 55, 100, 50}));
}

}  // namespace

/*
 * Builds small view trees and checks lookup, visibility, destruction, reparenting and cloning on
 * them. Most tests start from small_tree, which holds a duplicate name and a hidden view on
 * purpose; the destruction test takes its tree from a headless_ui, because it needs a loop that
 * can be stepped one frame at a time. A destroyed view is passed over by name lookup at once, but
 * stays among its parent's children until the frame ends.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/ui/headless.h"
#include "platform/ui/view.h"

namespace {

using namespace platform::ui;

// bg1 / input0 / InputField, plus a second "input0" that a lookup must never reach.
std::unique_ptr<view> small_tree() {
    auto top = std::make_unique<view>("top");
    view& bg1 = top->add_child("bg1");
    bg1.add_child("input0").add_child("InputField").add_text().set_text("name");
    bg1.add_child("input0").add_child("InputField").add_text().set_text("shadowed");
    bg1.add_child("hidden").hide();
    return top;
}

TEST(ViewTree, PathLookupWalksNamesAndAnswersNullForAnythingMissing) {
    auto top = small_tree();
    view* field = top->find("bg1/input0/InputField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text_value(), "name");  // the first child of a name wins
    EXPECT_EQ(field->path(), "top/bg1/input0/InputField");
    EXPECT_EQ(top->find(""), top.get());
    EXPECT_NE(top->find("bg1/hidden"), nullptr);  // inactive views are still found

    // An empty segment matches nothing, so a leading, doubled or trailing slash gives null,
    // although the wholly empty path above answers the view itself. InputField/Text is missing
    // because add_text attaches a part to the view and adds no child.
    for (const char* missing : {"bg2", "bg1/input1/InputField", "bg1/input0/InputField/Text", "bg1//input0",
                                "/bg1", "bg1/", "bg1/input0/"})
        EXPECT_EQ(top->find(missing), nullptr) << missing;
    EXPECT_THROW(top->at("bg1/nothing"), game_error);
}

TEST(ViewTree, ShownNeedsEveryAncestorActive) {
    auto top = small_tree();
    view& field = top->at("bg1/input0/InputField");
    EXPECT_TRUE(field.shown());
    top->at("bg1").hide();
    // hide changes only the view's own state: the field stays active while its hidden ancestor
    // makes shown false.
    EXPECT_TRUE(field.active());
    EXPECT_FALSE(field.shown());
    top->at("bg1").show();
    EXPECT_TRUE(field.shown());
}

TEST(ViewTree, DestroyTakesEffectAtTheEndOfTheFrame) {
    headless_ui ui;
    view& list = ui.canvas().add_child("list");
    view& a = list.add_child("a");
    list.add_child("b");
    // The view_ref can still be tested once the view is gone, which the plain reference a does not
    // allow.
    view_ref ref = a.ref();
    bool gone_inside_frame = false;
    ui.loop.after_frames(1, [&] {
        list.destroy_children();
        // Still there until the frame ends, but no longer found by name.
        gone_inside_frame = ref && list.child_count() == 2 && list.find("a") == nullptr;
    });
    ui.step_frames(1);
    EXPECT_TRUE(gone_inside_frame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(list.child_count(), 0u);
    EXPECT_THROW(ui.canvas().destroy(), game_error);
}

TEST(ViewTree, ReparentingAndSiblingOrder) {
    auto top = small_tree();
    view& bg1 = top->at("bg1");
    view& spare = top->add_child("spare");
    // bg1 already has three children, so spare goes in ahead of them at 0 and then moves to 3, the
    // last of four.
    spare.set_parent(bg1, 0);
    EXPECT_EQ(spare.parent(), &bg1);
    EXPECT_EQ(spare.sibling_index(), 0);
    spare.set_as_last_sibling();
    EXPECT_EQ(spare.sibling_index(), static_cast<int>(bg1.child_count()) - 1);
    EXPECT_THROW(bg1.set_parent(spare), game_error);  // under its own subtree
    EXPECT_THROW(top->set_parent(bg1), game_error);   // the top of the tree
}

TEST(ViewTree, CloneCopiesPartsHandlersAndChildrenButNotDestroyedOnes) {
    auto top = small_tree();
    view& src = top->add_child("card");
    int clicks = 0;
    src.add_button().bind_click([&] { ++clicks; });
    src.add_image().material.set("_Hue", 40.0f);
    src.add_child("keep").add_text().set_text("k");
    src.add_child("drop");
    // No frame ends between this call and clone, so the copy itself has to leave out a child
    // already marked as destroyed.
    src.at("drop").destroy();
    auto copy = src.clone();
    EXPECT_EQ(copy->name(), "card");
    EXPECT_EQ(copy->child_count(), 1u);
    EXPECT_EQ(copy->at("keep").text_value(), "k");
    // A copied part must name the copied view as its owner; one still pointing at the source would
    // tie the two trees together.
    EXPECT_EQ(&copy->at("keep").text()->owner(), &copy->at("keep"));
    EXPECT_FLOAT_EQ(copy->image()->material.param("_Hue"), 40.0f);
    copy->button()->click();
    EXPECT_EQ(clicks, 1);
    // This test steps no frames, so the pending destruction is carried out by hand while top still
    // exists.
    flush_destroyed_views();
}

}  // namespace

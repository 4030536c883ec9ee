#include "face_fixture.h"

namespace {

using queue_test = face_test;

TEST_F(queue_test, each_request_is_drawn_in_order_and_a_destroyed_image_is_skipped) {
    person& a = with_face(w.add(3, 30));
    person& b = with_face(w.add(4, 30));
    platform::ui::view top;
    platform::ui::view& first = top.add_child("first");
    platform::ui::view& gone = top.add_child("gone");
    platform::ui::view& again = top.add_child("again");

    root::facecamera0.addface(a.id(), first);
    root::facecamera0.addface(b.id(), gone);
    root::facecamera0.addface(a.id(), again);  // the same person twice: both images are drawn
    gone.destroy();
    loop.step_frames(1);  // destruction happens at the end of the frame; a is composed
    EXPECT_TRUE(root::facecamera0.onshow);
    ASSERT_EQ(root::facecamera0.facelist.size(), 2u);

    // The destroyed request costs its frame at the head and is dropped without drawing.
    for (int i = 0; i < 8; ++i) loop.step_frames(1);
    EXPECT_TRUE(root::facecamera0.facelist.empty());
    EXPECT_FALSE(root::facecamera0.onshow);
    EXPECT_EQ(recorder().renders, 2);
    for (platform::ui::view* v : {&first, &again}) {
        ASSERT_NE(v->raw_image(), nullptr);
        EXPECT_EQ(v->raw_image()->width(), 256);
        EXPECT_EQ(v->raw_image()->height(), 255);
        EXPECT_EQ(v->raw_image()->name, "faceimage");
    }
}

TEST_F(queue_test, addface_drops_requests_whose_image_is_gone) {
    person& a = with_face(w.add());
    platform::ui::view top;
    platform::ui::view& gone = top.add_child("gone");
    platform::ui::view& kept = top.add_child("kept");
    root::facecamera2.onshow = true;  // a drawing in progress holds the queue as it is
    root::facecamera2.addface(a.id(), gone);
    gone.destroy();
    loop.step_frames(1);
    root::facecamera2.addface(a.id(), kept);
    ASSERT_EQ(root::facecamera2.facelist.size(), 1u);
    ASSERT_EQ(root::facecamera2.faceimage.size(), 1u);
    EXPECT_EQ(root::facecamera2.faceimage[0].get(), &kept);
}

TEST_F(queue_test, clear_while_composing_keeps_the_drawing_and_drops_the_rest) {
    person& a = with_face(w.add());
    platform::ui::view top;
    platform::ui::view& img = top.add_child("img");
    platform::ui::view& later = top.add_child("later");
    root::facecamera0.addface(a.id(), img);
    root::facecamera0.addface(a.id(), later);
    loop.step_frames(1);
    ASSERT_TRUE(root::facecamera0.onshow);
    root::facecamera0.clear();
    EXPECT_TRUE(root::facecamera0.facelist.empty());
    EXPECT_TRUE(root::facecamera0.faceimage.empty());
    loop.step_frames(3);
    EXPECT_EQ(img.raw_image()->height(), 255);
    EXPECT_EQ(later.raw_image()->height(), 0);
    EXPECT_EQ(recorder().renders, 1);
    EXPECT_GE(recorder().unloads, 1);
}

TEST_F(queue_test, both_rigs_draw_in_the_same_frames) {
    person& a = with_face(w.add(3));
    person& b = with_face(w.add(4));
    platform::ui::view top;
    platform::ui::view& one = top.add_child("one");
    platform::ui::view& two = top.add_child("two");
    root::facecamera0.addface(a.id(), one);
    root::facecamera2.addface(b.id(), two);
    loop.step_frames(1);
    EXPECT_TRUE(root::facecamera0.onshow);
    EXPECT_TRUE(root::facecamera2.onshow);
    // Each rig keeps its own layers and materials.
    EXPECT_EQ(root::facecamera0.rig.layer("body").sprite.resource, "body/c3");
    EXPECT_EQ(root::facecamera2.rig.layer("body").sprite.resource, "body/c4");
    loop.step_frames(1);
    EXPECT_EQ(recorder().renders, 2);
    EXPECT_EQ(one.raw_image()->height(), 255);
    EXPECT_EQ(two.raw_image()->height(), 255);
}

TEST_F(queue_test, an_image_destroyed_during_the_wait_gets_nothing_and_the_rig_goes_on) {
    person& a = with_face(w.add());
    platform::ui::view top;
    platform::ui::view& img = top.add_child("img");
    root::facecamera0.addface(a.id(), img);
    loop.step_frames(1);
    img.destroy();
    loop.step_frames(2);
    EXPECT_FALSE(root::facecamera0.onshow);
    EXPECT_EQ(recorder().renders, 0);
}

TEST_F(queue_test, a_new_drawing_replaces_the_pixels_and_clears_the_placeholder_sprite) {
    person& a = with_face(w.add());
    platform::ui::view top;
    platform::ui::view& img = top.add_child("img");
    img.add_image().set_sprite("ui_blank");
    root::facecamera0.addface(a.id(), img);
    loop.step_frames(3);
    EXPECT_TRUE(img.image()->sprite.empty());
    const auto first_revision = img.raw_image()->revision();
    root::facecamera0.addface(a.id(), img);
    loop.step_frames(3);
    EXPECT_GT(img.raw_image()->revision(), first_revision);
    EXPECT_EQ(img.raw_image()->pixels().size(), 256u * 255u * 4u);
}

}  // namespace

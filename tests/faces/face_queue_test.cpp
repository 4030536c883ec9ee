/*
 * Checks the way from a face request to finished pixels. addface puts a person id and a target
 * view on the queue of one camera, the frame loop draws the queue, and the view's raw image
 * receives the result, while the recording renderer counts renders and source releases. Nothing is
 * drawn until step_frames runs, so a view can be destroyed or the queue cleared between the two.
 * The cameras and the recorder are shared by the tests: SetUp empties the queues and the render
 * count, but the release count runs on.
 */
#include "face_fixture.h"

namespace {

using queue_test = face_test;

TEST_F(queue_test, the_whole_queue_is_drawn_in_one_frame_and_a_destroyed_image_is_skipped) {
    person& a = with_face(w.add(3, 30));
    person& b = with_face(w.add(4, 30));
    platform::ui::view top;
    platform::ui::view& first = top.add_child("first");
    platform::ui::view& gone = top.add_child("gone");
    platform::ui::view& again = top.add_child("again");

    root::facecamera0.addface(a.id(), first);
    root::facecamera0.addface(b.id(), gone);
    root::facecamera0.addface(a.id(), again);  // the same person twice: both images are drawn
    gone.destroy();  // gone from the moment it is destroyed, before the end of the frame removes it
    loop.step_frames(1);
    EXPECT_TRUE(root::facecamera0.facelist.empty());
    EXPECT_FALSE(root::facecamera0.onshow);
    // Three requests give two renders: the one for the destroyed view is passed over, and the
    // repeated person is drawn again rather than shared between the images.
    EXPECT_EQ(recorder().renders, 2);
    for (platform::ui::view* v : {&first, &again}) {
        ASSERT_NE(v->raw_image(), nullptr);
        EXPECT_EQ(v->raw_image()->width(), 256);
        EXPECT_EQ(v->raw_image()->height(), 255);
        EXPECT_EQ(v->raw_image()->name, "faceimage");
    }
}

TEST_F(queue_test, the_sources_are_released_once_no_face_was_drawn_for_a_while) {
    person& a = with_face(w.add(3, 30));
    platform::ui::view top;
    platform::ui::view& img = top.add_child("img");
    // The number of half-second frames that fill the hold. The first frame of a run draws, so a
    // run of this length has one idle frame too few for a release.
    const int idle_frames = static_cast<int>(faces::faceCamera::source_hold_seconds / 0.5);
    // SetUp does not reset releases, so later counts are compared with the value found here.
    const int before = recorder().releases;
    root::facecamera0.addface(a.id(), img);
    loop.step_frames(idle_frames, 0.5);  // drawn, then idle a frame short of the hold
    EXPECT_EQ(recorder().releases, before);
    root::facecamera0.addface(a.id(), img);  // drawn again: the wait starts over
    loop.step_frames(idle_frames, 0.5);
    EXPECT_EQ(recorder().releases, before);
    // The run before stopped one idle frame short, so two more carry the wait past the hold.
    loop.step_frames(2, 0.5);
    EXPECT_EQ(recorder().releases, before + 1);
    loop.step_frames(3 * idle_frames, 0.5);
    EXPECT_EQ(recorder().releases, before + 1);  // once for an idle spell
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
    // facelist and faceimage run side by side, one id for one image, so a dropped request has to
    // leave both.
    ASSERT_EQ(root::facecamera2.facelist.size(), 1u);
    ASSERT_EQ(root::facecamera2.faceimage.size(), 1u);
    EXPECT_EQ(root::facecamera2.faceimage[0].get(), &kept);
}

TEST_F(queue_test, clear_drops_the_requests_not_yet_drawn) {
    person& a = with_face(w.add());
    platform::ui::view top;
    platform::ui::view& img = top.add_child("img");
    platform::ui::view& later = top.add_child("later");
    root::facecamera0.addface(a.id(), img);
    loop.step_frames(1);
    root::facecamera0.addface(a.id(), later);
    // The first image was drawn a frame earlier and keeps its pixels; the second was only queued,
    // so its raw image stays at height 0 in the frames that follow.
    root::facecamera0.clear();
    EXPECT_TRUE(root::facecamera0.facelist.empty());
    EXPECT_TRUE(root::facecamera0.faceimage.empty());
    loop.step_frames(3);
    EXPECT_EQ(img.raw_image()->height(), 255);
    EXPECT_EQ(later.raw_image()->height(), 0);
    EXPECT_EQ(recorder().renders, 1);
    EXPECT_GE(recorder().unloads, 1);
}

// Each camera has its own queue, rig and onshow, so one frame finishes a request on both. The two
// persons differ in sex code, so layers shared between the rigs would show up as a wrong atlas.
TEST_F(queue_test, both_rigs_draw_in_the_same_frames) {
    person& a = with_face(w.add(3));
    person& b = with_face(w.add(4));
    platform::ui::view top;
    platform::ui::view& one = top.add_child("one");
    platform::ui::view& two = top.add_child("two");
    root::facecamera0.addface(a.id(), one);
    root::facecamera2.addface(b.id(), two);
    loop.step_frames(1);
    // Each rig keeps its own layers and materials.
    EXPECT_EQ(root::facecamera0.rig.layer("body").sprite.resource, "body/c3");
    EXPECT_EQ(root::facecamera2.rig.layer("body").sprite.resource, "body/c4");
    EXPECT_FALSE(root::facecamera0.onshow);
    EXPECT_FALSE(root::facecamera2.onshow);
    EXPECT_EQ(recorder().renders, 2);
    EXPECT_EQ(one.raw_image()->height(), 255);
    EXPECT_EQ(two.raw_image()->height(), 255);
}

// Destroying the card takes the image inside it along, though destroy is not called on the image
// itself. Its request comes first in the queue, so the second image shows that the rig skips it
// and goes on.
TEST_F(queue_test, an_image_under_a_destroyed_view_gets_nothing_and_the_rig_goes_on) {
    person& a = with_face(w.add());
    platform::ui::view top;
    platform::ui::view& card = top.add_child("card");
    platform::ui::view& img = card.add_child("img");
    platform::ui::view& next = top.add_child("next");
    root::facecamera0.addface(a.id(), img);
    root::facecamera0.addface(a.id(), next);
    card.destroy();
    loop.step_frames(2);
    EXPECT_FALSE(root::facecamera0.onshow);
    EXPECT_EQ(recorder().renders, 1);
    EXPECT_EQ(next.raw_image()->height(), 255);
}

TEST_F(queue_test, a_list_of_faces_arrives_in_the_same_frame) {
    platform::ui::view top;
    // The pointers are kept while more children are added to top, so add_child must leave earlier
    // children where they are.
    std::vector<platform::ui::view*> cards;
    for (int i = 0; i < 12; ++i) {
        // The sex codes 3 and 4 alternate, so the rig changes atlas between neighbours while it
        // draws all twelve in one frame.
        person& p = with_face(w.add(3 + i % 2, 30));
        cards.push_back(&top.add_child("card" + std::to_string(i)));
        root::facecamera2.addface(p.id(), *cards.back());
    }
    loop.step_frames(1);
    for (platform::ui::view* card : cards) EXPECT_EQ(card->raw_image()->height(), 255) << card->name();
    EXPECT_EQ(recorder().renders, 12);
}

TEST_F(queue_test, a_new_drawing_replaces_the_pixels_and_clears_the_placeholder_sprite) {
    person& a = with_face(w.add());
    platform::ui::view top;
    platform::ui::view& img = top.add_child("img");
    img.add_image().set_sprite("ui_blank");
    root::facecamera0.addface(a.id(), img);
    loop.step_frames(3);
    EXPECT_TRUE(img.image()->sprite.empty());
    // Read before the second request, since both drawings go to the same view and the revision
    // tells them apart.
    const auto first_revision = img.raw_image()->revision();
    root::facecamera0.addface(a.id(), img);
    loop.step_frames(3);
    EXPECT_GT(img.raw_image()->revision(), first_revision);
    // Four bytes a pixel: 256 x 255 x 4 = 261120. After two drawings the size is still that of
    // one, so pixels are replaced and not appended.
    EXPECT_EQ(img.raw_image()->pixels().size(), 256u * 255u * 4u);
}

}  // namespace

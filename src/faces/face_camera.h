#pragma once
// The two face rigs of the game scene and their queue of requests. A screen that shows a person's face calls
// `addface(id, image)` on one of them and goes on; a frame or two later the image's raw-image part receives the
// face as 256 × 255 pixels named "faceimage". `root::facecamera0` draws single faces, `root::facecamera2` the faces
// of long lists; each draws its whole queue in the next frame, in order, so the faces of a list arrive together.
//
// Files: face_camera.cpp (queue and loop), face_drawing.cpp (composition, looks, failure path, render),
// costumes.cpp (what a person wears).
#include <memory>
#include <vector>

#include "faces/face_rig.h"
#include "platform/clock.h"
#include "platform/ui/view.h"

namespace faces {

class faceCamera {
public:
    faceCamera() = default;
    faceCamera(const faceCamera&) = delete;
    faceCamera& operator=(const faceCamera&) = delete;

    // ---- the queue (face_camera.cpp) ----

    // Queues a drawing of person id into img (a view; its raw image part is added when missing), then drops the
    // requests whose image is gone. No test on the id: each request is drawn, the same id any number of times.
    void addface(int id, platform::ui::view& img);
    // Removes every request whose image no longer exists, keeping the order of the others.
    void clearface();
    // Drops every pending request (the world reset); a drawing in progress still completes into its image.
    void clear();
    // One pass of the loop: draws every queued request whose image still exists, in order, and empties the queue.
    // The rig runs it every frame once started; tests may call it too.
    void mainloop();
    // After a frame of dt seconds: once no face was drawn for source_hold_seconds, the renderer lets go of what the
    // drawings were made from (the atlases; the sprites cut from them stay). Clicks through looks in a row keep
    // them, an idle screen does not hold them.
    void release_when_idle(double dt);
    static constexpr double source_hold_seconds = 5.0;
    // Runs mainloop and release_when_idle every frame on the current frame loop (again after the loop changed).
    // addface calls it.
    void start();

    // ---- one drawing (face_drawing.cpp) ----

    // Composes the face of id on the rig and renders it into img at once. A failure while composing is reported to
    // the error log (a person with a past life and no face of its own gets the past life's face) and ends the
    // drawing.
    void creatface(int id, platform::ui::view_ref img);
    // The composition alone (creatface's first step); true when the rig is dressed for the person.
    bool compose(int id);
    // The render step: draws the dressed rig into img (when it still exists) and clears onshow.
    void render_into(const platform::ui::view_ref& img);

    // ---- state ----

    face_rig rig;  // layers and the materials bodym, eyem, hairm, clothm, acchm, normalm
    bool onshow = false;
    std::vector<int> facelist;
    std::vector<platform::ui::view_ref> faceimage;

private:
    platform::frame_loop* loop_ = nullptr;
    std::weak_ptr<void> loop_alive_;
    bool drew_ = false;         // a face was drawn since the last frame's release_when_idle
    bool holds_sources_ = false;
    double idle_seconds_ = 0;  // expires with the loop's per-frame task (a loop ended, another may reuse its address)
    std::vector<std::uint8_t> pixels_;  // reused render target
};

// Whether a target image still exists: a destroyed view (or one under a destroyed view) counts as gone from the
// moment it is destroyed, before the end of the frame removes it.
bool image_exists(const platform::ui::view_ref& img);

}  // namespace faces

namespace root {

// The controller's two face rigs: single faces (top bar, information panel, audiences, dialogs) and long lists
// (the people list, the memory screen, choosing a mother).
inline faces::faceCamera facecamera0;
inline faces::faceCamera facecamera2;

}  // namespace root

/*
 * Queues face requests and draws them on the frame loop. addface appends to two lists that share
 * an index, facelist and faceimage, and makes sure the loop task runs. Each frame that task draws
 * the queue, then counts idle time towards releasing the drawing sources.
 */
#include "faces/face_camera.h"

#include <utility>

#include "platform/face_render.h"

namespace faces {

bool image_exists(const platform::ui::view_ref& img) {
    // A null reference skips this loop and gives false below.
    for (const platform::ui::view* v = img.get(); v; v = v->parent())
        if (v->destroyed()) return false;
    return static_cast<bool>(img);
}

void faceCamera::addface(int id, platform::ui::view& img) {
    if (!img.raw_image()) img.add_raw_image();
    facelist.push_back(id);
    faceimage.push_back(img.ref());
    clearface();
    start();
}

void faceCamera::clearface() {
    size_t kept = 0;
    for (size_t i = 0; i < facelist.size(); ++i) {
        if (!image_exists(faceimage[i])) continue;
        facelist[kept] = facelist[i];
        faceimage[kept] = std::move(faceimage[i]);
        ++kept;
    }
    facelist.resize(kept);
    faceimage.resize(kept);
}

void faceCamera::clear() {
    facelist = {};
    faceimage = {};
    platform::unload_unused_assets();
}

void faceCamera::mainloop() {
    // Every face asked for so far is drawn in this pass (about half a millisecond each), so a list that opens
    // shows its faces together rather than one every other frame.
    if (onshow) return;
    // The queue is emptied before drawing starts, so a request made meanwhile waits for the next
    // pass and cannot disturb this loop.
    std::vector<int> ids = std::move(facelist);
    std::vector<platform::ui::view_ref> images = std::move(faceimage);
    facelist.clear();
    faceimage.clear();
    for (size_t i = 0; i < ids.size(); ++i)
        if (image_exists(images[i])) creatface(ids[i], std::move(images[i]));
    if (!ids.empty()) drew_ = true;
}

void faceCamera::release_when_idle(double dt) {
    if (std::exchange(drew_, false)) {
        holds_sources_ = true;
        idle_seconds_ = 0;
        return;
    }
    idle_seconds_ += dt;
    if (holds_sources_ && idle_seconds_ >= source_hold_seconds) {
        platform::face_render().release_sources();
        holds_sources_ = false;
    }
}

void faceCamera::start() {
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    // A matching address does not prove that the task still runs; the token held by the task's
    // lambda expires once the loop drops it.
    if (!loop || (loop == loop_ && !loop_alive_.expired())) return;
    auto alive = std::make_shared<char>();
    loop_ = loop;
    loop_alive_ = alive;
    loop->every_frame([this, alive](double dt) {
        mainloop();
        release_when_idle(dt);
    });
}

}  // namespace faces

#include "faces/face_camera.h"

#include "platform/face_render.h"

namespace faces {

bool image_exists(const platform::ui::view_ref& img) {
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
    if (onshow || facelist.empty()) return;
    const int id = facelist.front();
    platform::ui::view_ref img = faceimage.front();
    facelist.erase(facelist.begin());
    faceimage.erase(faceimage.begin());
    if (image_exists(img)) creatface(id, std::move(img));
}

void faceCamera::start() {
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    if (!loop || (loop == loop_ && !loop_alive_.expired())) return;
    auto alive = std::make_shared<char>();
    loop_ = loop;
    loop_alive_ = alive;
    loop->every_frame([this, alive](double) { mainloop(); });
}

}  // namespace faces

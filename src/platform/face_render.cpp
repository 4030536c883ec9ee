/*
 * Sends face drawing through one process-wide pointer, falling back to a lasting recorder while it
 * is null, so callers need no check.
 */
#include "platform/face_render.h"

#include <algorithm>

namespace platform {

namespace {
recording_face_renderer& stand_in() {
    static recording_face_renderer renderer;
    return renderer;
}
face_renderer*& installed() {
    static face_renderer* renderer = nullptr;
    return renderer;
}
}  // namespace

face_renderer& face_render() { return installed() ? *installed() : stand_in(); }

// The renderer must outlive its installation: pass nullptr before destroying it.
void install_face_renderer(face_renderer* renderer) { installed() = renderer; }

void unload_unused_assets() { face_render().unload_unused(); }

recording_face_renderer& face_render_stand_in() { return stand_in(); }

void recording_face_renderer::render(std::span<const face_layer_draw> layers, int width, int height,
                                     std::vector<std::uint8_t>& rgba) {
    ++renders;
    last.clear();
    // Materials are copied, since the caller's pointers may not outlive the call; null becomes a
    // default material.
    for (const face_layer_draw& l : layers) last.push_back({l.sprite, l.material ? *l.material : ui::material{}});
    // Negative sizes count as 0; 256 × 256 gives 262144 zero bytes.
    rgba.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
}

}  // namespace platform

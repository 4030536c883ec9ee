#pragma once
// The face rigs of the game scene and their queue of requests. A screen that shows a person's face calls
// `addface(id, image)` and goes on; the face is drawn into the image on a later frame. Until the renderer is
// built the requests are only queued.
#include <vector>

#include "platform/ui/view.h"

namespace faces {

class faceCamera {
public:
    faceCamera() = default;
    faceCamera(const faceCamera&) = delete;
    faceCamera& operator=(const faceCamera&) = delete;

    // Queues a drawing of person id into img, then drops the requests whose image is gone.
    void addface(int id, platform::ui::view& img);
    // Drops every pending request (the world reset).
    void clear();

    std::vector<int> facelist;
    std::vector<platform::ui::view_ref> faceimage;
};

}  // namespace faces

namespace root {

// The controller's two face rigs: single faces and long lists.
inline faces::faceCamera facecamera0;
inline faces::faceCamera facecamera2;

}  // namespace root

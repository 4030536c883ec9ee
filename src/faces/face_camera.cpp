#include "faces/face_camera.h"

namespace faces {

void faceCamera::addface(int id, platform::ui::view& img) {
    facelist.push_back(id);
    faceimage.push_back(img.ref());
    for (size_t i = faceimage.size(); i-- > 0;)
        if (!faceimage[i]) {
            faceimage.erase(faceimage.begin() + static_cast<long>(i));
            facelist.erase(facelist.begin() + static_cast<long>(i));
        }
}

void faceCamera::clear() {
    facelist.clear();
    faceimage.clear();
}

}  // namespace faces

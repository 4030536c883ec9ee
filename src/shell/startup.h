#pragma once
// The controller's start: the scene's views. (The start routine and the identifiers come with the start-up.)
#include <string>

namespace platform::ui {
class view;
}

namespace root {

// ---- the scene (built once from the template "scene" under the stage's canvas) ----
// The controller's own view: the background "Image", "space0", the top bar and the main screen's panels.
inline platform::ui::view* self = nullptr;
inline platform::ui::view* this1 = nullptr;    // the main game canvas: dialogs, the creation panel, the black screen
inline platform::ui::view* canvas2 = nullptr;  // the overlay canvas of the transition mask
inline platform::ui::view* canvas3 = nullptr;  // the language canvas
// Instantiates the scene under top and sets the view references above.
void build_scene(platform::ui::view& top);
// Forgets the references (the views belong to the stage).
void drop_scene();
// The view at path below the controller's own view / the main game canvas; game_error without a scene.
platform::ui::view& selfview(const std::string& path);
platform::ui::view& this1view(const std::string& path);

}  // namespace root

#pragma once
// The scene's views and the install's identity: what every screen reaches without the start-up. The start-up
// (game/startup.h) builds the scene and fills the identity from the preferences.
#include <optional>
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
inline platform::ui::view* canvas4 = nullptr;  // the canvas of the load's progress bar and error dialogs
// Instantiates the scene under top and sets the view references above.
void build_scene(platform::ui::view& top);
// Forgets the references (the views belong to the stage).
void drop_scene();
// The view at path below the controller's own view / the main game canvas; game_error without a scene.
platform::ui::view& selfview(const std::string& path);
platform::ui::view& this1view(const std::string& path);
// The view at path below base, named what in the error; game_error when base is null (no scene).
platform::ui::view& scene_part(platform::ui::view* base, const std::string& path, const char* what);
// Hides every panel: all children of the controller's view but the background and "space0", all children of the
// main canvas but the notice line, the error line and "space0"; then shows the background.
void clearscreen();
// Puts a panel that opens over everything its canvas shows, so nothing opens beneath what the player looks at: on
// the main canvas over every panel and dialog but the tutorial's hands and the wait icon; on the controller's view
// over its panels but below the main canvas. Elsewhere it becomes the last child.
void raise_panel(platform::ui::view& panel);

// ---- per-install identifiers and the account ("uuid0", "uuid1", "username", "pw") ----
inline std::string _uuid;
inline std::optional<std::string> _uuidnum;  // absent until the start routine sets it
inline std::string _username;
inline std::string _pw;

}  // namespace root

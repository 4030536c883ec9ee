#pragma once
// The controller's start: the scene's views, the per-install identifiers kept in the preferences, the choice
// between a first launch (language, then a new game) and a later one (the load of the save), and the language
// chooser that the settings screen reuses.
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

// ---- per-install identifiers and the account ("uuid0", "uuid1", "username", "pw") ----
inline std::string _uuid;
inline std::optional<std::string> _uuidnum;  // absent until the start routine sets it
inline std::string _username;
inline std::string _pw;

// ---- the start ----
// The start routine, once when the scene starts: texts and tables, the identifiers, then the language chooser and
// a new game on a first launch, else the load of the save.
void start();
// The load of save set 0 and the notice ticker, side by side.
void startall();
// The language chooser: type 1 on a first launch (a new game follows the choice), any other value a change of
// language in a running game.
void showsetlan(int type);
// Binds the controller names of the start and the new game ("newgame", the opening steps).
void register_startup_calls();

// A start-up failure the game cannot go on from (a missing or malformed preset cast): a full screen with the
// text key's words (when the table has them) and the detail, and a button that quits.
void showfatal(const std::string& key, const std::string& detail);

}  // namespace root

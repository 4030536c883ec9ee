#pragma once
// The cast editor's scene (`addp`): a scene of its own, apart from the game's, in which the preset cast is
// authored on the world registries with dns::onedit set, one person at a time on the form, and written to the
// three cast files by Save. The scene's views are assets/views/personedit/addp.json, below `self`.
//
// Files: editor.cpp (scene start, the button table, the person list), person_form.cpp (showing a person, names,
// office labels, tag buttons), form_save.cpp (Save), face_editor.h (the face preview and panel), cast_files.h (the
// three files), person_creation.h (new persons, children, pupils), pickers.h (the list panel, the tag, partner and
// mentor pickers, generation depth), feelings.h (the feelings editor, the consistency pass, prestige and kinship
// seeding), office_map.h (the office map, automatic appointment, the office picker), history_seeding.h (the start
// histories and home provinces).
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/random.h"

#include "platform/ui/view.h"
#include "world/ordered.h"

namespace addp {

inline ordered_map<std::string, std::string> af;  // the editor's own text table ("chstext/af", whatever the language)
inline std::vector<std::string> namel;            // surnames; person::namel indexes it
inline std::vector<std::string> namef3;           // given names of sex code 3
inline std::vector<std::string> namef4;           // given names of every other sex code
inline int infoid = -1;                           // the person on the form; -1 until one is shown
inline platform::ui::view* self = nullptr;        // the scene's top view

// A view of the scene by path (game_error when it is missing).
platform::ui::view& selfview(const std::string& path);
// addp::af[key], or "" (with a log line) for a key the table lacks: a form must show whatever the cast holds.
std::string text(const std::string& key);
// Binds a click, replacing the button's handlers. A failure of the action is logged and ends it.
void on_click(platform::ui::view& button, std::function<void()> action);

// A whole number from a to b, both included (the editor's draws name both ends).
inline int whole(int a, int b) { return platform::rand_range(a, b + 1); }

// The whole text as a number of T, or nothing (empty, trailing characters, out of range, not finite).
template <typename T>
std::optional<T> parse_number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// ---- editor.cpp ----
// The scene start: onedit set, the office chart, the text table and name lists, the cast files read, person 1
// shown and every person listed, the 18 buttons and the three seeding buttons bound. The scene is instantiated under top.
void start(platform::ui::view& top);
// Appends the person's button to the person list: the full name, a space and the generation depth.
void addpbt(int id);

// ---- person_form.cpp ----
// Fills the form with that person and makes it the shown one; an id below 1, or one not in the cast, does nothing.
void showperson(int id);
// The full name (surname directly followed by the given name of the person's sex), or "无" for an unknown id.
std::string rename(int id);
// The full name; game_error for an unknown id.
std::string getpersonname(int id);
// The label of an office: "job<j> <level>" up to 199 ("无" without a chart entry), province + post for local
// posts from 200, army + post from 2000.
std::string rejob(int jobcode);
// New random surname and given name for the shown person, at once in the record.
void randomname();
// Appends a tag button to the form's tag list; a click removes the tag from the person shown then.
void addtagbt(int tag);

// ---- form_save.cpp ----
// Save: every field of the form checked first; then all stored and the cast files written, or nothing stored.
// The message line says which: saved, or why not (a name not in its list, a field that is not a number, files
// that may not or could not be written, a folder that may not be written).
void savegame();
// The form's fields as typed, one text (what counts as an edit not yet saved).
std::string form_text();
// Every form field's edits reach forget_saved_if_changed.
void watch_form_edits();

// ---- leaving.cpp ----
// The message line "msg" at the top of the right column.
void say(const std::string& words);
// "Saved" on the message line, until the work differs from what was saved (forget_saved_if_changed).
void say_saved();
// Clears a "saved" that no longer holds; every click and every edit of a form field asks.
void forget_saved_if_changed();
// The panel "ask" over everything: words and yes (then the action), with no when question (else one button
// that only closes, the action still run).
void ask(const std::string& words, std::function<void()> yes, bool question);
// What is saved: the cast as just read or written, the form as just shown or saved.
void remember_cast();
void remember_form();
// Whether quitting now would lose work: the cast differs from what was read or written, or the form from what it
// showed.
bool unsaved();
// The back key: closes the panel on top (the question, the office map, a list, the face panel); on the form it
// quits, asking first when there is unsaved work.
void onbackkey(const std::function<void()>& quit);

}  // namespace addp

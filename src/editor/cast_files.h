#pragma once
// The editor's copy of the preset cast: three files in its data folder, written and read as one set.
//
// Saving writes the three texts under staged names (final name + ".new"), then the journal "/fpersoncommit.txt"
// naming them; writing the journal is the commit point, after which the staged files are moved into place and the
// journal removed. A save cut off before the journal leaves the previous set as it was; one cut off after it is
// finished by the next save or start. So the folder always holds a whole set, old or new.
#include <string>

#include "editor/cast_texts.h"
#include "platform/files.h"

namespace addp {

inline constexpr cast_names file_names{"/fperson.txt", "/fpersonf.txt", "/fpersonlog.txt"};
inline const std::string staged_ending = ".new";

// A folder's set of the three files and its journal: the editor's, or the game's assets (tools/install-cast and
// tools/make-cast write assets/preperson the same way).
struct cast_set {
    cast_names names;
    const char* journal;
};
inline constexpr cast_set editor_set{file_names, "/fpersoncommit.txt"};
inline constexpr cast_set asset_set{{"/fperson.json", "/fpersonf.json", "/fpersonlog.json"}, "/fpersoncommit.json"};

// Writes the three texts as one set (staged, journal, moves). game_error when it fails before the journal; the
// folder then holds the previous set.
void write_cast_set(platform::file_store& files, const cast_set& set, const cast_texts& texts);

// False once the files the editor started from could not be read: it then never writes over them.
inline bool cast_writable = true;
// Why they could not be read (the file and entry at fault), for the editor's notice; "" when they were.
inline std::string cast_unread_reason;

// Writes all three files from the registries (every person saved with `oc` false). game_error when the set could
// not be written (the previous set stays) or when the editor may not write (cast_writable false).
void savef();
// Reads the three files into the registries at the scene start. No person file: nothing is read. A set that does
// not parse or breaks the cast's invariants is reported to the platform log with its reason, left untouched on
// disk and not loaded, cast_writable turns false and cast_unread_reason says why; the answer is false then.
bool loadf();

// Finishes a save cut off after its journal and drops staged files of one cut off before it. A journal naming
// anything but the three files is damage: game_error, nothing moved.
void finish_cast_commit(platform::file_store& files, const cast_set& set = editor_set);

}  // namespace addp

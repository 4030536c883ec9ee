/*
 * Reads a cast saved by the editor from a given folder and returns its texts unchanged once they
 * have passed the parser and cast_fault. The parsed form serves only for checking and is then
 * discarded.
 */
#include "editor/cast_install.h"

#include <filesystem>

#include "editor/cast_files.h"
#include "platform/error.h"
#include "platform/files.h"

namespace addp {

cast_texts checked_editor_cast(const std::string& folder) {
    // Checked before the store is made: the store would create a folder that is not there.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw game_error(folder + " is not a folder: give the folder the cast editor saved in (vyr-editor --data DIR)");
    const platform::disk_file_store files(folder);
    const cast_names& own = file_names;
    // Kept in named strings because cast_names holds bare pointers, which must stay valid through
    // parse_cast.
    const std::string persons = files.path_of(own.persons), faces = files.path_of(own.faces),
                      log = files.path_of(own.log);
    for (const char* name : {own.persons, own.faces, own.log})
        if (!files.exists(name))
            throw game_error(files.path_of(name) + " does not exist: the cast editor writes its three files there " +
                             "when it saves (vyr-editor --data " + folder + ")");
    cast_texts texts{files.read_text(own.persons), files.read_text(own.faces), files.read_text(own.log)};
    const parsed_cast cast = parse_cast(texts, {persons.c_str(), faces.c_str(), log.c_str()});
    // Needs its own test, since cast_fault finds nothing wrong with an empty cast.
    if (cast.persons.empty()) throw game_error(persons + " holds nobody");
    if (const std::string fault = cast_fault(cast); !fault.empty()) throw game_error("the cast in " + folder + ": " + fault);
    return texts;
}

}  // namespace addp

#pragma once
// The install id that keys the save cipher: which id the folder's sets were written under, taken back when the
// preferences' copy of it has changed, and a copy of it kept beside the sets, apart from the preferences.
#include <string>

namespace root {

// The copy of the id kept beside the sets (owner-only).
inline const std::string kept_install_id = "/install_id.key";

enum class id_match {
    as_stored,  // the stored id is the sets' (or no set names its game: sets written before manifests, or none)
    recovered,  // the stored id names none of the sets' games; another that does, and opens them, was found
    none,       // the sets name a game no id found here names: their key is lost
};
struct sets_key {
    std::string id;  // "" for none
    id_match match = id_match::as_stored;
};

// The id the folder's sets were written under, judged by the game their manifests name
// (save_set::game_identity): the stored one when it names their game, or when no set names one; else the first
// of the kept copy, the stored one without control characters (a zeroed byte of a damaged preferences file) and
// the stored one with any one character changed (a flipped bit, a slip of a hand edit) that names their game
// and opens them. A stored id that names none but still opens them stays, as it always loaded.
sets_key install_id_of_the_sets(const std::string& stored);

// Keeps id beside the sets when the copy there is another (a folder that cannot be written keeps none).
void keep_install_id(const std::string& id);

}  // namespace root

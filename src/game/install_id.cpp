/*
 * Finds the id that decrypts the folder's save sets when the stored one may have been damaged.
 * install_id_of_the_sets collects the games the sets name, then tries candidates from the
 * likeliest to the broadest, and accepts a replacement only if its identity is among those games
 * and it decrypts that set's keyed ints. keep_install_id writes the separate copy that
 * read_kept_id later offers as the first candidate.
 */
#include "game/install_id.h"

#include <map>

#include "persistence/cipher.h"
#include "persistence/save_set.h"
#include "platform/files.h"
#include "platform/log.h"
#include "world/stores.h"

namespace root {
namespace {

// Longer than any id the game makes: a copy past it is not one.
constexpr size_t longest_id = 256;

std::string read_kept_id() {
    try {
        const platform::file_store& files = platform::data_files();
        if (files.exists(kept_install_id)) return files.read_text(kept_install_id, longest_id);
    } catch (const std::exception& e) {
        platform::log("start", std::string("the kept install id cannot be read: ") + e.what());
    }
    return "";
}

// Whether id opens the set: its keyed ints decrypt and read.
bool opens(const std::string& id, const std::string& suffix) {
    // A wrong id may show as an exception or as text that does not parse; both count as not
    // opening, so the search goes on.
    try {
        const platform::file_store& files = platform::data_files();
        const std::string keys = dns::DecryptDES(save_set::read_plain_text(files, "/ints_key" + suffix), id);
        const std::string values = dns::DecryptDES(save_set::read_plain_text(files, "/ints_value" + suffix), id);
        mydicint ints;
        return !keys.empty() && !values.empty() && ints.setre(keys, values);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

sets_key install_id_of_the_sets(const std::string& stored) {
    // The game each set's manifest names, with a set that names it.
    std::map<std::string, std::string> named;
    for (const std::string* suffix : {&save_set::current, &save_set::backup, &save_set::lastgood}) {
        const std::string game = save_set::game_named(platform::data_files(), *suffix);
        // emplace keeps the first set for a game: when current and backup name the same one,
        // candidates are tested against current.
        if (!game.empty()) named.emplace(game, *suffix);
    }
    if (named.empty() || named.count(save_set::game_identity(stored))) return {stored, id_match::as_stored};
    auto names_and_opens = [&named](const std::string& id) {
        const auto it = named.find(save_set::game_identity(id));
        // opens comes last so that only an id naming a known game costs the file reads and the
        // decryption.
        return !id.empty() && it != named.end() && opens(id, it->second);
    };
    std::string bare;
    for (const char c : stored)
        if (static_cast<unsigned char>(c) >= 0x20) bare += c;
    for (const std::string& id : {read_kept_id(), bare})
        if (id != stored && names_and_opens(id)) return {id, id_match::recovered};
    std::string changed = stored;
    for (size_t at = 0; at < changed.size(); ++at) {
        // A printable character has 94 others to try, so a printable 32-character id gives at most
        // 3,008 candidates.
        for (int c = 0x20; c < 0x7f; ++c) {
            if (c == static_cast<unsigned char>(stored[at])) continue;
            changed[at] = static_cast<char>(c);
            if (names_and_opens(changed)) return {changed, id_match::recovered};
        }
        // Put back before the next place, so each candidate differs from stored in one character
        // only.
        changed[at] = stored[at];
    }
    for (const auto& [game, suffix] : named)
        if (!stored.empty() && opens(stored, suffix)) return {stored, id_match::as_stored};
    return {"", id_match::none};
}

void keep_install_id(const std::string& id) {
    // An empty id, as returned with id_match::none, must not overwrite the copy already kept.
    if (id.empty() || read_kept_id() == id) return;
    try {
        platform::data_files().write_text(kept_install_id, id, platform::file_access::owner_only);
    } catch (const std::exception& e) {
        platform::log("start", std::string("the install id is not kept beside the sets: ") + e.what());
    }
}

}  // namespace root

/*
 * Keeps the editor's cast on disk as one set, using staged files and a journal, and carries it
 * between disk and the registries. A save turns the registries into texts, stages them, writes the
 * journal, then moves the files into place. Both saving and loading first settle whatever an
 * interrupted save left behind. A failed load turns cast_writable off, and savef checks that flag
 * before it touches the disk.
 */
#include "editor/cast_files.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "platform/log.h"
#include "world/dns.h"

namespace addp {
namespace {

constexpr std::size_t max_file_bytes = std::size_t{512} << 20;
// The order persons, faces, log is relied on by write_cast_set, which pairs these names with its
// contents by index.
std::array<std::string, 3> files_of(const cast_set& set) {
    return {set.names.persons, set.names.faces, set.names.log};
}

std::string staged(const std::string& name) { return name + staged_ending; }

void drop_staged(platform::file_store& files, const cast_set& set) {
    // Only what is there: opening a cast in a folder that may not be written must change nothing.
    for (const std::string& name : files_of(set))
        if (files.exists(staged(name))) files.remove(staged(name));
}

std::string read(const platform::file_store& files, const std::string& name) {
    return files.read_text(name, max_file_bytes);
}

}  // namespace

void finish_cast_commit(platform::file_store& files, const cast_set& set) {
    const std::string journal = set.journal;
    if (!files.exists(journal)) {
        drop_staged(files, set);
        return;
    }
    const auto set_files = files_of(set);
    // Parsing with exceptions off turns broken text into a discarded value, which is not an array,
    // so a damaged journal ends in the game_error below.
    const nlohmann::json listed = nlohmann::json::parse(read(files, journal), nullptr, false);
    if (!listed.is_array()) throw game_error(journal + ": not a list of files");
    // The whole list is checked before the first move, so one bad name leaves every file where it
    // was.
    for (const auto& name : listed)
        if (!name.is_string() || std::find(set_files.begin(), set_files.end(), name.get<std::string>()) == set_files.end())
            throw game_error(journal + ": names a file that is not of the cast");
    for (const auto& name : listed) {
        const std::string final_name = name.get<std::string>();
        // A move done before the cut is not done again.
        if (files.exists(staged(final_name))) files.move(staged(final_name), final_name);
    }
    // Removed last: if a move fails or is cut off, the journal survives and the next call carries
    // on. Without it, drop_staged would delete the new files not yet moved.
    files.remove(journal);
}

void write_cast_set(platform::file_store& files, const cast_set& set, const cast_texts& texts) {
    // An earlier committed save must be finished first, or the staged files its journal names
    // would be overwritten.
    finish_cast_commit(files, set);
    const auto set_files = files_of(set);
    const std::array<const std::string*, 3> contents{&texts.persons, &texts.faces, &texts.log};
    try {
        for (std::size_t k = 0; k < set_files.size(); ++k) files.write_text(staged(set_files[k]), *contents[k]);
        files.write_text(set.journal, nlohmann::json(set_files).dump());
    } catch (const game_error&) {
        drop_staged(files, set);
        throw;
    }
    // Outside the try on purpose of order: once the journal exists the staged files are the new
    // set, and dropping them after a failed move would leave a mix of old and new.
    for (const std::string& name : set_files) files.move(staged(name), name);
    files.remove(set.journal);
}

void savef() {
    if (!cast_writable) throw game_error("the cast files could not be read; not writing over them");
    // The texts are built before write_cast_set runs, so a history record refused by
    // write_cast_texts leaves the disk untouched.
    write_cast_set(platform::data_files(), editor_set, write_cast_texts());
}

bool loadf() {
    platform::file_store& files = platform::data_files();
    cast_unread_reason.clear();
    try {
        finish_cast_commit(files);
        if (!files.exists(file_names.persons)) return true;
        if (!files.exists(file_names.faces)) throw game_error(std::string(file_names.faces) + ": missing");
        // The log text stays empty because parse_persons_and_faces does not read it. The log file
        // is optional here, unlike the faces, and without one dns::saveinfohistory keeps its
        // contents.
        const cast_texts texts{read(files, file_names.persons), read(files, file_names.faces), ""};
        parsed_cast cast = parse_persons_and_faces(texts, file_names);
        const bool with_log = files.exists(file_names.log);
        if (with_log) parse_log(cast, read(files, file_names.log), file_names.log);
        if (const std::string fault = cast_fault(cast); !fault.empty()) throw game_error(fault);
        auto log = std::move(cast.log);
        store_persons_and_faces(cast);
        platform::log("loadf", std::to_string(dns::persons.size()));
        if (with_log) dns::saveinfohistory = std::move(log);
        return true;
    } catch (const game_error& e) {
        cast_writable = false;
        cast_unread_reason = e.what();
        platform::log("loadf", "cast not read: " + cast_unread_reason);
        return false;
    }
}

}  // namespace addp

#pragma once
// The save file set: one complete copy of the game is the 21 parts of dns::files plus three numbered,
// append-only families, all carrying one suffix. This file names them, reads and writes their encodings,
// copies and deletes whole sets, appends the dead persons and history records, and commits a save as a whole.
//
// Commit: the save writes every changed file under a staged name (final name + ".new") and, once all are
// written, one journal file "/savecommit.sa" that lists them. Writing the journal is the commit point; the
// staged files are then moved into place and the journal removed. A save cut off before the journal leaves the
// previous set untouched (the staged files are dropped); one cut off after it is finished by the next save or
// load (finish_commit). So a reader always sees the previous set or the new one, never a mix. Copies of whole
// sets go through the same journal. Staged files of a save cut off before its journal are never read.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/json.h"
#include "world/history_log.h"
#include "world/records.h"

namespace save_set {

// ---- suffixes ----
inline const std::string current = ".sa";      // the running game; the only set the save writes
inline const std::string backup = "_backup.sa";  // the set as it was before the running save
inline const std::string lastgood = "_backup1.sa";  // the last set that loaded without error
inline const std::string temp = "temp.sa";     // a spare copy of the current set
// The archive slots 0 to 4 ("_memory0.sa" ...).
std::string memory_suffix(int slot);

// ---- names ----
// "/" + part + suffix.
std::string part_file(const std::string& part, const std::string& suffix);
// The numbered families, in the order the set operations walk them.
inline const std::string old_log_family = "/persons_log";
inline const std::string log_family = "/zpersons_log";
inline const std::string dead_family = "/zdeadpersons_value";
inline const std::vector<std::string> families{old_log_family, log_family, dead_family};
// family + index + suffix ("/zdeadpersons_value0.sa").
std::string numbered_file(const std::string& family, int index, const std::string& suffix);

// ---- limits ----
inline constexpr long long file_size_limit = 5000000;  // a numbered file beyond this starts the next index
inline constexpr size_t dead_chunk = 2000;             // dead-person texts per append
inline constexpr size_t log_chunk = 500000;            // history records per append
// Deleting a family walks past missing indexes until this many in a row are missing, so a stray file beyond a
// gap is removed with its set and cannot rejoin a later game.
inline constexpr int gap_walk = 16;
// The most a compressed file of a set may inflate to when its kind is not known (the archive's spare copies).
inline constexpr size_t max_inflated_bytes = size_t{768} << 20;
// What a file of a set may hold, stored and inflated, by its kind: a file beyond it was not written by the game.
struct file_bounds {
    size_t stored;
    size_t inflated;  // for the compressed kinds; 0 for the plain ones
};
file_bounds bounds_of(const std::string& name);

// The suffix of a file of a set (a part, a numbered file or the manifest, "/ints_key_backup.sa" → "_backup.sa"),
// or "" for any other name. Only the suffixes of the game's own sets count.
std::string suffix_of(const std::string& name);

// ---- encodings ----
// The UTF-8 text of a compressed file (zlib), held to the bounds of its kind; bad or oversized data is a
// game_error. read_plain_text reads a plain part likewise.
std::string read_compressed_text(const platform::file_store& files, const std::string& name);
std::string read_plain_text(const platform::file_store& files, const std::string& name);
platform::byte_buffer compress_text(const std::string& text);
// The items of an itemlist text (each item followed by ","): the text without its last character, as the
// inner part of a list. Empty text gives an empty inner part.
std::string itemlist_inner(const std::string& text);
// What the readers take of a list, checked while reading (before anything is built of an item beyond them):
// more items, or an item longer, than the game writes make the text bad.
struct item_bounds {
    size_t items;
    size_t item_bytes;  // the text of one item
};
// Persons in one set, dead and living: far above a long reign's (a few thousand die in a century beside the
// 1,500 the world lets live), far below what would exhaust memory even for empty records.
inline constexpr size_t max_persons = 150000;
inline constexpr item_bounds person_items{max_persons, size_t{16} << 20};
// Faces: one a person, and again at each change of look.
inline constexpr item_bounds face_items{1000000, 64 << 10};
using ::max_record_ints;  // world/records.h
// A face of the longest record fits its item in the face part, each int at its widest and a "," after it.
static_assert(max_record_ints * 12 + 64 <= face_items.item_bytes);
// The text of the history log, all its files together. What the load holds of it costs about twice its text,
// so this bound is what keeps memory in hand; a century's reign writes about 3 million records (some 90 MiB),
// far below it. The save that would take the log past it fails before writing, so no set the game writes is
// refused for it.
inline constexpr size_t max_log_text = size_t{512} << 20;
// An itemlist of JSON strings read as the strings. Bad text throws.
std::vector<std::string> read_string_items(const std::string& text, const char* what, item_bounds bounds);
// The strings of a {"re":[...]} wrapper as the game writes it, read like an itemlist.
std::vector<std::string> read_wrapped_strings(const std::string& text, const char* what, item_bounds bounds);
// The int arrays of an itemlist one by one, through one reused record (for lists too large to hold parsed).
void for_each_int_item(const std::string& text, const char* what, const std::function<void(std::vector<int>&)>& take);
// The shortest records the game writes: a history record holds its owner, year, month and type
// (world/records.h); a gossip its lifetime, type and subject; an event its type.
using ::history_record_ints;
inline constexpr size_t gossip_record_ints = 3;
inline constexpr size_t event_record_ints = 1;
// The records of a history log file one by one, like for_each_int_item; a record shorter than the game writes
// makes the text bad.
void for_each_history_record(const std::string& text, const std::function<void(std::vector<int>&)>& take);
// What the records read from a part may cost in memory: a small multiple of the part's text (with room for the
// few records of a short part). A text whose records would cost more is bad.
size_t records_cost_bound(size_t text_bytes);
// A JSON list of int arrays ("[[1,2],[3]]"), each of at least min_ints ints, held to records_cost_bound.
std::vector<std::vector<int>> read_int_list(std::string_view text, const char* what, size_t min_ints);
// A JSON array of exactly `lists` such lists ("[[[1]],[]]"), all held to one records_cost_bound.
std::vector<std::vector<std::vector<int>>> read_int_lists(std::string_view text, const char* what, size_t lists);
// Checked reads of saved JSON: ints must be integral numbers within the int range, lists must be arrays.
std::vector<int> int_list(const platform::json& value, const char* what);

class transaction;
// The appends to a compressed itemlist file (the numbered families, the face part). A file this program wrote
// last is continued where its stream ends, so a month compresses only its own items; any other (an older save,
// a set restored from its backup, a file of another folder) is read back and written whole once.
// Appends items (each followed by ",") to file name, which must exist.
void append_compressed_items(transaction& tx, const std::string& name, const std::string& items);
// Writes text as the whole of file name, ready to be continued.
void write_compressed_items(transaction& tx, const std::string& name, const std::string& text);

// ---- what the appends have written ----
// The appended files of a set (the two face parts, then each numbered family from index 0 up to the first missing
// index) with their sizes. A save compares what the last commit left with what is there: an appended file gone
// or of another size lost items, and its family is written whole again from memory.
std::map<std::string, long long> appended_files(const platform::file_store& files, const std::string& suffix);
// Which of the appended kinds lost files between then and now: the faces, the dead persons, the history log.
// The same flags name the kinds a save writes whole (save.h, root::write_whole_at_next_save).
struct lost_appends {
    bool faces = false;
    bool dead = false;
    bool log = false;
    bool any() const { return faces || dead || log; }
    // Whether file name (one of appended_files) is of a kind set here.
    bool covers(const std::string& name) const;
    lost_appends& operator|=(const lost_appends& other) {
        faces |= other.faces;
        dead |= other.dead;
        log |= other.log;
        return *this;
    }
};
lost_appends lost_between(const std::map<std::string, long long>& then, const std::map<std::string, long long>& now);
// Stages the removal of every file of family in the set (past short gaps), so the next append starts at index 0.
void remove_family(transaction& tx, const std::string& family, const std::string& suffix);

// ---- the commit ----
inline const std::string journal = "/savecommit.sa";
inline const std::string staged_ending = ".new";
// A journal that names anything but the folder's own set files is kept here, never followed.
inline const std::string damaged_journal = "/savecommit_bad.sa";

// ---- the manifest ----
// Each commit that changes a set writes, beside its parts, "/manifest" + suffix: the set's commit number and
// every file of the set with its size and digest. A load checks the set against it; a set without one (written
// before there were manifests) loads as it is.
inline const std::string manifest_part = "/manifest";
// Why set suffix does not match its manifest ("" when it does, or when it has none).
std::string manifest_fault(const platform::file_store& files, const std::string& suffix);
// The first file the set's manifest lists that is missing or of another size ("" when none is, or when it has
// none): the cheap look that a set just written or copied is whole, without reading its files.
std::string manifest_gap(const platform::file_store& files, const std::string& suffix);
// Whether the set's manifest names another game than this install's (a set written under another key).
bool of_another_game(const platform::file_store& files, const std::string& suffix);
// The same for the game a save names (game_identity), as a save off the main thread must ask.
bool of_another_game(const platform::file_store& files, const std::string& suffix, const std::string& game);
// The game the set's manifest names ("" when it has none, names none or does not read).
std::string game_named(const platform::file_store& files, const std::string& suffix);
// Once this install has committed a set with a manifest, the preference names its game: from then on a set of
// that game without a manifest is damaged, not old.
inline const std::string manifest_era_pref = "savemanifests";
// The commit number of the set (0 for a set without a manifest).
long long commit_number(const platform::file_store& files, const std::string& suffix);
// The game a manifest names for an install id: a digest of it, never the id (which keys the cipher).
std::string game_identity(const std::string& install_id);

// The writes of one save: staged until commit. Reads and existence tests see the staged state.
class transaction {
public:
    explicit transaction(platform::file_store& files);  // for this install's game, read now
    // A save off the main thread names the game its snapshot was taken for: the install id may change meanwhile.
    transaction(platform::file_store& files, std::string game);
    ~transaction();  // drops what was staged when not committed
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;

    bool exists(const std::string& name) const;
    long long size(const std::string& name) const;
    platform::byte_buffer read_bytes(const std::string& name) const;
    void write_bytes(const std::string& name, platform::byte_view bytes);  // stages, noting size and digest
    void write_text(const std::string& name, const std::string& text);
    // Stages a copy of an existing file (its bytes as they are now) under the name to.
    void copy_in(const std::string& from, const std::string& to);
    // Stages the removal of name (nothing when it does not exist at commit).
    void remove(const std::string& name);
    std::string read_compressed_text(const std::string& name) const;

    // Stages the manifest of every set changed (unless the change copies one in), writes the journal, then moves
    // the staged files into place. A staged file gone or cut before the journal is a game_error (nothing commits). Once the journal is written the save stands, even when a later move fails (the
    // next save or load finishes it).
    void commit();
    // Drops the staged files (the set stays as it was).
    void rollback();
    bool committed() const { return committed_; }
    // The appended files of set suffix (as appended_files lists them) once this commit is done, given those the
    // folder held before it: each file staged with the size written, without those removed.
    std::map<std::string, long long> appended_after(std::map<std::string, long long> before,
                                                    const std::string& suffix) const;
    const std::string& game() const { return game_; }  // the game its manifests name

private:
    bool is_staged(const std::string& name) const;
    void stage_manifest(const std::string& suffix);
    platform::file_store& files_;
    std::string game_;
    struct digest {
        long long size = 0;
        std::uint32_t crc = 0;
    };
    std::map<std::string, digest> digests_;  // of the files staged by write_bytes
    std::vector<std::string> staged_;   // final names written under their staged names
    std::vector<std::string> removed_;  // final names to delete at commit
    bool committed_ = false;
};

// Finishes a commit that was cut off after its journal: removes and moves what the journal lists (by renames in
// the folder: no free space needed), then the journal. Nothing when there is no journal; safe to run again after
// it was cut off itself. A journal that does not read, or names anything but the set files of this folder, is
// damage: it is moved aside unfollowed and the answer says why ("" otherwise). A folder that cannot be written
// is a game_error; the sets then read through the journal (journal_view).
std::string finish_commit(platform::file_store& files);

// The folder as it stands once a pending journal is done, without writing: a file the journal moves reads from
// its staged copy, one it removes is missing. Writes are refused. With no (sound) journal, the folder as it is.
class journal_view final : public platform::file_store {
public:
    explicit journal_view(const platform::file_store& files);
    bool exists(const std::string& name) const override;
    long long size(const std::string& name) const override;
    platform::byte_buffer read_limited(const std::string& name, size_t max_bytes) const override;
    void write_bytes(const std::string& name, platform::byte_view bytes, platform::file_access access) override;
    void copy(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;
    void move(const std::string& from, const std::string& to) override;

private:
    std::string source(const std::string& name) const;  // "" when removed
    const platform::file_store& files_;
    std::vector<std::string> moves_, removes_;
};

}  // namespace save_set

namespace root {

// Copies the set oname onto the set dname (nothing when equal), replacing the target set as a whole: the
// source's parts and its numbered files (from index 0 to the first missing one) are staged, the target's old
// files listed for removal, and both done in one commit. A copy short of a file its manifest lists (deleted
// while it ran) is a game_error, and the target stays as it was.
void copysavewithname(const std::string& oname, const std::string& dname);
// Deletes every file of the set; numbered files are deleted past a gap too, so no old file can rejoin later.
void deletesavewithname(const std::string& backup);
// Moves the set oname to dname file by file (renames: no space needed), replacing dname's files; for a set that
// failed to load, kept for a later look before anything overwrites it.
void movesetaside(const std::string& oname, const std::string& dname);
// ".sa" → "_backup.sa", then checks the copy file by file; a copy that does not match is a game_error.
void savebackup();
// "_backup.sa" → ".sa".
void resaveclear();
// ".sa" → "temp.sa".
void copysavetemp();

// The appends to the numbered files of ".sa" (through the save's transaction). savedeadperson takes the texts
// of dns::deadpersonstring in map order; savelog takes the records of dns::saveinfohistory.
void savedeadperson(save_set::transaction& tx, std::vector<std::string> texts);
// savelog answers the length of the text it appended; room is the most it may append (save_set::max_log_text
// less what the log holds), beyond which it fails before anything of it is written.
size_t savelog(save_set::transaction& tx, const history_log& records, size_t room = save_set::max_log_text);

}  // namespace root

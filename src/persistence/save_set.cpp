#include "persistence/save_set.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <map>
#include <optional>

#include "persistence/save.h"
#include "platform/compress.h"
#include "platform/compress_append.h"
#include "platform/files.h"
#include "platform/error.h"
#include "platform/json.h"
#include "platform/log.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace save_set {
namespace {

std::string staged_name(const std::string& name) { return name + staged_ending; }

// Every file of a set: the parts, then each family from index 0, walking past short gaps.
std::vector<std::string> files_of_set(const platform::file_store& files, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& part : dns::files) {
        const std::string name = part_file(part, suffix);
        if (files.exists(name)) names.push_back(name);
    }
    if (files.exists(manifest_part + suffix)) names.push_back(manifest_part + suffix);
    for (const auto& family : families) {
        int missing = 0;
        for (int k = 0; missing < gap_walk; ++k) {
            const std::string name = numbered_file(family, k, suffix);
            if (files.exists(name)) {
                names.push_back(name);
                missing = 0;
            } else {
                ++missing;
            }
        }
    }
    return names;
}

// The files a loader reads of a set: the parts, then each family from index 0 up to the first missing one.
std::vector<std::string> readable_files_of_set(const platform::file_store& files, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& part : dns::files) {
        const std::string name = part_file(part, suffix);
        if (files.exists(name)) names.push_back(name);
    }
    for (const auto& family : families)
        for (int k = 0;; ++k) {
            const std::string name = numbered_file(family, k, suffix);
            if (!files.exists(name)) break;
            names.push_back(name);
        }
    return names;
}

}  // namespace

std::string memory_suffix(int slot) { return "_memory" + std::to_string(slot) + ".sa"; }

std::string part_file(const std::string& part, const std::string& suffix) { return "/" + part + suffix; }

std::string numbered_file(const std::string& family, int index, const std::string& suffix) {
    return family + std::to_string(index) + suffix;
}

namespace {

constexpr size_t mib = size_t{1} << 20;

bool is_numbered(const std::string& name, const std::string& family, std::string& suffix) {
    if (!name.starts_with(family)) return false;
    size_t k = family.size();
    const size_t digits = k;
    while (k < name.size() && name[k] >= '0' && name[k] <= '9') ++k;
    // Indexes are written without leading zeros and stay short.
    if (k == digits || k - digits > 6 || (name[digits] == '0' && k - digits > 1)) return false;
    suffix = name.substr(k);
    return true;
}

bool known_suffix(const std::string& suffix) {
    if (suffix == current || suffix == backup || suffix == lastgood || suffix == temp) return true;
    for (int slot = 0; slot < 5; ++slot)
        if (suffix == memory_suffix(slot)) return true;
    // Sets kept aside after a failed load, and those of an earlier game whose key was lost ("_lost" + a date).
    if (suffix == "_broken.sa" || suffix == "_broken1.sa" || suffix == "_broken2.sa") return true;
    if (!suffix.starts_with("_lost") || !suffix.ends_with(".sa")) return false;
    const std::string stamp = suffix.substr(5, suffix.size() - 8);
    return !stamp.empty() && stamp.size() <= 16 &&
           stamp.find_first_not_of("0123456789bc") == std::string::npos;
}

}  // namespace

std::string suffix_of(const std::string& name) {
    std::string suffix;
    for (const auto& family : families)
        if (is_numbered(name, family, suffix)) return known_suffix(suffix) ? suffix : "";
    // The longest part name first: "/persons_value1" before "/persons_value".
    size_t best = 0;
    for (const auto& part : dns::files) {
        const std::string head = "/" + part;
        if (head.size() > best && name.starts_with(head) && known_suffix(name.substr(head.size()))) {
            best = head.size();
            suffix = name.substr(head.size());
        }
    }
    if (best == 0 && name.starts_with(manifest_part) && known_suffix(name.substr(manifest_part.size())))
        suffix = name.substr(manifest_part.size());
    return suffix;
}

// Bounds by kind, each well above what a long game writes and far below what would exhaust a phone:
// - the living persons are rewritten whole each save (a few KB per person, tens of thousands alive at most);
// - the faces only grow, about 200 bytes a face;
// - a numbered file stops growing once it passes 5,000,000 stored bytes, plus one chunk (2,000 persons or
//   500,000 records, each a few MB compressed); its text compresses about five to eight times;
// - the keyed stores and the plain lists hold one value per key or record.
file_bounds bounds_of(const std::string& name) {
    std::string suffix;
    for (const auto& family : families)
        if (is_numbered(name, family, suffix)) return {32 * mib, 192 * mib};
    if (name.starts_with("/persons_value1") || name.starts_with("/persons_face1")) return {64 * mib, 256 * mib};
    if (name.starts_with("/persons_value") || name.starts_with("/persons_face")) return {256 * mib, 0};
    if (name.starts_with(manifest_part) || name.starts_with(journal.substr(0, journal.size() - 3))) return {mib, 0};
    return {64 * mib, 0};
}

std::string read_compressed_text(const platform::file_store& files, const std::string& name) {
    const file_bounds bounds = bounds_of(name);
    const platform::byte_buffer bytes = files.read_limited(name, bounds.stored);
    return platform::decompress_text(bytes, bounds.inflated ? bounds.inflated : max_inflated_bytes);
}

std::string read_plain_text(const platform::file_store& files, const std::string& name) {
    return files.read_text(name, bounds_of(name).stored);
}

platform::byte_buffer compress_text(const std::string& text) {
    return platform::compress_parallel(platform::as_bytes(text), 9, platform::compress_threads());
}

std::string itemlist_inner(const std::string& text) {
    if (text.empty()) return text;
    return text.substr(0, text.size() - 1);
}

namespace {

// Where the last write of a compressed itemlist file left it: the file's bytes (by size and checksum) and the
// end of its text, which the next append compresses against. Kept by file name for this program's run.
struct stream_end {
    size_t size = 0;
    std::uint32_t crc = 0;
    std::string window;
};

// Never destroyed: a save still writing when the program ends is joined by an exit handler that runs after
// the destructors of statics made later (this map is first made by the save itself).
std::map<std::string, stream_end>& stream_ends() {
    static auto* ends = new std::map<std::string, stream_end>;
    return *ends;
}

std::string window_of(const std::string& text) {
    return text.size() > platform::deflate_window ? text.substr(text.size() - platform::deflate_window) : text;
}

void write_stream(transaction& tx, const std::string& name, const platform::byte_buffer& bytes, std::string window) {
    tx.write_bytes(name, bytes);
    stream_ends()[name] = stream_end{bytes.size(), platform::crc32_of(bytes), std::move(window)};
}

}  // namespace

void write_compressed_items(transaction& tx, const std::string& name, const std::string& text) {
    write_stream(tx, name, platform::compress_parallel(platform::as_bytes(text), 9, platform::compress_threads()),
                 window_of(text));
}

void append_compressed_items(transaction& tx, const std::string& name, const std::string& items) {
    const platform::byte_buffer old = tx.read_bytes(name);
    auto known = stream_ends().find(name);
    // Only bytes this run wrote itself are continued: the window must be the very text the stream ends with.
    if (known == stream_ends().end() || known->second.size != old.size() || known->second.crc != platform::crc32_of(old) ||
        !platform::appendable(old)) {
        const std::string text = platform::to_text(platform::decompress(old, max_inflated_bytes)) + items;
        write_compressed_items(tx, name, text);
        return;
    }
    const platform::byte_buffer bytes =
        platform::append_compressed(old, platform::as_bytes(known->second.window), platform::as_bytes(items), 9,
                                    platform::compress_threads());
    write_stream(tx, name, bytes, window_of(known->second.window + items));
}

// ---- what the appends have written ----

namespace {
const char* const face_parts[] = {"persons_face1", "persons_face"};
}

std::map<std::string, long long> appended_files(const platform::file_store& files, const std::string& suffix) {
    std::map<std::string, long long> sizes;
    for (const char* part : face_parts)
        if (const std::string name = part_file(part, suffix); files.exists(name)) sizes[name] = files.size(name);
    for (const auto& family : {log_family, dead_family})
        for (int k = 0;; ++k) {
            const std::string name = numbered_file(family, k, suffix);
            if (!files.exists(name)) break;
            sizes[name] = files.size(name);
        }
    return sizes;
}

namespace {

lost_appends kind_of(const std::string& name) {
    lost_appends kind;
    if (name.starts_with(dead_family)) kind.dead = true;
    else if (name.starts_with(log_family)) kind.log = true;
    else kind.faces = true;
    return kind;
}

bool is_appended(const std::string& name, const std::string& suffix) {
    for (const char* part : face_parts)
        if (name == part_file(part, suffix)) return true;
    std::string of;
    for (const auto& family : {log_family, dead_family})
        if (is_numbered(name, family, of) && of == suffix) return true;
    return false;
}

}  // namespace

bool lost_appends::covers(const std::string& name) const {
    const lost_appends kind = kind_of(name);
    return (kind.faces && faces) || (kind.dead && dead) || (kind.log && log);
}

lost_appends lost_between(const std::map<std::string, long long>& then, const std::map<std::string, long long>& now) {
    lost_appends lost;
    for (const auto& [name, size] : then) {
        const auto found = now.find(name);
        if (found != now.end() && found->second == size) continue;
        lost |= kind_of(name);
    }
    return lost;
}

void remove_family(transaction& tx, const std::string& family, const std::string& suffix) {
    for (int k = 0, missing = 0; missing < gap_walk; ++k) {
        const std::string name = numbered_file(family, k, suffix);
        if (tx.exists(name)) {
            tx.remove(name);
            missing = 0;
        } else {
            ++missing;
        }
    }
}

// ---- the commit ----

transaction::transaction(platform::file_store& files) : transaction(files, game_identity(root::_uuid)) {}

transaction::transaction(platform::file_store& files, std::string game) : files_(files), game_(std::move(game)) {}

transaction::~transaction() {
    if (committed_) return;
    try {
        rollback();
    } catch (const std::exception& e) {
        platform::log("save", std::string("staged files left behind: ") + e.what());
    }
}

bool transaction::is_staged(const std::string& name) const {
    return std::find(staged_.begin(), staged_.end(), name) != staged_.end();
}

bool transaction::exists(const std::string& name) const {
    if (is_staged(name)) return true;
    if (std::find(removed_.begin(), removed_.end(), name) != removed_.end()) return false;
    return files_.exists(name);
}

long long transaction::size(const std::string& name) const {
    return is_staged(name) ? files_.size(staged_name(name)) : files_.size(name);
}

platform::byte_buffer transaction::read_bytes(const std::string& name) const {
    return is_staged(name) ? files_.read_bytes(staged_name(name)) : files_.read_bytes(name);
}

std::string transaction::read_compressed_text(const std::string& name) const {
    return platform::to_text(platform::decompress(read_bytes(name), max_inflated_bytes));
}

void transaction::write_bytes(const std::string& name, platform::byte_view bytes) {
    if (committed_) throw game_error("save: write after commit: " + name);
    files_.write_bytes(staged_name(name), bytes);
    if (!is_staged(name)) staged_.push_back(name);
    std::erase(removed_, name);
    digests_[name] = digest{static_cast<long long>(bytes.size()), platform::crc32_of(bytes)};
}

void transaction::write_text(const std::string& name, const std::string& text) {
    write_bytes(name, platform::as_bytes(text));
}

void transaction::copy_in(const std::string& from, const std::string& to) {
    if (committed_) throw game_error("save: copy after commit: " + to);
    files_.copy(from, staged_name(to));
    if (!is_staged(to)) staged_.push_back(to);
    std::erase(removed_, to);
    digests_.erase(to);
}

void transaction::remove(const std::string& name) {
    if (is_staged(name)) {
        files_.remove(staged_name(name));
        std::erase(staged_, name);
        digests_.erase(name);
    }
    if (std::find(removed_.begin(), removed_.end(), name) == removed_.end()) removed_.push_back(name);
}

namespace {

struct manifest_entry {
    long long size = 0;
    std::uint32_t crc = 0;
};
struct manifest {
    long long commit = 0;
    std::string game;  // whose save it is (a digest of the install id that keys the cipher)
    std::map<std::string, manifest_entry> files;
};

// The manifest text of set suffix; one that does not read is a game_error.
manifest parse_manifest(const std::string& text, const std::string& suffix) {
    const platform::json j = platform::parse_json(text, "manifest", 3);
    manifest m;
    m.commit = platform::json_as<long long>(j.at("commit"), "manifest");
    if (j.contains("game")) m.game = platform::json_as<std::string>(j.at("game"), "manifest");
    for (const auto& [file, entry] : j.at("files").items()) {
        if (!entry.is_array() || entry.size() != 2) throw game_error("manifest: bad entry");
        // Listed without the suffix, so a copy of the set carries a manifest that fits it.
        m.files[file + suffix] = {platform::json_as<long long>(entry[0], "manifest"),
                         platform::json_as<std::uint32_t>(entry[1], "manifest")};
    }
    return m;
}

// The manifest of a set, or nothing when it has none. One that does not read is a game_error.
std::optional<manifest> read_manifest(const platform::file_store& files, const std::string& suffix) {
    const std::string name = manifest_part + suffix;
    if (!files.exists(name)) return std::nullopt;
    return parse_manifest(read_plain_text(files, name), suffix);
}

// The first file the set's manifest lists that is not there at its size, for the folder or for what a
// transaction has staged. What cannot be looked at counts as missing: the set is not known to load.
template <typename Store>
std::string gap_of(const Store& files, const std::string& suffix) {
    try {
        const std::string name = manifest_part + suffix;
        if (!files.exists(name)) return "";
        if (files.size(name) > static_cast<long long>(bounds_of(name).stored)) return "manifest too long";
        const manifest m = parse_manifest(platform::to_text(files.read_bytes(name)), suffix);
        for (const auto& [file, entry] : m.files) {
            if (!files.exists(file)) return "missing: " + file.substr(1);
            if (files.size(file) != entry.size) return "other size: " + file.substr(1);
        }
        return "";
    } catch (const std::exception& e) {
        return std::string("not looked at: ") + e.what();
    }
}

std::string write_manifest(const manifest& m, const std::string& suffix) {
    platform::json files = platform::json::object();
    for (const auto& [file, entry] : m.files)
        files[file.substr(0, file.size() - suffix.size())] = platform::json::array({entry.size, entry.crc});
    return platform::dump_json(platform::json{{"commit", m.commit}, {"game", m.game}, {"files", files}});
}

// The names a set's manifest covers: the files a loader reads.
bool covered(const std::string& name) { return !name.starts_with(manifest_part); }

}  // namespace

std::string manifest_fault(const platform::file_store& files, const std::string& suffix) {
    std::optional<manifest> m;
    try {
        m = read_manifest(files, suffix);
    } catch (const std::exception& e) {
        return std::string("manifest unreadable: ") + e.what();
    }
    if (!m) return "";
    const auto present = readable_files_of_set(files, suffix);
    for (const auto& name : present)
        if (!m->files.count(name)) return "not of this commit: " + name.substr(1);
    for (const auto& [name, entry] : m->files) {
        if (!files.exists(name)) return "missing: " + name.substr(1);
        if (files.size(name) != entry.size) return "other size: " + name.substr(1);
        if (platform::crc32_of(files.read_limited(name, bounds_of(name).stored)) != entry.crc)
            return "other content: " + name.substr(1);
        if (std::find(present.begin(), present.end(), name) == present.end()) return "not readable: " + name.substr(1);
    }
    return "";
}

std::string manifest_gap(const platform::file_store& files, const std::string& suffix) {
    return gap_of(files, suffix);
}

std::string game_named(const platform::file_store& files, const std::string& suffix) {
    try {
        const auto m = read_manifest(files, suffix);
        return m ? m->game : "";
    } catch (const std::exception&) {
        return "";
    }
}

bool of_another_game(const platform::file_store& files, const std::string& suffix, const std::string& game) {
    const std::string named = game_named(files, suffix);
    return !named.empty() && named != game;
}

bool of_another_game(const platform::file_store& files, const std::string& suffix) {
    return of_another_game(files, suffix, game_identity(root::_uuid));
}

long long commit_number(const platform::file_store& files, const std::string& suffix) {
    try {
        const auto m = read_manifest(files, suffix);
        return m ? m->commit : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string game_identity(const std::string& install_id) {
    return std::to_string(platform::crc32_of(platform::as_bytes("game:" + install_id)));
}

// The set as it will stand after this commit, described whole: unchanged files keep the entries of the old
// manifest (or are read once, for a set written before manifests), changed ones take the digest noted at write.
void transaction::stage_manifest(const std::string& suffix) {
    std::optional<manifest> old;
    try {
        old = read_manifest(files_, suffix);
    } catch (const std::exception&) {
    }
    manifest m;
    // The count stops at its largest value rather than wrapping round to the most negative one.
    const long long last = old ? std::max(old->commit, 0LL) : 0;
    m.commit = last < std::numeric_limits<long long>::max() ? last + 1 : last;
    m.game = game_;
    std::vector<std::string> names;
    for (const auto& part : dns::files) names.push_back(part_file(part, suffix));
    for (const auto& family : families)
        for (int k = 0;; ++k) {
            const std::string name = numbered_file(family, k, suffix);
            if (!exists(name)) break;
            names.push_back(name);
        }
    for (const auto& name : names) {
        if (!exists(name)) continue;
        if (auto d = digests_.find(name); d != digests_.end()) {
            m.files[name] = {d->second.size, d->second.crc};
            continue;
        }
        if (!is_staged(name) && old)
            if (auto e = old->files.find(name); e != old->files.end() && e->second.size == files_.size(name)) {
                m.files[name] = e->second;
                continue;
            }
        const platform::byte_buffer bytes = read_bytes(name);
        m.files[name] = {static_cast<long long>(bytes.size()), platform::crc32_of(bytes)};
    }
    write_text(manifest_part + suffix, write_manifest(m, suffix));
}

std::map<std::string, long long> transaction::appended_after(std::map<std::string, long long> before,
                                                             const std::string& suffix) const {
    for (const auto& name : removed_) before.erase(name);
    for (const auto& name : staged_) {
        if (!is_appended(name, suffix)) continue;
        const auto d = digests_.find(name);
        before[name] = d != digests_.end() ? d->second.size : files_.size(committed_ ? name : staged_name(name));
    }
    return before;
}

void transaction::commit() {
    if (committed_) return;
    // Every set this commit changes gets its manifest, unless the commit copies or removes one itself.
    std::vector<std::string> changed;
    for (const auto* list : {&staged_, &removed_})
        for (const auto& name : *list) {
            const std::string suffix = suffix_of(name);
            if (!suffix.empty() && covered(name) && std::find(changed.begin(), changed.end(), suffix) == changed.end())
                changed.push_back(suffix);
        }
    for (const auto& suffix : changed) {
        const std::string own = manifest_part + suffix;
        if (is_staged(own) || std::find(removed_.begin(), removed_.end(), own) != removed_.end()) continue;
        stage_manifest(suffix);
    }
    // A staged file removed or cut meanwhile (the folder deleted under the save) would leave the set short.
    for (const auto& name : staged_) {
        const std::string staged = staged_name(name);
        const auto d = digests_.find(name);
        if (!files_.exists(staged) || (d != digests_.end() && files_.size(staged) != d->second.size))
            throw game_error("save: a staged file is gone: " + name.substr(1));
    }
    platform::json entry;
    entry["move"] = staged_;
    entry["remove"] = removed_;
    files_.write_text(journal, platform::dump_json(entry));
    committed_ = true;
    finish_commit(files_);
}

void transaction::rollback() {
    if (committed_) return;
    for (const auto& name : staged_) files_.remove(staged_name(name));
    staged_.clear();
    removed_.clear();
    digests_.clear();
}

namespace {

// The lists of a pending journal. False when there is none; a journal that is not sound is a game_error.
bool read_journal(const platform::file_store& files, std::vector<std::string>& moves, std::vector<std::string>& removes) {
    if (!files.exists(journal)) return false;
    const platform::json entry = platform::parse_json(read_plain_text(files, journal), "savecommit", 2);
    moves = platform::json_as<std::vector<std::string>>(entry.at("move"), "savecommit");
    removes = platform::json_as<std::vector<std::string>>(entry.at("remove"), "savecommit");
    for (const auto* list : {&moves, &removes})
        for (const auto& name : *list)
            if (suffix_of(name).empty()) throw game_error("savecommit: names a file of no set: " + name.substr(0, 64));
    return true;
}

}  // namespace

std::string finish_commit(platform::file_store& files) {
    std::vector<std::string> moves, removes;
    try {
        if (!read_journal(files, moves, removes)) return "";
    } catch (const std::exception& e) {
        // The journal is written whole by this program, naming only set files; anything else was never a commit.
        const std::string why = std::string("journal not followed: ") + e.what();
        platform::log("save", why);
        files.move(journal, damaged_journal);
        return why;
    }
    for (const auto& name : removes) files.remove(name);
    for (const auto& name : moves) {
        const std::string staged = staged_name(name);
        if (!files.exists(staged)) continue;  // moved before the commit was cut off
        files.move(staged, name);
    }
    files.remove(journal);
    return "";
}

journal_view::journal_view(const platform::file_store& files) : files_(files) {
    try {
        read_journal(files, moves_, removes_);
    } catch (const std::exception&) {
        moves_.clear();
        removes_.clear();
    }
}

std::string journal_view::source(const std::string& name) const {
    const std::string canonical = "/" + platform::checked_file_name(name);
    if (std::find(moves_.begin(), moves_.end(), canonical) != moves_.end() && files_.exists(staged_name(canonical)))
        return staged_name(canonical);
    if (std::find(removes_.begin(), removes_.end(), canonical) != removes_.end()) return "";
    return canonical;
}

bool journal_view::exists(const std::string& name) const {
    const std::string from = source(name);
    return !from.empty() && files_.exists(from);
}

long long journal_view::size(const std::string& name) const {
    const std::string from = source(name);
    if (from.empty()) throw game_error("no such file: " + name);
    return files_.size(from);
}

platform::byte_buffer journal_view::read_limited(const std::string& name, size_t max_bytes) const {
    const std::string from = source(name);
    if (from.empty()) throw game_error("no such file: " + name);
    return files_.read_limited(from, max_bytes);
}

void journal_view::write_bytes(const std::string& name, platform::byte_view, platform::file_access) {
    throw game_error("reading a save writes nothing: " + name);
}
void journal_view::copy(const std::string&, const std::string& to) { throw game_error("reading a save writes nothing: " + to); }
void journal_view::remove(const std::string& name) { throw game_error("reading a save writes nothing: " + name); }
void journal_view::move(const std::string&, const std::string& to) { throw game_error("reading a save writes nothing: " + to); }

}  // namespace save_set

namespace root {

void copysavewithname(const std::string& oname, const std::string& dname) {
    wait_for_save();
    if (oname == dname) return;
    platform::file_store& files = platform::data_files();
    save_set::finish_commit(files);
    save_set::transaction tx(files);
    for (const auto& name : save_set::files_of_set(files, dname)) tx.remove(name);
    for (const auto& part : dns::files) {
        const std::string from = save_set::part_file(part, oname);
        if (files.exists(from)) tx.copy_in(from, save_set::part_file(part, dname));
    }
    // The manifest goes with its set: it describes the copy as well.
    if (files.exists(save_set::manifest_part + oname))
        tx.copy_in(save_set::manifest_part + oname, save_set::manifest_part + dname);
    for (const auto& family : save_set::families)
        for (int k = 0;; ++k) {
            const std::string from = save_set::numbered_file(family, k, oname);
            if (!files.exists(from)) break;
            tx.copy_in(from, save_set::numbered_file(family, k, dname));
        }
    // A file deleted while the copy ran is passed over by it, though the manifest copied still lists it: such a
    // copy cannot load, and the target keeps what it held.
    if (const std::string gap = save_set::gap_of(tx, dname); !gap.empty())
        throw game_error("copy of " + oname + " short: " + gap);
    tx.commit();
}

void deletesavewithname(const std::string& backup) {
    wait_for_save();
    // The current set deleted: a new game begins, with nothing appended yet.
    if (backup == save_set::current) forget_committed_set();
    platform::file_store& files = platform::data_files();
    save_set::finish_commit(files);
    save_set::transaction tx(files);
    for (const auto& name : save_set::files_of_set(files, backup)) tx.remove(name);
    tx.commit();
}

void movesetaside(const std::string& oname, const std::string& dname) {
    platform::file_store& files = platform::data_files();
    for (const auto& name : save_set::files_of_set(files, dname)) files.remove(name);
    for (const auto& name : save_set::files_of_set(files, oname))
        files.move(name, name.substr(0, name.size() - oname.size()) + dname);
}

void savebackup() {
    copysavewithname(save_set::current, save_set::backup);
    // The current set is touched only once this copy is known to be whole.
    const platform::file_store& files = platform::data_files();
    const auto sources = save_set::readable_files_of_set(files, save_set::current);
    for (const auto& name : sources) {
        const std::string copy = name.substr(0, name.size() - save_set::current.size()) + save_set::backup;
        if (!files.exists(copy) || files.read_bytes(copy) != files.read_bytes(name))
            throw game_error("backup differs: " + copy);
    }
}

void resaveclear() { copysavewithname(save_set::backup, save_set::current); }

void copysavetemp() { copysavewithname(save_set::current, save_set::temp); }

namespace {

// Index of the file an append starts in: the last existing one of the run from 0, or the next after it when
// that one has passed the size limit.
int append_index(const save_set::transaction& tx, const std::string& family) {
    if (save_set::of_another_game(platform::data_files(), save_set::current, tx.game())) return 0;
    int m = 0;
    while (tx.exists(save_set::numbered_file(family, m, save_set::current))) ++m;
    int n = m > 0 ? m - 1 : 0;
    const std::string name = save_set::numbered_file(family, n, save_set::current);
    if (tx.exists(name) && tx.size(name) > save_set::file_size_limit) ++n;
    return n;
}

// Appends items (each already followed by ",") to file n of family; a new file drops stray files beyond it.
void append_items(save_set::transaction& tx, const std::string& family, int n, const std::string& items) {
    const std::string name = save_set::numbered_file(family, n, save_set::current);
    // A file of another game (written under another key) is never continued: this game's text starts afresh.
    if (tx.exists(name) && !save_set::of_another_game(platform::data_files(), save_set::current, tx.game())) {
        save_set::append_compressed_items(tx, name, items);
        return;
    }
    save_set::write_compressed_items(tx, name, items);
    // A file left past a gap by an older game must not be appended to or read with this one.
    const platform::file_store& files = platform::data_files();
    for (int k = n + 1, missing = 0; missing < save_set::gap_walk; ++k) {
        const std::string stray = save_set::numbered_file(family, k, save_set::current);
        if (files.exists(stray)) {
            tx.remove(stray);
            missing = 0;
        } else {
            ++missing;
        }
    }
}

// The items of a chunk as the appended text: each JSON value followed by ",".
template <typename It, typename Write>
std::string chunk_text(It first, It last, Write write) {
    std::string text;
    for (It it = first; it != last; ++it) {
        write(text, *it);
        text += ',';
    }
    return text;
}

// The length of the text appended; past room the append fails before the chunk that would pass it is staged.
template <typename Items, typename Write>
size_t append_chunked(save_set::transaction& tx, const std::string& family, const Items& items, size_t limit,
                      const char* chunk_line, const char* rest_line, size_t room, Write write) {
    if (items.empty()) return 0;
    int n = append_index(tx, family);
    size_t first = 0;
    size_t written = 0;
    auto append = [&](size_t last) {
        const std::string text = chunk_text(items.begin() + first, items.begin() + last, write);
        written += text.size();
        if (written > room) throw game_error(family.substr(1) + ": more text than a set may hold");
        append_items(tx, family, n, text);
    };
    if (items.size() - first > limit && chunk_line) platform::log(chunk_line, "");
    while (items.size() - first > limit) {
        append(first + limit);
        first += limit;
        ++n;
    }
    if (rest_line) platform::log(rest_line, "");
    append(items.size());
    return written;
}

}  // namespace

void savedeadperson(save_set::transaction& tx, std::vector<std::string> texts) {
    append_chunked(tx, save_set::dead_family, texts, save_set::dead_chunk, "savedead4", "savedead5",
                   std::numeric_limits<size_t>::max(),
                   [](std::string& out, const std::string& s) { out += platform::dump_json(platform::json(s)); });
}

size_t savelog(save_set::transaction& tx, const history_log& records, size_t room) {
    return append_chunked(tx, save_set::log_family, records, save_set::log_chunk, nullptr, nullptr, room,
                   [](std::string& out, historyview r) {
                       out += '[';
                       for (size_t i = 0; i < r.size(); ++i) {
                           if (i) out += ',';
                           out += std::to_string(r[i]);
                       }
                       out += ']';
                   });
}

}  // namespace root

#include "persistence/save_set.h"

#include <algorithm>
#include <climits>
#include <map>

#include "persistence/save.h"
#include "platform/compress.h"
#include "platform/compress_append.h"
#include "platform/error.h"
#include "platform/json.h"
#include "platform/log.h"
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

std::string read_compressed_text(const platform::file_store& files, const std::string& name) {
    const platform::byte_buffer bytes = files.read_bytes(name);
    return platform::to_text(platform::decompress(bytes, max_inflated_bytes));
}

platform::byte_buffer compress_text(const std::string& text) {
    return platform::compress_parallel(platform::as_bytes(text), 9, platform::compress_threads());
}

std::string itemlist_inner(const std::string& text) {
    if (text.empty()) return text;
    return text.substr(0, text.size() - 1);
}

std::vector<std::string> read_string_items(const std::string& text, const char* what) {
    const platform::json parsed = platform::parse_json("{\"re\":[" + itemlist_inner(text) + "]}", what);
    const platform::json& list = parsed.at("re");
    std::vector<std::string> items;
    items.reserve(list.size());
    for (const auto& item : list) items.push_back(platform::json_as<std::string>(item, what));
    return items;
}

std::vector<int> int_list(const platform::json& value, const char* what) {
    if (!value.is_array()) throw game_error(std::string(what) + ": not a list");
    std::vector<int> out;
    out.reserve(value.size());
    for (const auto& v : value) {
        if (!v.is_number_integer()) throw game_error(std::string(what) + ": not an int: " + v.dump());
        const auto n = v.get<long long>();
        if (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX)
            throw game_error(std::string(what) + ": int out of range");
        if (n < INT_MIN || n > INT_MAX) throw game_error(std::string(what) + ": int out of range");
        out.push_back(static_cast<int>(n));
    }
    return out;
}

std::vector<std::vector<int>> int_records(const platform::json& value, const char* what) {
    if (!value.is_array()) throw game_error(std::string(what) + ": not a list");
    std::vector<std::vector<int>> out;
    out.reserve(value.size());
    for (const auto& r : value) out.push_back(int_list(r, what));
    return out;
}

std::vector<std::vector<int>> read_int_items(const std::string& text, const char* what) {
    return int_records(platform::parse_json("[" + itemlist_inner(text) + "]", what), what);
}

namespace {

// Where the last write of a compressed itemlist file left it: the file's bytes (by size and checksum) and the
// end of its text, which the next append compresses against. Kept by file name for this program's run.
struct stream_end {
    size_t size = 0;
    std::uint32_t crc = 0;
    std::string window;
};

std::map<std::string, stream_end>& stream_ends() {
    static std::map<std::string, stream_end> ends;
    return ends;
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

// ---- the commit ----

transaction::transaction(platform::file_store& files) : files_(files) {}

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
}

void transaction::write_text(const std::string& name, const std::string& text) {
    write_bytes(name, platform::as_bytes(text));
}

void transaction::copy_in(const std::string& from, const std::string& to) {
    if (committed_) throw game_error("save: copy after commit: " + to);
    files_.copy(from, staged_name(to));
    if (!is_staged(to)) staged_.push_back(to);
    std::erase(removed_, to);
}

void transaction::remove(const std::string& name) {
    if (is_staged(name)) {
        files_.remove(staged_name(name));
        std::erase(staged_, name);
    }
    if (std::find(removed_.begin(), removed_.end(), name) == removed_.end()) removed_.push_back(name);
}

void transaction::commit() {
    if (committed_) return;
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
}

void finish_commit(platform::file_store& files) {
    if (!files.exists(journal)) return;
    std::vector<std::string> moves, removes;
    try {
        const platform::json entry = platform::parse_json(files.read_text(journal), "savecommit");
        moves = platform::json_as<std::vector<std::string>>(entry.at("move"), "savecommit");
        removes = platform::json_as<std::vector<std::string>>(entry.at("remove"), "savecommit");
    } catch (const std::exception& e) {
        // The journal is written whole or not at all; one that does not read was never a commit.
        platform::log("save", std::string("journal unreadable, dropped: ") + e.what());
        files.remove(journal);
        return;
    }
    for (const auto& name : removes) {
        files.remove(platform::checked_file_name(name));
    }
    for (const auto& name : moves) {
        const std::string staged = staged_name(name);
        if (!files.exists(staged)) continue;  // moved before the commit was cut off
        files.copy(staged, name);
        files.remove(staged);
    }
    files.remove(journal);
}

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
    for (const auto& family : save_set::families)
        for (int k = 0;; ++k) {
            const std::string from = save_set::numbered_file(family, k, oname);
            if (!files.exists(from)) break;
            tx.copy_in(from, save_set::numbered_file(family, k, dname));
        }
    tx.commit();
}

void deletesavewithname(const std::string& backup) {
    wait_for_save();
    platform::file_store& files = platform::data_files();
    save_set::finish_commit(files);
    save_set::transaction tx(files);
    for (const auto& name : save_set::files_of_set(files, backup)) tx.remove(name);
    tx.commit();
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
    if (tx.exists(name)) {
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

template <typename T, typename Write>
void append_chunked(save_set::transaction& tx, const std::string& family, const std::vector<T>& items,
                    size_t limit, const char* chunk_line, const char* rest_line, Write write) {
    if (items.empty()) return;
    int n = append_index(tx, family);
    size_t first = 0;
    if (items.size() - first > limit && chunk_line) platform::log(chunk_line, "");
    while (items.size() - first > limit) {
        append_items(tx, family, n, chunk_text(items.begin() + first, items.begin() + first + limit, write));
        first += limit;
        ++n;
    }
    if (rest_line) platform::log(rest_line, "");
    append_items(tx, family, n, chunk_text(items.begin() + first, items.end(), write));
}

}  // namespace

void savedeadperson(save_set::transaction& tx, std::vector<std::string> texts) {
    append_chunked(tx, save_set::dead_family, texts, save_set::dead_chunk, "savedead4", "savedead5",
                   [](std::string& out, const std::string& s) { out += platform::dump_json(platform::json(s)); });
}

void savelog(save_set::transaction& tx, const std::vector<historyrecord>& records) {
    append_chunked(tx, save_set::log_family, records, save_set::log_chunk, nullptr, nullptr,
                   [](std::string& out, const historyrecord& r) {
                       out += '[';
                       for (size_t i = 0; i < r.size(); ++i) {
                           if (i) out += ',';
                           out += std::to_string(r[i]);
                       }
                       out += ']';
                   });
}

}  // namespace root

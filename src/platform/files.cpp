#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/error.h"
#include "platform/folder_lock.h"
#include "platform/folder_worker.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace platform {
namespace fs = std::filesystem;

std::string checked_file_name(const std::string& name) {
    const size_t start = name.find_first_not_of('/');
    if (start == std::string::npos) throw game_error("empty file name: \"" + name + "\"");
    std::string rest = name.substr(start);
    for (size_t pos = 0; pos <= rest.size();) {
        size_t end = rest.find('/', pos);
        if (end == std::string::npos) end = rest.size();
        if (rest.compare(pos, end - pos, "..") == 0) throw game_error("file name leaves the data folder: " + name);
        pos = end + 1;
    }
    return rest;
}

namespace {

std::string system_text(int error) { return std::strerror(error); }

[[noreturn]] void fail(const std::string& what, const std::string& shown, int error) {
    throw game_error(what + " " + shown + ": " + system_text(error));
}

// A plain file of the folder opened for reading, with its status: not through a link, and never waiting on a
// pipe.
int open_plain(const std::string& path, const std::string& shown, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) fail("cannot open", shown, errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw game_error("not a plain file: " + shown);
    }
    return fd;
}

// Up to n bytes at the file's position (or at offset, when one is given), 0 at its end; a failed read closes fd.
size_t read_some(int fd, std::uint8_t* into, size_t n, const off_t* offset, const std::string& shown) {
    for (;;) {
        const ssize_t got = offset ? ::pread(fd, into, n, *offset) : ::read(fd, into, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        fail("cannot read", shown, error);
    }
}

// A rename must reach the disk too.
void sync_folder_of(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Writes all bytes to a fresh temporary beside the target, flushes it to the disk and renames it over the
// target, so a crash leaves either the old file or the new one. Errors name the file as shown (relative to the
// data folder: a report must not carry the player's own paths).
void write_atomically(const std::string& path, const std::string& shown, byte_view bytes, file_access access) {
    const std::string temp = path + ".tmp";
    const std::string shown_temp = shown + ".tmp";
    const mode_t mode = access == file_access::owner_only ? 0600 : 0666;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) fail("cannot create", shown_temp, errno);
    auto give_up = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        fail(what, shown_temp, error);
    };
    // A temporary left over by a crash keeps its old mode; the account file must not stay readable to others.
    if (access == file_access::owner_only && ::fchmod(fd, 0600) != 0) give_up("cannot restrict");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            give_up("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) give_up("cannot flush");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail("cannot close", shown_temp, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail("cannot replace", shown, error);
    }
    sync_folder_of(path);
}

}  // namespace

byte_buffer file_store::read_part(const std::string& name, unsigned long long offset, size_t max_bytes) const {
    const size_t end = offset > SIZE_MAX - max_bytes ? SIZE_MAX : static_cast<size_t>(offset) + max_bytes;
    byte_buffer head = read_head(name, end);
    if (offset >= head.size()) return {};
    return byte_buffer(head.begin() + static_cast<std::ptrdiff_t>(offset), head.end());
}

disk_file_store::disk_file_store(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) throw game_error("data folder not given");
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    ensure_folder();
}

void disk_file_store::ensure_folder() const {
    std::error_code ec;
    if (fs::is_directory(folder_, ec)) return;
    fs::create_directories(folder_, ec);
    if (ec) throw game_error("cannot create the data folder: " + ec.message());
    fs::permissions(folder_, fs::perms::owner_all, ec);
}

std::string disk_file_store::path_of(const std::string& name) const {
    return folder_ + "/" + checked_file_name(name);
}

bool disk_file_store::exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path_of(name), ec));
}

long long disk_file_store::size(const std::string& name) const {
    std::error_code ec;
    const auto bytes = fs::file_size(path_of(name), ec);
    if (ec) throw game_error("cannot size " + checked_file_name(name) + ": " + ec.message());
    return static_cast<long long>(bytes);
}

byte_buffer disk_file_store::read_limited(const std::string& name, size_t max_bytes) const {
    return read_plain(name, max_bytes, true);
}

byte_buffer disk_file_store::read_head(const std::string& name, size_t max_bytes) const {
    return read_plain(name, max_bytes, false);
}

byte_buffer disk_file_store::read_plain(const std::string& name, size_t max_bytes, bool whole_only) const {
    const std::string shown = checked_file_name(name);
    struct stat st {};
    const int fd = open_plain(path_of(name), shown, st);
    if (whole_only && static_cast<unsigned long long>(st.st_size) > max_bytes) {
        ::close(fd);
        throw game_error("larger than its kind can be: " + shown);
    }
    byte_buffer bytes(std::min<unsigned long long>(st.st_size > 0 ? static_cast<unsigned long long>(st.st_size) : 0,
                                                   max_bytes));
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // A file that grows while read is still held to the bound.
            if (bytes.size() >= max_bytes) {
                if (!whole_only) break;
                char extra = 0;
                const ssize_t more = ::read(fd, &extra, 1);
                ::close(fd);
                if (more > 0) throw game_error("larger than its kind can be: " + shown);
                return bytes;
            }
            bytes.resize(std::min(max_bytes, bytes.size() + 65536));
        }
        const size_t n = read_some(fd, bytes.data() + done, bytes.size() - done, nullptr, shown);
        if (n == 0) break;
        done += n;
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

byte_buffer disk_file_store::read_part(const std::string& name, unsigned long long offset, size_t max_bytes) const {
    const std::string shown = checked_file_name(name);
    struct stat st {};
    const int fd = open_plain(path_of(name), shown, st);
    const unsigned long long size = st.st_size > 0 ? static_cast<unsigned long long>(st.st_size) : 0;
    byte_buffer bytes(offset < size ? std::min<unsigned long long>(size - offset, max_bytes) : 0);
    size_t done = 0;
    while (done < bytes.size()) {
        const off_t at = static_cast<off_t>(offset + done);
        const size_t n = read_some(fd, bytes.data() + done, bytes.size() - done, &at, shown);
        if (n == 0) break;
        done += n;
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

void disk_file_store::write_bytes(const std::string& name, byte_view bytes, file_access access) {
    // The folder may have been deleted while the game runs; the next write makes it again.
    ensure_folder();
    write_atomically(path_of(name), checked_file_name(name), bytes, access);
}

void disk_file_store::copy(const std::string& from, const std::string& to) {
    const std::string source = path_of(from);
    std::error_code ec;
    const auto perms = fs::status(source, ec).permissions();
    const bool private_source =
        !ec && (perms & (fs::perms::group_read | fs::perms::others_read)) == fs::perms::none;
    const byte_buffer bytes = read_bytes(from);
    write_bytes(to, bytes, private_source ? file_access::owner_only : file_access::normal);
}

void disk_file_store::remove(const std::string& name) {
    const std::string path = path_of(name);
    std::error_code ec;
    fs::remove(path, ec);
    if (!ec || ec == std::errc::no_such_file_or_directory) return;
    // A read-only medium refuses the removal before it looks for the file: a file that is not there is still
    // no error.
    std::error_code status_error;
    if (fs::symlink_status(path, status_error).type() == fs::file_type::not_found) return;
    throw game_error("cannot delete " + checked_file_name(name) + ": " + ec.message());
}

void disk_file_store::move(const std::string& from, const std::string& to) {
    const std::string target = path_of(to);
    if (::rename(path_of(from).c_str(), target.c_str()) != 0) fail("cannot move " + checked_file_name(from) + " to", checked_file_name(to), errno);
    sync_folder_of(target);
}

bool disk_file_store::writable() const {
    // A folder deleted meanwhile is made again by the next write; only a folder that refuses writes answers no.
    if (::access(folder_.c_str(), W_OK) == 0) return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

// ---- memory store ----

const memory_file_store::entry& memory_file_store::at(const std::string& name) const {
    const auto it = files_.find(checked_file_name(name));
    if (it == files_.end()) throw game_error("no such file: " + name);
    return it->second;
}

bool memory_file_store::exists(const std::string& name) const {
    const std::string key = checked_file_name(name);
    return files_.count(key) > 0 || not_plain.count(key) > 0;
}

long long memory_file_store::size(const std::string& name) const {
    return static_cast<long long>(at(name).bytes.size());
}

byte_buffer memory_file_store::read_limited(const std::string& name, size_t max_bytes) const {
    if (not_plain.count(checked_file_name(name))) throw game_error("not a plain file: " + name);
    const entry& file = at(name);
    if (file.bytes.size() > max_bytes) throw game_error("larger than its kind can be: " + name);
    return file.bytes;
}

byte_buffer memory_file_store::read_head(const std::string& name, size_t max_bytes) const {
    if (not_plain.count(checked_file_name(name))) throw game_error("not a plain file: " + name);
    const byte_buffer& bytes = at(name).bytes;
    return byte_buffer(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), max_bytes)));
}

byte_buffer memory_file_store::read_part(const std::string& name, unsigned long long offset, size_t max_bytes) const {
    if (not_plain.count(checked_file_name(name))) throw game_error("not a plain file: " + name);
    const byte_buffer& bytes = at(name).bytes;
    if (offset >= bytes.size()) return {};
    const size_t start = static_cast<size_t>(offset);
    const size_t count = std::min(bytes.size() - start, max_bytes);
    return byte_buffer(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(start + count));
}

void memory_file_store::write_bytes(const std::string& name, byte_view bytes, file_access access) {
    const std::string key = checked_file_name(name);
    if (read_only || failing_writes.count(key) || failing_writes.count(name)) throw game_error("cannot write " + name);
    size_t held = bytes.size();
    for (const auto& [n, file] : files_)
        if (n != key) held += file.bytes.size();
    if (held > capacity) throw game_error("cannot write " + name + ": No space left on device");
    files_[key] = entry{byte_buffer(bytes.begin(), bytes.end()), access};
}

void memory_file_store::move(const std::string& from, const std::string& to) {
    if (read_only) throw game_error("cannot move " + from);
    entry source = at(from);
    files_.erase(checked_file_name(from));
    files_[checked_file_name(to)] = std::move(source);
}

void memory_file_store::copy(const std::string& from, const std::string& to) {
    const entry source = at(from);
    write_bytes(to, source.bytes, source.access);
}

void memory_file_store::remove(const std::string& name) {
    const std::string key = checked_file_name(name);
    if (read_only && files_.count(key)) throw game_error("cannot delete " + name);
    files_.erase(key);
    not_plain.erase(key);
}

file_access memory_file_store::access_of(const std::string& name) const { return at(name).access; }

std::set<std::string> memory_file_store::names() const {
    std::set<std::string> all;
    for (const auto& [name, file] : files_) all.insert(name);
    return all;
}

// ---- the installed store ----

namespace {
folder_state last_state = folder_state::usable;

std::shared_ptr<file_store>& installed_files() {
    static std::shared_ptr<file_store> store;
    return store;
}
}  // namespace

std::shared_ptr<file_store> shared_data_files() {
    folder_worker::join();  // one thread in the folder at a time: a running save ends first
    auto& store = installed_files();
    if (!store) throw game_error("no data folder installed");
    return store;
}

file_store& data_files() { return *shared_data_files(); }

void install_data_files(std::shared_ptr<file_store> store) {
    folder_worker::join();  // a save still writing keeps the store it started with until it ends
    installed_files() = std::move(store);
    last_state = folder_state::usable;
}

namespace {

// The folder this run stands in for one it must leave alone: empty, and refusing every write as a read-only
// folder does, so nothing the run does looks saved.
std::shared_ptr<file_store> stand_in_folder() {
    auto store = std::make_shared<memory_file_store>();
    store->read_only = true;
    return store;
}
}  // namespace

folder_state data_folder_state() { return last_state; }

void use_data_folder(const std::string& folder) {
    auto disk = std::make_shared<disk_file_store>(folder);
    // Before the preferences are read: even a damaged file's repair is a write another game would not see.
    if (!hold_folder_lock(disk->folder())) {
        log("folder", "the data folder is in use by another running game");
        install_data_files(stand_in_folder());
        install_prefs(std::make_unique<json_preferences>(shared_data_files()));
        last_state = folder_state::in_use;
        return;
    }
    install_data_files(disk);
    auto prefs = std::make_unique<json_preferences>(disk);
    const bool unreadable = prefs->unreadable();
    // Without the key the sets cannot be told apart from a lost game's: the folder is not touched this run.
    if (unreadable) install_data_files(stand_in_folder());
    install_prefs(std::move(prefs));
    if (unreadable) last_state = folder_state::prefs_unreadable;
}

}  // namespace platform

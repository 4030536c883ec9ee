#pragma once
// Files in the game's private data folder. Names are relative to the folder; the game's own names begin with "/"
// ("/ints_key.sa"), which is accepted as the same thing. A name may not climb out of the folder (".." parts).
// Every failure of the file system raises game_error; the step that asked decides what to do with it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/bytes.h"

namespace platform {

// Who may read a written file. The preferences hold the account digest, so they are written owner-only.
enum class file_access { normal, owner_only };

class file_store {
public:
    virtual ~file_store() = default;

    virtual bool exists(const std::string& name) const = 0;
    // Size in bytes; a missing file is a game_error.
    virtual long long size(const std::string& name) const = 0;

    // Reading a missing file is a game_error; so is a file larger than max_bytes (a reader passes the most its
    // format can hold) and anything but a plain file (a link, a pipe or a folder in its place).
    virtual byte_buffer read_limited(const std::string& name, size_t max_bytes) const = 0;
    byte_buffer read_bytes(const std::string& name) const { return read_limited(name, SIZE_MAX); }
    std::string read_text(const std::string& name) const { return to_text(read_bytes(name)); }
    std::string read_text(const std::string& name, size_t max_bytes) const {
        return to_text(read_limited(name, max_bytes));
    }
    // The first max_bytes bytes of a plain file (all of a shorter one): what a reader can still take from a file
    // grown past its bound. A store that cannot read part of a file refuses a larger one as read_limited does.
    virtual byte_buffer read_head(const std::string& name, size_t max_bytes) const {
        return read_limited(name, max_bytes);
    }
    // Up to max_bytes of a plain file from offset on (fewer at its end, none past it): a file too large to be
    // held is read a part at a time. This default holds the head up to the part's end; the stores read only the
    // part.
    virtual byte_buffer read_part(const std::string& name, unsigned long long offset, size_t max_bytes) const;

    // A write replaces the whole file; a reader sees either the old content or the new, never a part.
    virtual void write_bytes(const std::string& name, byte_view bytes, file_access access = file_access::normal) = 0;
    void write_text(const std::string& name, std::string_view text, file_access access = file_access::normal) {
        write_bytes(name, as_bytes(text), access);
    }

    // Copies over an existing target; a missing source is a game_error.
    virtual void copy(const std::string& from, const std::string& to) = 0;
    // Deleting a missing file is no error.
    virtual void remove(const std::string& name) = 0;
    // Moves a file over another in one step (a rename in the same folder: no space needed, never half done).
    virtual void move(const std::string& from, const std::string& to) = 0;
    // Whether the game may write the folder at all (a read-only folder or medium answers false). Asks, writes
    // nothing.
    virtual bool writable() const { return true; }
};

// The real store: a folder on disk (the platform's preference path, or the folder given with --data).
class disk_file_store final : public file_store {
public:
    // Creates the folder (owner-only) when it is missing.
    explicit disk_file_store(std::string folder);
    const std::string& folder() const { return folder_; }

    bool exists(const std::string& name) const override;
    long long size(const std::string& name) const override;
    byte_buffer read_limited(const std::string& name, size_t max_bytes) const override;
    byte_buffer read_head(const std::string& name, size_t max_bytes) const override;
    byte_buffer read_part(const std::string& name, unsigned long long offset, size_t max_bytes) const override;
    void write_bytes(const std::string& name, byte_view bytes, file_access access = file_access::normal) override;
    void copy(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;
    void move(const std::string& from, const std::string& to) override;
    bool writable() const override;

    // The path a name stands for (checked).
    std::string path_of(const std::string& name) const;

private:
    void ensure_folder() const;
    // Up to max_bytes of a plain file; a larger one is refused when whole_only, else cut there.
    byte_buffer read_plain(const std::string& name, size_t max_bytes, bool whole_only) const;
    std::string folder_;
};

// A store held in memory, for tests and for tools that must not touch the disk. Writes to a name listed in
// failing_writes raise game_error, so tests can make one step of a save fail.
class memory_file_store final : public file_store {
public:
    bool exists(const std::string& name) const override;
    long long size(const std::string& name) const override;
    byte_buffer read_limited(const std::string& name, size_t max_bytes) const override;
    byte_buffer read_head(const std::string& name, size_t max_bytes) const override;
    byte_buffer read_part(const std::string& name, unsigned long long offset, size_t max_bytes) const override;
    void write_bytes(const std::string& name, byte_view bytes, file_access access = file_access::normal) override;
    void copy(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;
    void move(const std::string& from, const std::string& to) override;
    bool writable() const override { return !read_only; }

    // The access the last write of a name asked for.
    file_access access_of(const std::string& name) const;
    // Every name held, in name order.
    std::set<std::string> names() const;

    std::set<std::string> failing_writes;
    bool read_only = false;  // every write, move and removal fails, as in a folder the game may not write
    // Writes fail once the files held would pass this many bytes, as on a full disk; a move needs no space.
    size_t capacity = SIZE_MAX;
    // Names that are something other than a plain file (a link, a pipe, a folder): they exist, reading fails.
    std::set<std::string> not_plain;

private:
    struct entry {
        byte_buffer bytes;
        file_access access = file_access::normal;
    };
    const entry& at(const std::string& name) const;
    std::map<std::string, entry> files_;
};

// The data folder the game uses; set once at start-up (the SDL backend installs a disk store), or by a test.
// Asking before one is installed is a game_error. Shared, so preferences kept in it outlive a reinstall.
// Asking (or installing) off the save's worker first waits for the save running there (folder_worker.h).
file_store& data_files();
std::shared_ptr<file_store> shared_data_files();
void install_data_files(std::shared_ptr<file_store> store);

// Start-up: the disk store rooted at folder (the platform's preference path or the --data folder) as the data
// folder, and the preferences kept in it, once this process holds the folder's lock (folder_lock.h). A folder
// another running game holds, or whose preferences file cannot be read, is left as it is: the run gets an empty
// folder in memory that cannot be written instead, and data_folder_state() says why.
void use_data_folder(const std::string& folder);

enum class folder_state {
    usable,
    in_use,            // another running game holds the folder: this one neither loads nor saves there
    prefs_unreadable,  // the preferences file is there but cannot be read: the saves' key is unknown this run
};
// What the last use_data_folder found (usable before any, and for a folder a test installs).
folder_state data_folder_state();

// The canonical form of a name: the leading "/" removed, checked to stay inside the folder.
std::string checked_file_name(const std::string& name);

}  // namespace platform

#pragma once
// Key-value preferences with string values: the per-install identifiers and the account. Kept as one JSON
// object in the data folder, saved after each write, owner-only since it holds the account's password digest.
#include <map>
#include <memory>
#include <string>

namespace platform {

class file_store;

class preferences {
public:
    virtual ~preferences() = default;
    // A missing key reads as fallback.
    virtual std::string get(const std::string& key, const std::string& fallback = "") const = 0;
    virtual bool has(const std::string& key) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Puts every value on storage now (each write already does; this is for callers that ask for it).
    virtual void flush() = 0;
};

// The real preferences: a JSON object of strings in a file of a store (tests give them a memory store).
class json_preferences final : public preferences {
public:
    static constexpr const char* default_file = "prefs.json";

    // Reads the file when it exists; nothing about it stops the start. A file that was read and found damaged
    // (it does not parse, or has grown past max_file_bytes) is kept aside, logged, and the preferences start from
    // every whole "key":"text" pair that can still be read anywhere in it (the install id is the save cipher's
    // key: a damaged file must not lose it), written back at once into a sound file. A file past the bound is
    // scanned a part at a time, so any size is read in bounded memory. Values that are not text are left out and
    // the file is kept aside the same way. Kept copies are <file>.bad, then .bad.1, ... (kept_copies deep), each
    // the damaged file itself renamed, never overwritten. A store that cannot be written keeps the values for this
    // run with one warning. A file that is there but cannot be read (refused, an I/O error, a link or anything
    // but a plain file) is no damage: it is left as it is, the preferences start empty and are never written.
    static constexpr size_t max_file_bytes = 64 * 1024;
    static constexpr int kept_copies = 5;
    explicit json_preferences(std::shared_ptr<file_store> files, std::string file = default_file);

    std::string get(const std::string& key, const std::string& fallback = "") const override;
    bool has(const std::string& key) const override;
    void set(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void flush() override;

    // Whether the file was there but could not be read (so is left alone, and nothing is written this run).
    bool unreadable() const { return unreadable_; }

private:
    class scanned_text;
    void save();
    std::string keep_aside();
    void salvage(scanned_text& text);
    std::string kept_name(int n) const;
    std::shared_ptr<file_store> files_;
    std::string file_;
    std::map<std::string, std::string> values_;
    bool warned_unsaved_ = false;
    bool unreadable_ = false;
};

// The preferences the game uses; installed at start-up (or by a test). Asking before is a game_error.
preferences& prefs();
void install_prefs(std::unique_ptr<preferences> p);

}  // namespace platform

#include "platform/prefs.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folder_worker.h"
#include "platform/json.h"
#include "platform/log.h"

namespace platform {

// The text the salvage scans: held whole, or read from the file a block at a time, so a file of any size is
// scanned in bounded memory. A read that fails, or a file that shrank meanwhile, is a game_error.
class json_preferences::scanned_text {
public:
    static constexpr size_t npos = std::string::npos;
    explicit scanned_text(std::string whole) : block_(std::move(whole)), size_(block_.size()) {}
    scanned_text(const file_store& files, const std::string& name, size_t size)
        : files_(&files), name_(&name), size_(size) {}

    size_t size() const { return size_; }
    char at(size_t pos) {
        hold(pos);
        return block_[pos - base_];
    }
    // The first position from pos that holds one of chars (with other: none of them); npos when none does.
    size_t find(size_t pos, const char* chars, bool other = false) {
        while (pos < size_) {
            hold(pos);
            const size_t k = other ? block_.find_first_not_of(chars, pos - base_) : first_of(chars, pos - base_);
            if (k != npos) return base_ + k;
            pos = base_ + block_.size();
        }
        return npos;
    }

private:
    static constexpr size_t block_bytes = 1024 * 1024;
    // The block's first of a few characters, each looked for on its own: a run of megabytes inside one text is
    // passed at the speed of a byte search.
    size_t first_of(const char* chars, size_t from) const {
        size_t first = npos;
        for (const char* c = chars; *c; ++c) first = std::min(first, block_.find(*c, from));
        return first;
    }
    void hold(size_t pos) {
        if (pos >= base_ && pos - base_ < block_.size()) return;
        if (!files_ || pos >= size_) throw game_error("preferences: read past the end");
        base_ = pos - pos % block_bytes;
        block_ = to_text(files_->read_part(*name_, base_, block_bytes));
        if (pos - base_ >= block_.size()) throw game_error(*name_ + ": shorter than it was");
    }
    const file_store* files_ = nullptr;
    const std::string* name_ = nullptr;
    std::string block_;
    size_t base_ = 0;
    size_t size_;
};

json_preferences::json_preferences(std::shared_ptr<file_store> files, std::string file)
    : files_(std::move(files)), file_(std::move(file)) {
    if (!files_) throw game_error("preferences need a file store");
    // Nothing about this file may stop the game from starting: whatever cannot be read is kept aside and the
    // preferences start from what could be. A file that cannot be read at all is not damage: it may be whole
    // (another account's, a disk that failed once), so it is left for a later start to read.
    auto cannot_read = [this](const std::exception& e) {
        values_.clear();
        unreadable_ = true;
        log("prefs", file_ + " cannot be read and is left as it is; nothing is written this run: " + e.what());
    };
    std::string text, damage;
    try {
        if (!files_->exists(file_)) return;
        text = to_text(files_->read_head(file_, max_file_bytes + 1));
    } catch (const std::exception& e) {
        cannot_read(e);
        return;
    }
    if (text.size() > max_file_bytes) {
        // The game never writes one this large: a runaway write, or a large value from an earlier build or a
        // hand edit, which the game's writer orders before the key. The whole file is scanned for the pairs.
        damage = file_ + ": larger than preferences can be";
        text.clear();
        try {
            scanned_text whole(*files_, file_, static_cast<size_t>(files_->size(file_)));
            salvage(whole);
        } catch (const std::exception& e) {
            cannot_read(e);
            return;
        }
    } else {
        try {
            const json object = parse_json(text, file_);
            if (!object.is_object()) throw game_error(file_ + ": not a JSON object");
            std::string wrong;
            for (const auto& [key, value] : object.items()) {
                if (value.is_string())
                    values_[key] = value.get<std::string>();
                else
                    wrong += (wrong.empty() ? "" : ", ") + key;
            }
            if (!wrong.empty()) damage = file_ + ": values that are not text: " + wrong;
        } catch (const std::exception& e) {
            damage = e.what();
            values_.clear();
            // The install id in it is the save cipher's key: every whole "key":"text" pair that can be read is kept.
            scanned_text held(std::move(text));
            salvage(held);
        }
    }
    if (damage.empty()) return;
    if (!values_.empty()) damage += "; " + std::to_string(values_.size()) + " values recovered";
    log("prefs", damage);
    const std::string kept = keep_aside();
    if (values_.empty() || kept.empty()) return;
    // What was recovered goes into a sound file at once, the damaged one having moved away; when that cannot be
    // written, the damaged file comes back, so the next start can still recover from it.
    save();
    try {
        if (!files_->exists(file_)) files_->move(kept, file_);
    } catch (const std::exception& e) {
        log("prefs", std::string("the damaged file stays kept aside: ") + e.what());
    }
}

// Every "key":"text" pair of a flat object of texts that is whole, wherever the damage lets one be read: after
// a pair that does not read, the scan goes on from its last quote. The first value of a key is the one kept.
// Control characters inside a text (a byte the damage zeroed) are kept in the value. A text longer than any
// file the game writes is passed over whole, and what is kept stays within a few times that bound.
void json_preferences::salvage(scanned_text& text) {
    constexpr size_t npos = scanned_text::npos;
    constexpr size_t most_held = 4 * max_file_bytes;
    size_t at = 0, held = 0;
    auto token = [&](std::string& out) {
        at = text.find(at, "\"");
        if (at == npos) return false;
        size_t end = at + 1;
        for (;;) {
            end = text.find(end, "\"\\");
            if (end == npos || text.at(end) == '"') break;
            end += 2;  // past the escaped character
        }
        if (end == npos) {
            at = npos;
            return false;
        }
        const size_t start = at;
        at = end + 1;  // a text that does not read (a bad escape, a runaway length) is passed over whole
        if (end - start > max_file_bytes) return false;
        std::string quoted;
        for (size_t k = start; k <= end; ++k) {
            const char ch = text.at(k);
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                quoted += std::string("\\u00") + hex[c >> 4] + hex[c & 15];
            } else {
                quoted += ch;
            }
        }
        try {
            out = parse_json(quoted, file_, 0).get<std::string>();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    while (at < text.size()) {
        std::string key, value;
        if (!token(key)) continue;
        const size_t colon = text.find(at, " \t\r\n", true);
        const size_t quote = colon == npos ? colon : text.find(colon + 1, " \t\r\n", true);
        if (colon == npos || text.at(colon) != ':' || quote == npos || text.at(quote) != '"') {
            // Not a pair: the value is not a text, or the "key" was the end of one and its closing quote opens
            // the next key. Each character is scanned at most twice.
            at -= 1;
            continue;
        }
        at = quote;
        if (!token(value)) continue;
        if (values_.count(key) || held + key.size() + value.size() > most_held) continue;
        held += key.size() + value.size();
        values_.emplace(std::move(key), std::move(value));
    }
}

std::string json_preferences::kept_name(int n) const {
    return file_ + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
}

// Renamed, not copied: a file of any size is kept whole without needing room for a copy. Answers the name it
// is kept under, "" when it could not be.
std::string json_preferences::keep_aside() {
    try {
        for (int n = 0; n < kept_copies; ++n) {
            if (files_->exists(kept_name(n))) continue;
            files_->move(file_, kept_name(n));
            return kept_name(n);
        }
        log("prefs", "already " + std::to_string(kept_copies) + " damaged copies kept; this one is not");
    } catch (const std::exception& e) {
        log("prefs", std::string("cannot keep the damaged file aside: ") + e.what());
    }
    return "";
}

std::string json_preferences::get(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool json_preferences::has(const std::string& key) const { return values_.count(key) > 0; }

void json_preferences::set(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void json_preferences::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

void json_preferences::flush() { save(); }

void json_preferences::save() {
    if (unreadable_) return;  // a file this run could not read is never written over
    folder_worker::join();  // the folder may be in the middle of a save
    json object = json::object();
    for (const auto& [key, value] : values_) object[key] = value;
    // A folder that cannot be written keeps the preferences for this run only, with one warning; so do values
    // past the bound the reader holds the file to, which would cost the next start the file.
    try {
        const std::string text = dump_json(object);
        if (text.size() > max_file_bytes) throw game_error(file_ + ": larger than preferences can be");
        files_->write_text(file_, text, file_access::owner_only);
    } catch (const std::exception& e) {
        if (!warned_unsaved_) log("prefs", std::string("preferences are kept for this run only: ") + e.what());
        warned_unsaved_ = true;
    }
}

namespace {
std::unique_ptr<preferences>& installed_prefs() {
    static std::unique_ptr<preferences> p;
    return p;
}
}  // namespace

preferences& prefs() {
    auto& p = installed_prefs();
    if (!p) throw game_error("no preferences installed");
    return *p;
}

void install_prefs(std::unique_ptr<preferences> p) { installed_prefs() = std::move(p); }

}  // namespace platform

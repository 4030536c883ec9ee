#include "platform/prefs.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folder_worker.h"
#include "platform/json.h"
#include "platform/log.h"

namespace platform {

json_preferences::json_preferences(std::shared_ptr<file_store> files, std::string file)
    : files_(std::move(files)), file_(std::move(file)) {
    if (!files_) throw game_error("preferences need a file store");
    // Nothing about this file may stop the game from starting: whatever cannot be read is kept aside and the
    // preferences start from what could be.
    std::string text, damage;
    try {
        if (!files_->exists(file_)) return;
        // Only the head of a file grown past the bound is read: the values that matter are at its start.
        text = to_text(files_->read_head(file_, max_file_bytes + 1));
        if (text.size() > max_file_bytes) {
            text.resize(max_file_bytes);
            throw game_error(file_ + ": larger than preferences can be");
        }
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
        salvage(text);
        if (!values_.empty()) damage += "; " + std::to_string(values_.size()) + " values recovered";
    }
    if (damage.empty()) return;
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
// Control characters inside a text (a byte the damage zeroed) are kept in the value.
void json_preferences::salvage(const std::string& text) {
    size_t at = 0;
    auto token = [&](std::string& out) {
        at = text.find('"', at);
        if (at == std::string::npos) return false;
        size_t end = at + 1;
        for (bool escaped = false; end < text.size(); ++end) {
            if (escaped) escaped = false;
            else if (text[end] == '\\') escaped = true;
            else if (text[end] == '"') break;
        }
        if (end >= text.size()) {
            at = end;
            return false;
        }
        std::string quoted;
        for (size_t k = at; k <= end; ++k) {
            const auto c = static_cast<unsigned char>(text[k]);
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                quoted += std::string("\\u00") + hex[c >> 4] + hex[c & 15];
            } else {
                quoted += text[k];
            }
        }
        at = end + 1;  // a text that does not read (a bad escape) is passed over whole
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
        const size_t colon = text.find_first_not_of(" \t\r\n", at);
        const size_t quote = colon == std::string::npos ? colon : text.find_first_not_of(" \t\r\n", colon + 1);
        if (colon == std::string::npos || text[colon] != ':' || quote == std::string::npos || text[quote] != '"') {
            // Not a pair: the value is not a text, or the "key" was the end of one and its closing quote opens
            // the next key. Each character is scanned at most twice.
            at -= 1;
            continue;
        }
        at = quote;
        if (!token(value)) continue;
        values_.emplace(key, value);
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

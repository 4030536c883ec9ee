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
    try {
        if (!files_->exists(file_)) return;
        const json object = parse_json(files_->read_text(file_), file_);
        if (!object.is_object()) throw game_error(file_ + ": not a JSON object");
        std::string wrong;
        for (const auto& [key, value] : object.items()) {
            if (value.is_string())
                values_[key] = value.get<std::string>();
            else
                wrong += (wrong.empty() ? "" : ", ") + key;
        }
        if (!wrong.empty()) {
            log("prefs", file_ + ": values that are not text: " + wrong);
            keep_aside();
        }
    } catch (const std::exception& e) {
        log("prefs", e.what());
        values_.clear();
        keep_aside();
        // The install id in it is the save cipher's key: every whole "key":"text" pair before the damage is kept.
        try {
            salvage(files_->read_text(file_));
        } catch (const std::exception&) {
        }
        if (!values_.empty()) log("prefs", std::to_string(values_.size()) + " values recovered from the damaged file");
    }
}

// The pairs of a flat object of texts that are whole, read up to the first that is not.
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
        if (end >= text.size()) return false;
        try {
            out = parse_json(std::string_view(text).substr(at, end + 1 - at), file_, 0).get<std::string>();
        } catch (const std::exception&) {
            return false;
        }
        at = end + 1;
        return true;
    };
    for (;;) {
        std::string key, value;
        if (!token(key)) return;
        const size_t colon = text.find_first_not_of(" \t\r\n", at);
        if (colon == std::string::npos || text[colon] != ':') return;
        at = colon + 1;
        const size_t quote = text.find_first_not_of(" \t\r\n", at);
        if (quote == std::string::npos || text[quote] != '"') return;
        at = quote;
        if (!token(value)) return;
        values_[key] = value;
    }
}

std::string json_preferences::kept_name(int n) const {
    return file_ + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
}

void json_preferences::keep_aside() {
    try {
        for (int n = 0; n < kept_copies; ++n) {
            if (files_->exists(kept_name(n))) continue;
            files_->copy(file_, kept_name(n));
            return;
        }
        log("prefs", "already " + std::to_string(kept_copies) + " damaged copies kept; this one is not");
    } catch (const std::exception& e) {
        log("prefs", std::string("cannot keep the damaged file aside: ") + e.what());
    }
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
    // A folder that cannot be written keeps the preferences for this run only, with one warning.
    try {
        files_->write_text(file_, dump_json(object), file_access::owner_only);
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

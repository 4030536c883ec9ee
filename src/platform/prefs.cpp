#include "platform/prefs.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

namespace platform {

json_preferences::json_preferences(std::shared_ptr<file_store> files, std::string file)
    : files_(std::move(files)), file_(std::move(file)) {
    if (!files_) throw game_error("preferences need a file store");
    if (!files_->exists(file_)) return;
    try {
        const json object = parse_json(files_->read_text(file_), file_);
        if (!object.is_object()) throw game_error(file_ + ": not a JSON object");
        for (const auto& [key, value] : object.items()) {
            if (value.is_string())
                values_[key] = value.get<std::string>();
            else
                log("prefs", "ignored non-text value of " + key);
        }
    } catch (const game_error& e) {
        log("prefs", e.what());
        values_.clear();
        files_->copy(file_, file_ + ".bad");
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

void json_preferences::save() const {
    json object = json::object();
    for (const auto& [key, value] : values_) object[key] = value;
    files_->write_text(file_, dump_json(object), file_access::owner_only);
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

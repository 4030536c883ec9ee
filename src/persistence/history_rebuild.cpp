#include "persistence/history_rebuild.h"

#include "online/error_log.h"
#include "persistence/archive.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "world/dns.h"

namespace root {

void resetlog(int id) {
    person& p = dns::person_at(id);
    p.history.clear();
    // Records made since the last save are not in the files: this history no longer holds all of the log.
    if (!archive_open()) history_held_whole = false;
    const platform::file_store& files = platform::data_files();
    // While an archived reign is open its persons are rebuilt from its own logs.
    const std::string suffix = installed_suffix();
    if (!files.exists(save_set::numbered_file(save_set::log_family, 0, suffix))) {
        posterr("nolog0");
        return;
    }
    for (int k = 0;; ++k) {
        const std::string name = save_set::numbered_file(save_set::log_family, k, suffix);
        if (!files.exists(name)) break;
        std::string text;
        try {
            text = save_set::read_compressed_text(files, name);
        } catch (const std::exception& e) {
            posterr("log" + std::to_string(k) + "_" + e.what());
            continue;
        }
        if (text.empty()) continue;
        try {
            save_set::for_each_history_record(text, [&](std::vector<int>& record) {
                if (record[0] == id) p.history.push_back(record);
            });
        } catch (const std::exception& e) {
            posterr(std::string("load") + e.what());
        }
    }
}

}  // namespace root

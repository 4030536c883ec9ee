#include "persistence/save.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "online/error_log.h"
#include "persistence/archive.h"
#include "persistence/cipher.h"
#include "persistence/dead_family.h"
#include "persistence/load.h"
#include "persistence/save_set.h"
#include "platform/clock.h"
#include "platform/folder_worker.h"
#include "platform/json_text.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/prefs.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person_json.h"
#include "world/proposal.h"
#include "world/stores.h"

namespace root {
namespace {

using save_set::current;
using save_set::part_file;

// What a save took out of the queues, put back when it does not commit so the next save writes it.
struct pending {
    std::vector<int> written;  // persons whose change marker the save cleared
    history_log logs;
    std::vector<std::pair<int, std::string>> faces;  // the faces the save writes, by id
    std::string face_setting;
};

// A phase that cannot go on: the tag (or part name) to report is its text.
struct phase_failure {
    std::string errtext;
};

// Files the commit would continue went missing or changed while the save ran: nothing is committed, and the save
// runs again with those kinds written whole.
struct files_lost {
    save_set::lost_appends kinds;
    bool backup_kept = false;  // lost under the backup copy, which then kept its set: the run again copies nothing
};

// The error text of a failing step: which step, then what failed.
std::string step_error(int number, const std::string& what) {
    return "save, step " + std::to_string(number) + ": " + what;
}

// The appended files of ".sa" as the last commit or load left them; unknown before either.
struct committed_appends {
    bool known = false;
    std::map<std::string, long long> sizes;
    size_t log_text = 0;  // the text of the history log, all its files together
};
committed_appends& last_appends() {
    static auto* state = new committed_appends;
    return *state;
}

// The kinds asked to be written whole (write_whole_at_next_save), until a save commits them.
save_set::lost_appends& whole_requested() {
    static save_set::lost_appends kinds;
    return kinds;
}

// A set of the running game was loaded or committed whole in this run: a failed save leaves the player that
// set, whatever the folder looks like the moment the failure is told. Its month, for the same reason.
struct game_month {
    int year = 0;
    int month = 0;
};
bool set_in_hand = false;
game_month month_in_hand;

game_month month_of_the_world() { return {dns::ints["year"], dns::ints["month"]}; }

// The preference that outlives a program ended before its failed save's dialog was answered.
const char* const failed_save_pref = "savefailed";
bool error_unanswered = false;

platform::ui::view* banner() { return this1 ? this1->find("helps1") : nullptr; }

void hide_banner() {
    if (platform::ui::view* b = banner()) {
        if (b->button()) b->button()->clear_clicks();
        b->hide();
    }
}

void set_banner_text(const std::string& key) {
    if (platform::ui::view* b = banner())
        if (platform::ui::view* t = b->find("Image/Text")) t->set_text(dns::af.at(key));
}

// A keyed store's two texts, encrypted and written by the worker.
struct store_texts {
    const char* key_part;
    const char* value_part;
    const char* value_error;
    std::string keys;
    std::string values;
};

template <typename Store>
store_texts texts_of(const Store& store, const char* key_part, const char* value_part, const char* value_error) {
    return store_texts{key_part, value_part, value_error, store.keytojson(), store.valuetojson()};
}

// What the worker writes: the month's texts, taken on the main thread. The worker owns it alone.
struct snapshot {
    std::shared_ptr<platform::file_store> files;
    std::string key;                  // the install id the stores are encrypted with
    std::string game;                 // the game the manifests name, of that same id
    std::vector<store_texts> stores;  // ints, floats, flags, helps
    store_texts sf;
    std::vector<person_fields> living;  // the persons written, in registry order
    std::vector<person_fields> dead;
    std::string face_items;         // the faces waiting, as itemlist text; empty: none
    bool faces_compressed = false;  // the set keeps its faces in the compressed part
    history_log logs;
    size_t log_text = 0;            // the text the history log holds before this save
    save_set::lost_appends whole;   // the appended kinds written whole again from memory
    bool dead_rewritten = false;    // the dead-persons family is written whole to drop its replaced records
    bool keep_backup = false;       // the backup holds the last whole set, and this set is not copied over it
    bool dead_whole() const { return whole.dead || dead_rewritten; }
    // The appended files the last commit left that this save continues (those of kinds written whole left out):
    // the worker finds them as they were, or the save does not commit.
    std::map<std::string, long long> continued;
    // History log files lost that memory does not hold whole: taken from the backup, which the last save made of
    // the set the last commit left, when its files are of the sizes that commit wrote.
    std::map<std::string, long long> log_in_backup;
    std::vector<std::pair<std::string, std::string>> parts;  // the small parts of phase 7, by part name
};

// How the worker's part ended; the main thread reads it only after joining the worker.
struct outcome {
    bool failed = false;
    std::string errtext;
    save_set::lost_appends lost;  // failed for files lost while it ran
    bool backup_kept = false;     // failed in the backup copy for a file lost, and the backup kept its set
    // Committed, but a file the commit lists went missing before it was looked at again: the set cannot load
    // until the save runs again.
    bool short_set = false;
    // Committed: the text of the history log, and the appended files as the commit wrote them.
    size_t log_text = 0;
    std::map<std::string, long long> appended;
};

// A save handed to the worker and not yet collected by the main thread.
struct running_save {
    std::string func;    // the resume point, for a save run again
    game_month month;    // the month it saves
    bool again = false;  // the run after one that lost files
    save_set::lost_appends whole;  // the kinds it writes whole: once committed, no longer asked for
    pending p;
    size_t dead_records = 0;  // the dead-person records it writes
    bool dead_whole = false;  // as the whole family
    std::shared_ptr<outcome> result;
};

// Never destroyed, like the worker: a world torn down at exit still collects its save.
std::unique_ptr<running_save>& running() {
    static auto* r = new std::unique_ptr<running_save>;
    return *r;
}

void write_store(save_set::transaction& tx, const store_texts& store, const std::string& key) {
    const std::string keys = dns::EncryptDES(store.keys, key);
    if (keys.empty()) throw phase_failure{store.key_part};
    tx.write_text(part_file(store.key_part, current), keys);
    const std::string values = dns::EncryptDES(store.values, key);
    if (values.empty()) throw phase_failure{store.value_error};
    tx.write_text(part_file(store.value_part, current), values);
}

// The JSON of a list of int records, and of an array of such lists.
template <typename Records>
std::string records_json(const Records& records) {
    platform::json out = platform::json::array();
    for (const auto& r : records) out.push_back(r);
    return platform::dump_json(out);
}

template <typename Lists>
std::string lists_json(const Lists& lists) {
    platform::json out = platform::json::array();
    for (const auto& list : lists) {
        platform::json inner = platform::json::array();
        for (const auto& r : list) inner.push_back(r);
        out.push_back(std::move(inner));
    }
    return platform::dump_json(out);
}

// The itemlist text of the faces waiting in dns::saveface, each followed by ",".
std::string face_items() {
    std::string items;
    for (const auto& [id, text] : dns::saveface) {
        platform::json_text::append_string(items, text);
        items += ',';
    }
    return items;
}

// Runs a phase's work; any failure becomes the phase's error text.
void step(int number, const std::function<void()>& work) {
    try {
        work();
    } catch (const phase_failure&) {
        throw;
    } catch (const std::exception& e) {
        throw phase_failure{step_error(number, e.what())};
    }
}

// A phase of the worker, with the probe first.
void phase(int number, const std::function<void()>& work) {
    step(number, [&] {
        if (save_probe::at_phase) save_probe::at_phase(number);
        work();
    });
}

// Every face held, as itemlist text, then the faces waiting (a later one for an id replaces an earlier).
std::string all_face_items() {
    std::string items;
    for (const auto& [id, face] : dns::personsface) {
        myarray<int> wrapper;
        wrapper.re = face;
        platform::json_text::append_string(items, wrapper.tojson());
        items += ',';
    }
    return items + face_items();
}

// Every history record held, owner by owner in the order written.
history_log all_history() {
    history_log all;
    for (const auto& [id, holder] : dns::persons)
        for (historyview r : holder->history) all.push_back(r);
    return all;
}

size_t dead_persons() {
    size_t dead = 0;
    for (const auto& [id, holder] : dns::persons)
        if (!holder->live()) ++dead;
    return dead;
}

// Which appended kinds lost files since the last commit or load (a folder or a file deleted or cut meanwhile).
save_set::lost_appends lost_appends_now() {
    const committed_appends& last = last_appends();
    if (!last.known) return {};
    return save_set::lost_between(last.sizes, save_set::appended_files(platform::data_files(), current));
}

// Main thread: the texts of phases 1 to 7, and what the save takes out of the queues (into p). Throws
// phase_failure.
snapshot take_snapshot(pending& p) {
    snapshot s;
    // An appended file lost since the last commit is written whole from memory, never continued short; the
    // history log only when memory holds all of it.
    s.whole = lost_appends_now();
    s.whole |= whole_requested();
    const committed_appends& last = last_appends();
    if (s.whole.log && !history_held_whole) {
        for (const auto& [name, size] : last.sizes)
            if (name.starts_with(save_set::log_family)) s.log_in_backup[name] = size;
        if (!last.known || s.log_in_backup.empty())
            throw phase_failure{step_error(6, "the history log lost files the world in memory does not hold")};
        s.whole.log = false;
    }
    // A dead family due for compaction is written whole too, but after the backup like any month's save.
    s.dead_rewritten = !s.whole.dead && dead_family::rewrite_due(dead_persons());
    const save_set::lost_appends rewritten{.dead = s.dead_rewritten};
    if (last.known)
        for (const auto& [name, size] : last.sizes)
            if (!s.whole.covers(name) && !rewritten.covers(name) && !s.log_in_backup.contains(name))
                s.continued[name] = size;
    s.files = platform::shared_data_files();
    platform::prefs().set("uuid0", _uuid);
    platform::prefs().flush();
    onsave = true;
    s.key = _uuid;
    s.game = save_set::game_identity(_uuid);
    s.stores.push_back(texts_of(dns::ints, "ints_key", "ints_value", "ints_value"));
    s.stores.push_back(texts_of(dns::floats, "floats_key", "floats_value", "floats_value"));
    s.stores.push_back(texts_of(dns::flags, "flags_key", "flags_value", "flags_value"));
    s.stores.push_back(texts_of(dns::helps, "helps_key", "helps_value", "helps_value"));
    dns::deadpersonstring.clear();
    step(2, [&] {
        if (person* king = dns::find_person(dns::kingid())) king->oc(true);
        for (auto& [id, holder] : dns::persons) {
            person& one = *holder;
            if (!one.oc() && !one.live() && !s.dead_whole()) continue;
            one.save();
            one.oc(false);
            p.written.push_back(id);
            (one.live() ? s.living : s.dead).push_back(take_personfields(one));
        }
    });
    step(4, [&] {
        s.face_items = s.whole.faces ? all_face_items() : face_items();
        if (s.face_items.empty()) return;
        s.faces_compressed = dns::sf["zpersonsface"] == "1";
        dns::sf.set("zpersonsface", "1");
        // Taken out now, not when the save is collected: the faces set later queue in the order they come, and
        // the next save's text does not depend on how far the game got while the worker wrote.
        for (const auto& [id, text] : dns::saveface) p.faces.emplace_back(id, text);
        dns::saveface.clear();
    });
    s.sf = texts_of(dns::sf, "sf_key", "sf_value", "save_value");
    s.logs = s.whole.log ? all_history() : p.logs;
    s.log_text = s.whole.log ? 0 : last_appends().log_text;
    step(7, [&] {
        std::vector<std::string> pros;
        for (auto& [id, proposal] : dns::pros) {
            proposal->save();
            pros.push_back(write_projson(*proposal));
        }
        s.parts = {{"pros", re_json::write(pros)},
                   {"apply", lists_json(dns::apply)},
                   {"tempapply", lists_json(dns::tempapply)},
                   {"cases", lists_json(dns::cases)},
                   {"gossips", records_json(dns::gossips)},
                   {"events", records_json(dns::events)},
                   {"onstars", platform::dump_json(dns::onstars.items())}};
    });
    return s;
}

// Worker: the appended files of ".sa" as the folder holds them now. One the save continues found gone or of
// another size ends the save (files_lost): its kind is never continued short or started afresh.
std::map<std::string, long long> continued_files(const snapshot& s, const platform::file_store& files) {
    std::map<std::string, long long> now = save_set::appended_files(files, current);
    const save_set::lost_appends lost = save_set::lost_between(s.continued, now);
    if (lost.any()) throw files_lost{lost};
    return now;
}

// Worker, after a failure: the kinds whose continued files are gone or changed now, as when the folder was
// deleted under a copy or a write ({} when the folder cannot be looked at).
save_set::lost_appends lost_meanwhile(const snapshot& s) {
    try {
        return save_set::lost_between(s.continued, save_set::appended_files(*s.files, current));
    } catch (const std::exception&) {
        return {};
    }
}

// Worker: ".sa" copied over the backup. A file of it deleted while it is copied fails the copy, which leaves the
// backup the whole set it was; the save then runs again and copies nothing.
void copy_backup(const snapshot& s) {
    try {
        savebackup();
    } catch (const std::exception& e) {
        const save_set::lost_appends lost = lost_meanwhile(s);
        if (!lost.any() && save_set::manifest_gap(*s.files, current).empty()) throw;
        platform::log("save", std::string("backup copy short: ") + e.what());
        throw files_lost{lost, true};
    }
}

// Worker, once committed: every file the commit lists is there as it wrote it. One deleted between the last
// look at the continued files and the journal leaves a set that cannot load.
void check_committed(const snapshot& s, outcome& done) {
    std::string gap;
    try {
        // As the next load reads it: a move left to finish later counts as done.
        const save_set::journal_view folder(*s.files);
        done.lost = save_set::lost_between(done.appended, save_set::appended_files(folder, current));
        gap = save_set::manifest_gap(folder, current);
    } catch (const std::exception& e) {
        gap = e.what();
    }
    if (!done.lost.any() && gap.empty()) return;
    done.short_set = true;
    platform::log("save", "committed set short: " + (gap.empty() ? std::string("appended files") : gap));
}

// Worker: the history log of ".sa" staged again from the backup's copy of the files the last commit wrote.
void log_from_backup(save_set::transaction& tx, const std::map<std::string, long long>& committed) {
    save_set::remove_family(tx, save_set::log_family, current);
    for (const auto& [name, size] : committed) {
        const std::string kept = name.substr(0, name.size() - current.size()) + save_set::backup;
        if (!tx.exists(kept) || tx.size(kept) != size)
            throw phase_failure{step_error(6, "the history log lost files neither memory nor the backup holds")};
        tx.copy_in(kept, name);
    }
}

// Worker: phases 0 to 7 with the snapshot's texts and the commit, whose results go to done. Throws phase_failure
// or files_lost.
void write_set(snapshot& s, outcome& done) {
    platform::file_store& files = *s.files;
    phase(0, [&] {
        save_set::finish_commit(files);
        continued_files(s, files);
        // A set that lost appended files is not copied over the backup, which still holds them.
        if (!s.whole.any() && s.log_in_backup.empty() && !s.keep_backup) copy_backup(s);
    });
    save_set::transaction tx(files, s.game);
    phase(1, [&] {
        for (const auto& store : s.stores) write_store(tx, store, s.key);
    });
    std::string living;
    std::vector<std::string> dead;
    phase(2, [&] {
        // The living list is most of the save: sized as the last one was, so it is not regrown as it fills.
        static size_t last_living = 0;
        living.reserve(last_living + last_living / 16);
        living = "{\"re\":[";
        for (size_t k = 0; k < s.living.size(); ++k) {
            if (k) living += ',';
            append_personjson_string(living, s.living[k]);
        }
        living += "]}";
        last_living = living.size();
        s.living = {};
        dead.reserve(s.dead.size());
        for (const auto& f : s.dead) {
            dead.emplace_back();
            append_personjson(dead.back(), f);
        }
        s.dead = {};
    });
    phase(3, [&] {
        if (s.dead_whole()) save_set::remove_family(tx, save_set::dead_family, current);
        savedeadperson(tx, std::move(dead));
        tx.write_bytes(part_file("persons_value1", current), save_set::compress_text(living));
        living = {};
    });
    phase(4, [&] {
        if (s.face_items.empty()) return;
        const std::string compressed = part_file("persons_face1", current);
        const std::string plain = part_file("persons_face", current);
        if (s.whole.faces) {
            save_set::write_compressed_items(tx, compressed, s.face_items);
            return;
        }
        if (s.faces_compressed && tx.exists(compressed)) {
            save_set::append_compressed_items(tx, compressed, s.face_items);
            return;
        }
        std::string text;
        if (!s.faces_compressed && tx.exists(plain)) text = platform::to_text(tx.read_bytes(plain));
        text += s.face_items;
        save_set::write_compressed_items(tx, compressed, text);
    });
    phase(5, [&] { write_store(tx, s.sf, s.key); });
    size_t log_text = s.log_text;
    phase(6, [&] {
        if (s.whole.log) save_set::remove_family(tx, save_set::log_family, current);
        if (!s.log_in_backup.empty()) log_from_backup(tx, s.log_in_backup);
        log_text += savelog(tx, s.logs, save_set::max_log_text - std::min(s.log_text, save_set::max_log_text));
    });
    phase(7, [&] {
        for (const auto& [part, text] : s.parts) tx.write_text(part_file(part, current), text);
    });
    std::map<std::string, long long> before;
    try {
        before = continued_files(s, files);
        tx.commit();
    } catch (const files_lost&) {
        throw;
    } catch (const std::exception& e) {
        // Once the journal is written the new set stands; the next save or load moves the rest into place.
        if (!tx.committed()) throw phase_failure{step_error(7, e.what())};
        platform::log("save", std::string("commit finished later: ") + e.what());
    }
    // What the next save compares the folder with: the files as this commit wrote them, not as a later look
    // at the folder finds them.
    done.appended = tx.appended_after(std::move(before), current);
    done.log_text = log_text;
    check_committed(s, done);
}

// The save did not commit: whatever it took out of memory goes back, so the next save writes it.
void put_back(pending& p) {
    for (int id : p.written)
        if (person* one = dns::find_person(id)) one->oc(true);
    dns::deadpersonstring.clear();
    for (historyview r : dns::saveinfohistory) p.logs.push_back(r);
    dns::saveinfohistory = std::move(p.logs);
    // A face set again meanwhile is newer than the one the save took.
    for (auto& [id, text] : p.faces)
        if (!dns::saveface.find(id)) dns::saveface.set(id, std::move(text));
    if (dns::sf["zpersonsface"] != p.face_setting) dns::sf.set("zpersonsface", p.face_setting);
}

// A committed save wrote manifests: from now on a set of this game without one is damaged.
void note_manifest_era() {
    const std::string game = save_set::game_identity(_uuid);
    if (platform::prefs().get(save_set::manifest_era_pref) == game) return;
    try {
        platform::prefs().set(save_set::manifest_era_pref, game);
        platform::prefs().flush();
    } catch (const std::exception& e) {
        platform::log("save", std::string("manifest era not noted: ") + e.what());
    }
}

void start_save(const std::string& func, bool again, bool keep_backup = false);

// Main thread: the end of the save on the worker, once it has ended.
void collect(std::unique_ptr<running_save> r) {
    platform::folder_worker::join();
    if (r->result->failed) {
        put_back(r->p);
        if ((r->result->lost.any() || r->result->backup_kept) && !r->again) {
            // Files went missing under the save: it runs once more, writing those kinds whole from memory.
            platform::log("save", "files lost while saving; written whole");
            whole_requested() |= r->result->lost;
            onsave = false;
            start_save(r->func, true, r->result->backup_kept);
            return;
        }
        saveerr(r->result->errtext);
        return;
    }
    // A kind asked for while this save ran stays asked for.
    save_set::lost_appends& asked = whole_requested();
    asked.faces &= !r->whole.faces;
    asked.dead &= !r->whole.dead;
    asked.log &= !r->whole.log;
    onsave = false;
    dead_family::note_written(r->dead_records, r->dead_whole);
    committed_appends& last = last_appends();
    last.known = true;
    last.sizes = std::move(r->result->appended);
    last.log_text = r->result->log_text;
    note_manifest_era();
    if (r->result->short_set) {
        // Not done: the set as committed lacks a file. It runs once more, and the backup keeps the whole set it
        // holds.
        const std::string func = r->func;
        const bool again = r->again;
        whole_requested() |= r->result->lost;
        r.reset();
        if (!again) {
            platform::log("save", "files lost after the commit's last look; saved again");
            start_save(func, true, true);
        } else {
            saveerr("save: a file the commit lists is gone");
        }
        return;
    }
    set_in_hand = true;
    month_in_hand = r->month;
    forget_failed_save();
    // The save's texts go first, then their pages back to the system.
    r.reset();
    platform::release_free_memory();
}

// Each frame while a save runs: collects it once the worker is done, so its failure shows without waiting for
// the next access to the folder.
platform::routine watch_save() {
    while (running()) {
        poll_save();
        if (!running()) break;
        co_await platform::next_frame();
    }
}

}  // namespace

bool save_running() { return running() != nullptr; }

void wait_for_save() {
    if (platform::folder_worker::on_worker()) return;
    // A save that lost files runs again at once: waited for too.
    while (running()) collect(std::move(running()));
}

void poll_save() {
    if (running() && platform::folder_worker::finished()) collect(std::move(running()));
}

bool quit_ready() {
    poll_save();
    // A failed save's dialog is read before the window closes.
    if (save_error_showing()) return false;
    if (!running()) return true;
    if (platform::ui::view* b = banner()) {
        b->show();
        set_banner_text("waitsave");
    }
    return false;
}

void savegame1(const std::string& func, const std::string& func2) {
    wait_for_save();
    if (onsave) return;
    // The stores hold an archived reign: writing them now would put that reign into the live game's set.
    if (archive_open()) {
        defer_save(func, func2, false);
        return;
    }
    dns::helps.set("savefunc", func);
    start_save(func, false);
}

namespace {

void start_save(const std::string& func, bool again, bool keep_backup) {
    if (save_probe::at_start) save_probe::at_start();
    auto r = std::make_unique<running_save>();
    r->func = func;
    r->month = month_of_the_world();
    r->again = again;
    // A copy: the list keeps its room for the records of the months to come.
    r->p.logs = dns::saveinfohistory;
    dns::saveinfohistory.clear();
    r->p.face_setting = dns::sf["zpersonsface"];
    std::shared_ptr<snapshot> s;
    try {
        // The yearly income and spending are derived from the realm: refreshed here, the save holds what a load
        // works out again, and a game played on agrees with the same game reloaded.
        for (const char* figure : {"refreshyearin", "refreshyearout"}) try {
                if (has_call(figure)) namedcall(figure);
            } catch (const game_error& e) {
                platform::log("savegame1", std::string(figure) + ": " + e.what());
            }
        s = std::make_shared<snapshot>(take_snapshot(r->p));
        s->keep_backup = keep_backup;
        r->dead_records = s->dead.size();
        r->dead_whole = s->dead_whole();
    } catch (const phase_failure& f) {
        put_back(r->p);
        saveerr(f.errtext);
        return;
    } catch (const std::exception& e) {
        put_back(r->p);
        saveerr(std::string("save: ") + e.what());
        return;
    }
    r->whole = s->whole;
    r->result = std::make_shared<outcome>();
    platform::folder_worker::start([s, result = r->result] {
        try {
            write_set(*s, *result);
        } catch (const files_lost& lost) {
            result->failed = true;
            result->lost = lost.kinds;
            result->backup_kept = lost.backup_kept;
            result->errtext = "save: appended files lost while saving";
        } catch (const phase_failure& f) {
            result->failed = true;
            result->errtext = f.errtext;
            result->lost = lost_meanwhile(*s);
        } catch (const std::exception& e) {
            result->failed = true;
            result->errtext = std::string("save: ") + e.what();
            result->lost = lost_meanwhile(*s);
        }
    });
    running() = std::move(r);
    // A save run again is watched by the routine that watched the first run.
    if (again) return;
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->start(watch_save());
}

}  // namespace

void saveerr(const std::string& errtext) {
    posterr(errtext);
    // Should the program end before the dialog is answered, the next start says so.
    error_unanswered = true;
    try {
        platform::prefs().set(failed_save_pref, "1");
        platform::prefs().flush();
    } catch (const std::exception& e) {
        platform::log("saveerr", std::string("not noted for the next start: ") + e.what());
    }
    // A full disk is the player's to mend: say so, and which month the kept save holds. A game that has no save
    // yet (a first start in a folder that cannot be written) keeps none.
    const bool full = errtext.find("No space left") != std::string::npos;
    const bool kept = set_in_hand;
    std::string told;
    if (full)
        told = kept ? dns::af.at("savefull") + save_load::month_words(month_in_hand.year, month_in_hand.month)
                    : dns::af.at("savefull0");
    else
        told = dns::af.at(kept ? "saveerr" : "saveerr0");
    showenter(told, "saveerr1");
    if (canvas4) canvas4->hide();
    onsave = false;
    hide_banner();
}

void saveerr1() { forget_failed_save(); }

bool save_error_showing() {
    if (!error_unanswered) return false;
    const platform::ui::view* dialog = this1 ? this1->find("enter") : nullptr;
    return dialog && dialog->active();
}

bool failed_save_unseen() { return platform::prefs().get(failed_save_pref) == "1"; }

void forget_failed_save() {
    error_unanswered = false;
    if (!failed_save_unseen()) return;
    try {
        platform::prefs().remove(failed_save_pref);
        platform::prefs().flush();
    } catch (const std::exception& e) {
        platform::log("saveerr", std::string("note not removed: ") + e.what());
    }
}

void note_committed_set(size_t log_text) {
    committed_appends& last = last_appends();
    last.log_text = log_text;
    try {
        last.sizes = save_set::appended_files(platform::data_files(), current);
        last.known = true;
    } catch (const std::exception& e) {
        // A folder that cannot be looked at now is looked at again after the next commit.
        last.known = false;
        last.sizes.clear();
        platform::log("save", std::string("appended files not noted: ") + e.what());
    }
}

void note_set_loaded() {
    set_in_hand = true;
    month_in_hand = month_of_the_world();
}

void forget_committed_set() {
    set_in_hand = false;
    month_in_hand = {};
    last_appends() = {};
    whole_requested() = {};
    history_held_whole = true;
    dead_family::forget();
}

void write_whole_at_next_save(const save_set::lost_appends& kinds) { whole_requested() |= kinds; }

namespace {

platform::routine save_steps(std::string func1, std::shared_ptr<std::string> func2) {
    platform::ui::view* b = banner();
    if (!onskip && b) {
        b->show();
        set_banner_text("waitsave");
    }
    co_await platform::next_frame();
    savegame1(func1, *func2);
    co_await platform::next_frame();
    // In skip mode the months go on while the worker writes; otherwise the banner stays until the save is done.
    if (!onskip)
        while (save_running()) {
            poll_save();
            if (!save_running()) break;
            co_await platform::next_frame();
        }
    if (!onskip) {
        if ((b = banner())) {
            set_banner_text("saveover");
            if (!b->button()) b->add_button();
            b->button()->bind_click([func2] {
                platform::log("saveover", "");
                playsebt();
                hide_banner();
                if (!func2->empty()) {
                    const std::string name = std::move(*func2);
                    func2->clear();
                    namedcall(name);
                }
            });
        }
        co_await platform::wait_seconds{1.0};
        hide_banner();
    }
    if (!func2->empty()) {
        const std::string name = std::move(*func2);
        func2->clear();
        namedcall(name);
    }
}

}  // namespace

void savegame(const std::string& func1, const std::string& func2) {
    if (archive_open()) {
        defer_save(func1, func2, true);
        return;
    }
    platform::frame_loop::current().start(save_steps(func1, std::make_shared<std::string>(func2)));
}

void register_save_calls() {
    register_call("saveerr1", [](const callarg&) { saveerr1(); });
}

}  // namespace root

#include "persistence/load.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <new>

#include "online/error_log.h"
#include "online/status_lines.h"
#include "persistence/cipher.h"
#include "persistence/dead_family.h"
#include "persistence/part_prefetch.h"
#include "persistence/repair.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/resources.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/topbar.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person_json.h"
#include "world/presence.h"
#include "world/proposal.h"

namespace save_load {
namespace {

progress shown;
int routines = 0;

// Where a set that failed to load is kept, by set: before anything can overwrite it.
const std::string kept_aside[3] = {"_broken.sa", "_broken1.sa", "_broken2.sa"};
// The last resort, once sets 0 to 2 have failed: a set refused only for its missing manifest, read again from
// where it was kept aside without that check (every reader's own check still holds). Numbered after the three.
constexpr int unchecked_first = 3;
const char* const manifest_missing = "load_manifest_missing";

// What the attempts of one start have met, told to the player once a set has loaded (or none could).
struct start_report {
    std::vector<std::string> failures;  // the failure of each set that did not load, in order
    std::vector<int> unchecked;         // the sets refused only for a missing manifest, kept aside, in order
    bool saving_off = false;            // the data folder could not be written
    std::string journal_damage;
};
start_report report;
// What the start asked to tell with the load's end (tell_once_loaded).
std::string start_line;

// The start's line first, once.
std::string take_start_line() {
    std::string line;
    line.swap(start_line);
    return line;
}

// The online services (the version check "getv") are reached by their registered names; where they are not bound,
// as in tests of the load alone, the call is left out.
void call_if_bound(const std::string& name, const root::callarg& arg = {}) {
    if (root::has_call(name)) root::namedcall(name, arg);
}

std::string text_of(const std::string& key) { return dns::af.contains(key) ? dns::af.at(key) : key; }

void show_status(const std::string& text) {
    shown.status = text;
    root::showerr(text);
}

void show_status2(const std::string& text) {
    shown.status2 = text;
    root::showerr0(text);
}

platform::ui::view* bar_view() { return root::canvas4 ? root::canvas4->find("savebar") : nullptr; }

// A phase that ends the attempt with its tag.
struct phase_failure {
    std::string tag;
};

const char* set_suffix(int bb) {
    if (bb >= unchecked_first && bb < unchecked_first + 3) return kept_aside[bb - unchecked_first].c_str();
    return bb == 1 ? save_set::backup.c_str() : bb == 2 ? save_set::lastgood.c_str() : save_set::current.c_str();
}

bool unchecked(int bb) { return bb >= unchecked_first; }

}  // namespace

const progress& shown_progress() { return shown; }
bool running() { return routines > 0; }

struct loader::state {
    int bb = 0;
    bool repair = true;
    std::string backup;
    std::string uuid;
    int phase = 0;
    bool ended = false;
    bool ok = false;
    std::string failure;
    float w = 0.0f;
    float w0 = 0.0f;
    const float wa = 15.0f;
    std::string temp1;
    std::vector<std::string> a2;
    int num = 0;
    int tempnum = 0;
    float tw = 0.0f;
    size_t persons_read = 0;  // dead and living, against what a set of the game can hold
    size_t dead_records = 0;  // the records of the dead-persons family
    size_t log_text = 0;      // the history log's text read so far, all its files together
    // What the set is read through: the folder, or the folder as a pending journal leaves it when the journal
    // cannot be finished (a folder the game may not write, a full disk).
    std::unique_ptr<save_set::journal_view> through_journal;

    platform::file_store& files() {
        if (through_journal) return *through_journal;
        return platform::data_files();
    }
    std::string name(const std::string& part) { return part + backup; }
    bool exists(const std::string& part) { return files().exists(name(part)); }

    void draw(float fraction) {
        shown.bar = fraction;
        if (platform::ui::view* bar = bar_view()) {
            bar->set_width(w * fraction);
            bar->set_height(10.0f);
        }
    }
    void bar_step() {
        w0 += 1.0f;
        draw(w0 / wa);
    }

    // Runs work; any failure ends the attempt with tag (and the failure's text unless alone).
    void guarded(const std::string& tag, bool alone, const std::function<void()>& work) {
        try {
            work();
        } catch (const phase_failure&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;  // the attempt ends as a set too large for memory, its texts released first
        } catch (const std::exception& e) {
            throw phase_failure{alone ? tag : tag + e.what()};
        }
    }

    std::unique_ptr<part_prefetch> ahead;  // the compressed parts, read ahead of their phases
    // The attempt fails with tag, and the next set is tried.
    void break_off(const std::string& tag);
    part_read persons_part;                // the persons of the file being taken in
    bool living_read_ahead = false;        // the living came in persons_part, not as items in a2
    part_read compressed(const std::string& part, part_kind kind) {
        if (!ahead || &ahead->files() != &files())
            ahead = std::make_unique<part_prefetch>(files(), compressed_parts(), prefetch_threads());
        return ahead->take(name(part), kind);
    }
    std::string compressed(const std::string& part) { return compressed(part, part_kind::text).text; }
    // The compressed files of the set in the order the phases read them.
    std::vector<part_wanted> compressed_parts() {
        using save_set::numbered_file;
        using save_set::part_file;
        std::vector<part_wanted> out;
        auto family = [&](const std::string& f, part_kind kind) {
            for (int k = 0; exists(numbered_file(f, k, "")); ++k) out.push_back({name(numbered_file(f, k, "")), kind});
        };
        const bool zface = dns::sf["zpersonsface"] == "1";
        if (zface && exists(part_file("persons_face1", "")))
            out.push_back({name(part_file("persons_face1", "")), part_kind::text});
        family(save_set::dead_family, part_kind::person_items);
        if (exists(part_file("persons_value1", "")))
            out.push_back({name(part_file("persons_value1", "")), part_kind::wrapped_person_items});
        family(save_set::log_family, part_kind::text);
        return out;
    }
    // The persons of persons_part as their items would be read: the failure met reading them, and no more than
    // the set may still hold.
    void count_persons(const char* what) {
        if (persons_part.items_failure) {
            const std::exception_ptr failure = persons_part.items_failure;
            persons_part = {};
            std::rethrow_exception(failure);
        }
        if (persons_part.items > persons_left().items) {
            persons_part = {};
            throw game_error(std::string(what) + ": more items than the game writes");
        }
        persons_read += persons_part.items;
    }
    // Takes them in up to the first that could not be read, whose failure then ends the phase.
    void install_persons() {
        part_read part = std::move(persons_part);
        persons_part = {};
        for (auto& record : part.persons) root::installperson(std::move(record));
        if (part.record_failure) std::rethrow_exception(part.record_failure);
    }
    std::string plain(const std::string& part) { return save_set::read_plain_text(files(), name(part)); }

    template <typename Store>
    void refill(Store& store, const std::string& part, const std::string& tag) {
        std::string keys, values;
        guarded(tag, false, [&] {
            keys = plain(save_set::part_file(part + "_key", ""));
            values = plain(save_set::part_file(part + "_value", ""));
        });
        keys = dns::DecryptDES(keys, uuid);
        values = dns::DecryptDES(values, uuid);
        if (keys.empty() || values.empty()) throw phase_failure{tag + "_decry"};
        if (!store.setre(keys, values)) throw phase_failure{tag + "_setre"};
    }

    void dead_file_test() {
        if (exists(save_set::numbered_file(save_set::dead_family, num, ""))) {
            show_status(text_of("load_dead") + std::to_string(num));
            phase = 12;
        } else {
            temp1.clear();
            show_status(text_of("load_living") + "0");
            phase = 14;
        }
    }

    void log_file_test() {
        if (exists(save_set::numbered_file(save_set::log_family, tempnum, ""))) {
            show_status(text_of("load_log") + std::to_string(tempnum));
            phase = 19;
        } else {
            a2 = {};
            temp1.clear();
            show_status(text_of("load_other"));
            phase = 21;
        }
    }

    // What the persons' parts may still hold: a set holds no more persons than the game makes in all.
    save_set::item_bounds persons_left() const {
        return {save_set::max_persons - std::min(persons_read, save_set::max_persons), save_set::person_items.item_bytes};
    }

    // The records are taken one by one as read: only those kept are held.
    void attach(const std::string& text) {
        const bool early = dns::ints["year"] <= 4;
        save_set::for_each_history_record(text, [&](std::vector<int>& r) {
            person* owner = dns::find_person(r[0]);
            if (!owner) return;
            if (early || owner->canlog())
                owner->history.push_back(r);
            else
                root::history_held_whole = false;
        });
    }

    template <typename Lists>
    void read_lists(const std::string& part, const std::string& tag, Lists& target) {
        if (!exists(part)) return;
        guarded(tag, false, [&] {
            auto parsed = save_set::read_int_lists(plain(part), part.c_str(), target.size());
            Lists lists;
            for (size_t i = 0; i < target.size(); ++i) lists[i] = std::move(parsed[i]);
            target = std::move(lists);
        });
    }
    void read_records(const std::string& part, const std::string& tag, size_t min_ints,
                      std::vector<std::vector<int>>& target) {
        if (!exists(part)) return;
        guarded(tag, false, [&] { target = save_set::read_int_list(plain(part), part.c_str(), min_ints); });
    }

    // ---- the phases, one per frame ----
    void setup();
    void ints() { refill(dns::ints, "ints", "load_ints"); phase = 2; }
    void floats() { bar_step(); refill(dns::floats, "floats", "load_floats"); phase = 3; }
    void helps() { bar_step(); refill(dns::helps, "helps", "load_helps"); phase = 4; }
    void flags() { bar_step(); refill(dns::flags, "flags", "load_flags"); phase = 5; }
    void sf() { bar_step(); refill(dns::sf, "sf", "load_sf"); phase = 6; }
    void faces_ahead() { show_status(text_of("load_faces") + "0"); phase = 7; }
    void face_part();
    void faces_read() { show_status(text_of("load_faces") + "1"); phase = 9; }
    void face_items();
    void faces_in();
    void dead_start();
    void dead_read();
    void dead_in();
    void living_part();
    void living_read() { show_status(text_of("load_living") + "1"); phase = 16; }
    void living_items();
    void living_in();
    void logs_start();
    void log_read();
    void log_in();
    void proposals();
    void lists();
    void verify();
    void rest() { ++phase; }
    void repair_pass();
    void finish();
};

namespace {

struct load_step {
    int phase;
    const char* what;
    void (loader::state::*run)();
};

// The load, one step per frame, by phase number; a step names the phase that follows.
constexpr auto steps = std::to_array<load_step>({
    {0, "set-up: a pending commit, the screens, the set's manifest", &loader::state::setup},
    {1, "the ints", &loader::state::ints},
    {2, "the floats", &loader::state::floats},
    {3, "the texts", &loader::state::helps},
    {4, "the flags", &loader::state::flags},
    {5, "the settings", &loader::state::sf},
    {6, "a memory release", &loader::state::faces_ahead},
    {7, "the face part", &loader::state::face_part},
    {8, "a memory release", &loader::state::faces_read},
    {9, "the face items", &loader::state::face_items},
    {10, "the faces taken in", &loader::state::faces_in},
    {11, "the persons emptied", &loader::state::dead_start},
    {12, "one dead-person file", &loader::state::dead_read},
    {13, "its persons taken in", &loader::state::dead_in},
    {14, "the living-person part", &loader::state::living_part},
    {15, "a memory release", &loader::state::living_read},
    {16, "the living-person items", &loader::state::living_items},
    {17, "the living taken in", &loader::state::living_in},
    {18, "the history log", &loader::state::logs_start},
    {19, "one log file", &loader::state::log_read},
    {20, "its records attached", &loader::state::log_in},
    {21, "the proposals", &loader::state::proposals},
    {22, "the queues, gossips, events and starred persons", &loader::state::lists},
    {23, "the ruler, the copy of the good set", &loader::state::verify},
    {24, "a memory release", &loader::state::rest},
    {25, "nothing", &loader::state::rest},
    {26, "the repair pass, the finish", &loader::state::repair_pass},
});

constexpr bool numbered_in_order() {
    for (size_t k = 0; k < steps.size(); ++k)
        if (steps[k].phase != static_cast<int>(k)) return false;
    return true;
}
static_assert(numbered_in_order(), "the load's steps are listed by phase, from 0");

}  // namespace

loader::loader(int bb, bool repair) : s_(std::make_unique<state>()) {
    root::wait_for_save();  // the set is read whole, as the running save leaves it
    s_->bb = bb;
    s_->repair = repair;
    s_->backup = set_suffix(bb);
    s_->uuid = root::_uuid;
}

loader::~loader() = default;

int loader::next_phase() const { return s_->phase; }
bool loader::succeeded() const { return s_->ok; }
const std::string& loader::failure() const { return s_->failure; }

bool loader::step() {
    if (s_->ended) return false;
    try {
        if (s_->phase < 0 || s_->phase >= static_cast<int>(steps.size()))
            throw game_error("no load phase " + std::to_string(s_->phase));
        (s_.get()->*steps[static_cast<size_t>(s_->phase)].run)();
    } catch (const phase_failure& f) {
        s_->break_off(f.tag);
    } catch (const std::bad_alloc&) {
        // A set that exhausts memory is damaged like any other: its texts go first, then the next set is tried.
        s_->temp1 = {};
        s_->a2 = {};
        s_->persons_part = {};
        s_->break_off("load_memory_phase" + std::to_string(s_->phase));
    } catch (const std::exception& e) {
        // Work outside the guarded steps still ends the attempt rather than leaving the load standing.
        s_->break_off("load_phase" + std::to_string(s_->phase) + "_" + e.what());
    }
    return !s_->ended;
}

void loader::state::break_off(const std::string& tag) {
    // The parts still being read ahead are waited for first: the failed set is moved aside next.
    ahead.reset();
    ended = true;
    failure = tag;
    root::loadbreak(bb, tag);
}

void loader::state::setup() {
    using save_set::part_file;
    if (bb == 0) {
        report = {};
        show_status2("");  // a failure told in an earlier load of this run is not this one's
    }
    try {
        report.journal_damage = save_set::finish_commit(platform::data_files());
    } catch (const std::exception& e) {
        // The folder cannot be written (or is full): the set is read as the journal leaves it, and saving is off.
        platform::log("load", std::string("commit not finished: ") + e.what());
        through_journal = std::make_unique<save_set::journal_view>(platform::data_files());
        report.saving_off = true;
    }
    // A folder the game may not write, journal or none: saving is off, and the player is told at once.
    if (!platform::data_files().writable()) report.saving_off = true;
    if (!report.journal_damage.empty()) root::posterr(report.journal_damage);
    // The screens go first: the load canvas is one of the controller's children that clearscreen hides.
    root::clearscreen();
    if (root::canvas4) {
        root::canvas4->show();
        if (platform::ui::view* helps = root::canvas4->find("helps")) helps->hide();
    }
    if (platform::ui::view* bar = bar_view()) {
        bar->show();
        w = bar->width();
    }
    draw(0.0f);
    w0 = 0.0f;
    root::history_held_whole = true;
    if (!exists(part_file("ints_key", ""))) {
        // A set without its first part but with others (or a manifest) is damaged, not missing.
        bool others = exists(save_set::manifest_part);
        for (const auto& part : dns::files) others = others || exists(part_file(part, ""));
        if (others) throw phase_failure{"load_noints_key"};
        ended = true;
        root::loadbreak(bb, "");
        return;
    }
    const std::string fault = save_set::manifest_fault(files(), backup);
    if (!fault.empty()) throw phase_failure{"load_manifest_" + fault};
    // Sets without a manifest are older saves, unless this game has written manifests already.
    if (!unchecked(bb) && !exists(save_set::manifest_part) &&
        platform::prefs().get(save_set::manifest_era_pref) == save_set::game_identity(uuid))
        throw phase_failure{manifest_missing};
    temp1.clear();
    show_status(text_of("load_world"));
    phase = 1;
}

void loader::state::face_part() {
    using save_set::part_file;
    bar_step();
    a2.clear();
    temp1.clear();
    if (dns::sf["zpersonsface"] == "1") {
        if (!exists(part_file("persons_face1", ""))) throw phase_failure{"load_noface1"};
        guarded("load_noface1err", true, [&] { temp1 = compressed(part_file("persons_face1", "")); });
        phase = 8;
    } else {
        if (!exists(part_file("persons_face", ""))) throw phase_failure{"load_noface"};
        guarded("load_noface", true, [&] { temp1 = plain(part_file("persons_face", "")); });
        show_status(text_of("load_faces") + "1");
        phase = 9;
    }
}

void loader::state::face_items() {
    guarded("personface_", false, [&] {
        if (!temp1.empty()) a2 = save_set::read_string_items(temp1, "persons_face", save_set::face_items);
        temp1 = {};
    });
    show_status(text_of("load_faces") + "2");
    phase = 10;
}

void loader::state::faces_in() {
    guarded("0personsface_", false, [&] {
        for (const auto& item : a2) root::savesetface(item);
        dns::saveface.clear();
        a2 = {};
    });
    phase = 11;
}

void loader::state::dead_start() {
    bar_step();
    platform::log("persons", "");
    dns::deadpersonstring.clear();
    root::clearperson();
    num = 0;
    dead_file_test();
}

void loader::state::dead_read() {
    guarded("zdeadpersons_" + std::to_string(num) + "_", false, [&] {
        persons_part = compressed(save_set::numbered_file(save_set::dead_family, num, ""), part_kind::person_items);
    });
    phase = 13;
}

void loader::state::dead_in() {
    guarded("1zdeadpersons" + std::to_string(num) + "_", false, [&] {
        count_persons("zdeadpersons_value");
        dead_records += persons_part.items;
        install_persons();
    });
    ++num;
    draw(6.0f / 15.0f + static_cast<float>(num) * 0.01f);
    dead_file_test();
}

void loader::state::living_part() {
    using save_set::part_file;
    // Every save writes the compressed living persons, so a newer one is there even in a set whose faces are
    // still in the older plain part; the plain living part is only read when it is the only one.
    const bool zface = dns::sf["zpersonsface"] == "1";
    const bool has_compressed = exists(part_file("persons_value1", ""));
    if (zface || has_compressed) {
        if (!has_compressed) throw phase_failure{"load_novalue1"};
        guarded("load_novalue1err", true,
                [&] { persons_part = compressed(part_file("persons_value1", ""), part_kind::wrapped_person_items); });
        living_read_ahead = true;
        phase = 15;
    } else {
        guarded("load_novalue0", true, [&] { temp1 = plain(part_file("persons_value", "")); });
        show_status(text_of("load_living") + "1");
        phase = 16;
    }
}

void loader::state::living_items() {
    guarded("persons0_", false, [&] {
        if (living_read_ahead) return count_persons("persons_value");  // read with the part
        a2 = save_set::read_wrapped_strings(temp1, "persons_value", persons_left());
        temp1 = {};
        persons_read += a2.size();
    });
    show_status(text_of("load_living") + "2");
    phase = 17;
}

void loader::state::living_in() {
    guarded("persons_", false, [&] {
        if (living_read_ahead) install_persons();
        for (const auto& item : a2) root::savesetperson(item);
        a2 = {};
        temp1 = {};
    });
    phase = 18;
}

void loader::state::logs_start() {
    bar_step();
    dns::saveinfohistory.clear();
    if (exists(save_set::numbered_file(save_set::log_family, 0, ""))) {
        tempnum = 0;
        tw = w0 / wa;
        log_file_test();
    } else {
        a2 = {};
        temp1.clear();
        show_status(text_of("load_other"));
        phase = 21;
    }
}

void loader::state::log_read() {
    guarded("plog_" + std::to_string(tempnum) + "_", false,
            [&] { temp1 = compressed(save_set::numbered_file(save_set::log_family, tempnum, "")); });
    phase = 20;
}

void loader::state::log_in() {
    guarded("1plog_" + std::to_string(tempnum) + "_", false, [&] {
        log_text += temp1.size();
        if (log_text > save_set::max_log_text) throw game_error("zpersons_log: more text than the game writes");
        attach(temp1);
        temp1 = {};
    });
    ++tempnum;
    tw += 0.01f;
    draw(tw);
    log_file_test();
}

void loader::state::proposals() {
    using save_set::part_file;
    draw(0.95f);
    dns::pros.clear();
    if (exists(part_file("pros", ""))) {
        guarded("pros_", false, [&] {
            auto items = re_json::read_strings(plain(part_file("pros", "")));
            if (!items) throw game_error("pros: not a list of texts");
            for (const auto& item : *items) {
                auto record = std::make_shared<pro>(read_projson(item));
                // Every proposal the game makes states what it proposes.
                if (!record->content || record->content->empty())
                    throw game_error("proposal " + std::to_string(record->id) + " without content");
                record->load();
                const int id = record->id;
                dns::pros.set(id, std::move(record));
            }
        });
    }
    phase = 22;
}

void loader::state::lists() {
    using save_set::part_file;
    read_lists(part_file("apply", ""), "others0_", dns::apply);
    read_lists(part_file("tempapply", ""), "others1_", dns::tempapply);
    read_lists(part_file("cases", ""), "others2_", dns::cases);
    read_records(part_file("gossips", ""), "others3_", save_set::gossip_record_ints, dns::gossips);
    read_records(part_file("events", ""), "others4_", save_set::event_record_ints, dns::events);
    if (exists(part_file("onstars", ""))) {
        guarded("others5_", false, [&] {
            const auto ids = save_set::int_list(platform::parse_json(plain(part_file("onstars", "")), "onstars", 1), "onstars");
            dns::onstars.clear();
            for (int id : ids) dns::onstars.add(id);
        });
    }
    temp1.clear();
    show_status(text_of("load_check"));
    phase = 23;
}

void loader::state::verify() {
    // The folder is written from here on (the copies of the set, repairs): no read ahead may still run.
    ahead.reset();
    draw(1.0f);
    dns::cliveperson(true);
    if (!dns::find_person(dns::kingid())) throw phase_failure{"nokingid"};
    root::note_set_loaded();
    if (!report.saving_off) {
        try {
            root::savebackup1(bb);
        } catch (const std::exception& e) {
            platform::log("备份存档失败", e.what());
        }
        root::note_committed_set(log_text);
        dead_family::note_loaded(dead_records);
    }
    phase = 24;
}

void loader::state::repair_pass() {
    draw(0.95f);
    std::string failed;
    try {
        if (repair) failed = root::loadrepair();
    } catch (const std::exception& e) {
        failed = e.what();
    }
    if (!failed.empty()) show_status2(failed);
    finish();
}

std::string month_words(int year, int month) {
    std::string words = dns::getyear(year) + dns::getmonth(month);
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

void loader::state::finish() {
    show_status("");
    if (root::canvas4) root::canvas4->hide();
    ended = true;
    ok = true;
    root::loadsceen();
    root::playbgm("bgm0");
    call_if_bound("getv", 1);
    // The player hears of every set passed over (damaged or missing), of a save that failed unseen before the
    // program ended, and of a folder the game cannot write.
    const std::string month = month_words(dns::ints["year"], dns::ints["month"]);
    std::string told = take_start_line();
    auto tell = [&told](const std::string& line) { told += (told.empty() ? "" : "\n") + line; };
    if (unchecked(bb)) tell(text_of("load_unchecked") + month);
    else if (bb > 0) tell(text_of(report.failures.empty() ? "load_missing" : "load_older") + month);
    if (root::failed_save_unseen()) {
        tell(text_of("load_savefailed") + month);
        root::forget_failed_save();
    }
    if (report.saving_off) tell(text_of("load_readonly"));
    if (!told.empty()) root::showenter(told, "");
}

// The report of this start (tests look at it).
const std::vector<std::string>& start_failures() { return report.failures; }
bool saving_off() { return report.saving_off; }
void tell_once_loaded(const std::string& line) { start_line = line; }

namespace {

platform::routine load_steps(int bb) {
    ++routines;
    struct done {
        ~done() { --routines; }
    } guard;
    loader attempt(bb);
    while (attempt.step()) co_await platform::next_frame();
}

}  // namespace

}  // namespace save_load

namespace root {

void loadgame(int bb) {
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) {
        loop->start(save_load::load_steps(bb));
        return;
    }
    save_load::loader attempt(bb);
    while (attempt.step()) {
    }
}

void loadbreak(int bb, const std::string& errtext) {
    if (!errtext.empty()) {
        posterr(errtext);
        save_load::report.failures.push_back(errtext);
        // Shown while the older sets are tried.
        save_load::show_status2(errtext);
    }
    varinit();
    platform::log("loadbreak", "");
    // A set that failed is kept aside before a later set's copy or the next save can overwrite it.
    if (!errtext.empty() && bb >= 0 && bb <= 2 && !save_load::report.saving_off) {
        try {
            movesetaside(save_load::set_suffix(bb), save_load::kept_aside[bb]);
            if (errtext == save_load::manifest_missing) save_load::report.unchecked.push_back(bb);
        } catch (const std::exception& e) {
            platform::log("loadbreak", std::string("set not kept aside: ") + e.what());
        }
    }
    if (bb == 0) {
        loadgame(1);
        return;
    }
    if (bb == 1) {
        loadgame(2);
        return;
    }
    // No set passed: those refused only for a missing manifest are tried last, in order.
    auto& unchecked = save_load::report.unchecked;
    const auto next = std::find_if(unchecked.begin(), unchecked.end(),
                                   [bb](int set) { return set + save_load::unchecked_first > bb; });
    if (next != unchecked.end()) {
        loadgame(*next + save_load::unchecked_first);
        return;
    }
    save_load::show_status("");
    if (canvas4) canvas4->hide();
    showmask();
    std::string told = save_load::take_start_line();
    told += (told.empty() ? "" : "\n") + dns::af.at("nosavedate");
    if (!save_load::report.failures.empty()) told += "\n" + save_load::text_of("load_kept");
    if (save_load::report.saving_off) told += "\n" + save_load::text_of("load_readonly");
    showenter(told, "newgame");
}

bool keeplostsets() {
    platform::file_store& files = platform::data_files();
    const std::time_t now = std::time(nullptr);
    char date[16] = "0";
    if (const std::tm* t = std::gmtime(&now)) std::strftime(date, sizeof date, "%Y%m%d%H%M%S", t);
    const std::pair<std::string, const char*> sets[] = {
        {save_set::current, ""}, {save_set::backup, "b"}, {save_set::lastgood, "c"}};
    auto aside = [](const std::string& stamp, const char* mark) { return "_lost" + stamp + mark + ".sa"; };
    auto kept = [&files](const std::string& suffix) {
        if (files.exists(save_set::manifest_part + suffix)) return true;
        for (const std::string& part : dns::files)
            if (files.exists(save_set::part_file(part, suffix))) return true;
        return false;
    };
    // Sets kept aside by an earlier loss in the same second stay: the name takes a digit more.
    std::string stamp = date;
    for (int n = 1; n <= 9; ++n) {
        bool taken = false;
        for (const auto& [suffix, mark] : sets) taken = taken || kept(aside(stamp, mark));
        if (!taken) break;
        stamp = date + std::to_string(n);
    }
    bool any = false;
    for (const auto& [suffix, mark] : sets) {
        if (!files.exists("/ints_key" + suffix) && !files.exists(save_set::manifest_part + suffix)) continue;
        any = true;
        try {
            if (kept(aside(stamp, mark)))
                throw game_error("ten sets of one second are kept aside already");
            movesetaside(suffix, aside(stamp, mark));
        } catch (const std::exception& e) {
            platform::log("start", std::string("an earlier game's set not moved aside: ") + e.what());
        }
    }
    return any;
}

void savebackup1(int bb) {
    const std::string source = save_load::set_suffix(bb);
    copysavewithname(source, save_set::current);
    copysavewithname(source, save_set::lastgood);
}

void savesetface(const std::string& p) {
    myarray<int> wrapper;
    if (!wrapper.fromjson(p) || !wrapper.re) throw game_error("face: not a list of ints");
    facerecord f = std::move(*wrapper.re);
    const int id = checked_at(f, 0, "face id");
    if (const facerecord* held = dns::personsface.find(id)) {
        if (f.size() < held->size() || checked_at(f, 1, "face sex") == 0) return;
    }
    dns::personsface.set(id, std::move(f));
}

void savesetperson(const std::string& p) {
    std::unique_ptr<person> record = read_personjson(p);
    record->load_saved();
    installperson(std::move(record));
}

void installperson(std::unique_ptr<person> record) {
    dns::nextlife_ids_stale = true;
    dns::presence_of(*record);
    record->oc(false);
    const int id = record->id();
    if (!dns::personsface.contains(id)) {
        posterr("noface" + std::to_string(dns::personsface.size()) + "_" + std::to_string(id));
        return;
    }
    dns::persons.set(id, std::move(record));
}

namespace {

// The screens of the loaded world, as the opening builds them for a new game.
void rebuild_screens() {
    setmonth(dns::ints["month"]);
    dns::cliveperson(true);
    showtop();
    refreshmoney(1);
    build_screens();
    start1();
    // The resume point comes from the save: a name no screen answers to is reported, and the game stays at
    // the main screen.
    const std::string resume = dns::helps["savefunc"];
    if (resume.empty()) return;
    if (!has_call(resume)) {
        posterr("load_resume_unknown_" + resume.substr(0, 40));
        return;
    }
    namedcall(resume);
}

platform::routine screen_steps() {
    platform::log("loadsceen", "");
    co_await platform::next_frame();
    rebuild_screens();
}

}  // namespace

void loadsceen() {
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) {
        loop->start(screen_steps());
        return;
    }
    rebuild_screens();
}

}  // namespace root

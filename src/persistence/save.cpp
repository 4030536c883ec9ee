#include "persistence/save.h"

#include <memory>
#include <vector>

#include "online/error_log.h"
#include "persistence/archive.h"
#include "persistence/cipher.h"
#include "persistence/save_set.h"
#include "platform/clock.h"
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

namespace root {
namespace {

using save_set::current;
using save_set::part_file;

// What a save took out of the queues, put back when it does not commit so the next save writes it.
struct pending {
    std::vector<int> written;  // persons whose change marker the save cleared
    std::vector<std::shared_ptr<historyrecord>> logs;
    std::string face_setting;
};

// A phase that cannot go on: the tag (or part name) to report is its text.
struct phase_failure {
    std::string errtext;
};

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

template <typename Store>
void write_store(save_set::transaction& tx, const Store& store, const std::string& key_part,
                 const std::string& value_part, const std::string& value_error) {
    const std::string keys = dns::EncryptDES(store.keytojson(), _uuid);
    if (keys.empty()) throw phase_failure{key_part};
    tx.write_text(part_file(key_part, current), keys);
    const std::string values = dns::EncryptDES(store.valuetojson(), _uuid);
    if (values.empty()) throw phase_failure{value_error};
    tx.write_text(part_file(value_part, current), values);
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
    std::vector<std::string> texts;
    texts.reserve(dns::saveface.size());
    for (const auto& [id, text] : dns::saveface) texts.push_back(text);
    const std::string wrapper = re_json::write(texts);
    if (wrapper.size() < 10) return {};
    return wrapper.substr(7, wrapper.size() - 9) + ",";
}

void phase(int number, const char* tag, const std::function<void()>& work) {
    try {
        if (save_probe::at_phase) save_probe::at_phase(number);
        work();
    } catch (const phase_failure&) {
        throw;
    } catch (const std::exception& e) {
        throw phase_failure{tag + std::string(e.what())};
    }
}

// Phases 0 to 7 and the commit. Throws phase_failure; the queues in p are what to put back.
void write_all(pending& p) {
    platform::file_store& files = platform::data_files();
    phase(0, "0save", [] {
        platform::prefs().set("uuid0", _uuid);
        platform::prefs().flush();
        onsave = true;
        save_set::finish_commit(platform::data_files());
        savebackup();
    });
    save_set::transaction tx(files);
    phase(1, "1save", [&] {
        write_store(tx, dns::ints, "ints_key", "ints_value", "ints_value");
        write_store(tx, dns::floats, "floats_key", "floats_value", "floats_value");
        write_store(tx, dns::flags, "flags_key", "flags_value", "flags_value");
        write_store(tx, dns::helps, "helps_key", "helps_value", "helps_value");
    });
    dns::deadpersonstring.clear();
    std::vector<std::string> living;
    phase(2, "2save", [&] {
        if (person* king = dns::find_person(dns::kingid())) king->oc(true);
        for (auto& [id, holder] : dns::persons) {
            person& one = *holder;
            if (!one.oc() && !one.live()) continue;
            one.save();
            one.oc(false);
            p.written.push_back(id);
            std::string text = write_personjson(one);
            one.drop_save_arrays();
            if (one.live())
                living.push_back(std::move(text));
            else
                dns::deadpersonstring.set(id, std::move(text));
        }
    });
    phase(3, "3save", [&] {
        std::vector<std::string> dead;
        dead.reserve(dns::deadpersonstring.size());
        for (auto& [id, text] : dns::deadpersonstring) dead.push_back(std::move(text));
        dns::deadpersonstring.clear();
        savedeadperson(tx, std::move(dead));
        std::string json = re_json::write(living);
        living = {};
        tx.write_bytes(part_file("persons_value1", current), save_set::compress_text(json));
    });
    phase(4, "4save", [&] {
        const std::string items = face_items();
        if (items.empty()) return;
        const std::string compressed = part_file("persons_face1", current);
        const std::string plain = part_file("persons_face", current);
        const bool zface = dns::sf["zpersonsface"] == "1";
        if (zface && tx.exists(compressed)) {
            save_set::append_compressed_items(tx, compressed, items);
            return;
        }
        std::string text;
        if (!zface && tx.exists(plain)) text = platform::to_text(tx.read_bytes(plain));
        text += items;
        dns::sf.set("zpersonsface", "1");
        save_set::write_compressed_items(tx, compressed, text);
    });
    phase(5, "5save", [&] { write_store(tx, dns::sf, "sf_key", "sf_value", "save_value"); });
    phase(6, "6save_", [&] {
        std::vector<historyrecord> records;
        records.reserve(p.logs.size());
        for (const auto& r : p.logs) records.push_back(*r);
        savelog(tx, records);
    });
    phase(7, "7save", [&] {
        std::vector<std::string> pros;
        for (auto& [id, proposal] : dns::pros) {
            proposal->save();
            pros.push_back(write_projson(*proposal));
        }
        tx.write_text(part_file("pros", current), re_json::write(pros));
        tx.write_text(part_file("apply", current), lists_json(dns::apply));
        tx.write_text(part_file("tempapply", current), lists_json(dns::tempapply));
        tx.write_text(part_file("cases", current), lists_json(dns::cases));
        tx.write_text(part_file("gossips", current), records_json(dns::gossips));
        tx.write_text(part_file("events", current), records_json(dns::events));
        tx.write_text(part_file("onstars", current), platform::dump_json(dns::onstars.items()));
    });
    try {
        tx.commit();
    } catch (const std::exception& e) {
        // Once the journal is written the new set stands; the next save or load moves the rest into place.
        if (!tx.committed()) throw phase_failure{"7save" + std::string(e.what())};
        platform::log("save", std::string("commit finished later: ") + e.what());
    }
}

// The save did not commit: whatever it took out of memory goes back, so the next save writes it.
void put_back(pending& p) {
    for (int id : p.written)
        if (person* one = dns::find_person(id)) one->oc(true);
    dns::deadpersonstring.clear();
    dns::saveinfohistory.insert(dns::saveinfohistory.begin(), p.logs.begin(), p.logs.end());
    if (dns::sf["zpersonsface"] != p.face_setting) dns::sf.set("zpersonsface", p.face_setting);
}

}  // namespace

void savegame1(const std::string& func, const std::string& func2) {
    if (onsave) return;
    // The stores hold an archived reign: writing them now would put that reign into the live game's set.
    if (archive_open()) {
        defer_save(func, func2, false);
        return;
    }
    dns::helps.set("savefunc", func);
    pending p;
    p.logs = std::move(dns::saveinfohistory);
    dns::saveinfohistory.clear();
    p.face_setting = dns::sf["zpersonsface"];
    try {
        write_all(p);
    } catch (const phase_failure& f) {
        put_back(p);
        saveerr(f.errtext);
        return;
    } catch (const std::exception& e) {
        put_back(p);
        saveerr(std::string("save_") + e.what());
        return;
    }
    // Committed: the faces and records written are no longer waiting.
    dns::saveface.clear();
    onsave = false;
    platform::release_free_memory();
}

void saveerr(const std::string& errtext) {
    posterr(errtext);
    showenter(dns::af.at("saveerr"), "saveerr1");
    if (canvas4) canvas4->hide();
    onsave = false;
    hide_banner();
}

void saveerr1() {}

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

#include "persistence/load.h"

#include <functional>

#include "online/error_log.h"
#include "persistence/cipher.h"
#include "persistence/repair.h"
#include "persistence/save_set.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/log.h"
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
#include "world/person_json.h"
#include "world/proposal.h"

namespace save_load {
namespace {

progress shown;
int routines = 0;

// Where a failed set is kept when a new game replaces it.
const std::string kept_aside = "_broken.sa";

// The screens of other parts of the game are reached by their registered names; one not built yet is skipped.
void call_if_bound(const std::string& name, const root::callarg& arg = {}) {
    if (root::has_call(name)) root::namedcall(name, arg);
}

void show_status(const std::string& text) {
    shown.status = text;
    if (root::this1)
        if (platform::ui::view* line = root::this1->find("errtext")) line->set_text(text);
}

void show_status2(const std::string& text) { shown.status2 = text; }

platform::ui::view* bar_view() { return root::canvas4 ? root::canvas4->find("savebar") : nullptr; }

// A phase that ends the attempt with its tag.
struct phase_failure {
    std::string tag;
};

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

    platform::file_store& files() { return platform::data_files(); }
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
        } catch (const std::exception& e) {
            throw phase_failure{alone ? tag : tag + e.what()};
        }
    }

    std::string compressed(const std::string& part) {
        return save_set::read_compressed_text(files(), name(part));
    }

    template <typename Store>
    void refill(Store& store, const std::string& part, const std::string& tag) {
        std::string keys, values;
        guarded(tag, false, [&] {
            keys = files().read_text(name(save_set::part_file(part + "_key", "")));
            values = files().read_text(name(save_set::part_file(part + "_value", "")));
        });
        keys = dns::DecryptDES(keys, uuid);
        values = dns::DecryptDES(values, uuid);
        if (keys.empty() || values.empty()) throw phase_failure{tag + "_decry"};
        if (!store.setre(keys, values)) throw phase_failure{tag + "_setre"};
    }

    void dead_file_test() {
        if (exists(save_set::numbered_file(save_set::dead_family, num, ""))) {
            show_status("读取过世角色" + std::to_string(num));
            phase = 12;
        } else {
            temp1.clear();
            show_status("读取存活角色0");
            phase = 14;
        }
    }

    void log_file_test() {
        if (exists(save_set::numbered_file(save_set::log_family, tempnum, ""))) {
            show_status("读取角色履历" + std::to_string(tempnum));
            phase = 19;
        } else {
            a2 = {};
            temp1.clear();
            show_status("读取其他数据");
            phase = 21;
        }
    }

    void attach(const std::vector<historyrecord>& records) {
        const bool early = dns::ints["year"] <= 4;
        for (const auto& r : records) {
            if (r.empty()) throw game_error("history record without owner");
            person* owner = dns::find_person(r[0]);
            if (!owner) continue;
            if (early || owner->canlog()) owner->history.push_back(std::make_shared<historyrecord>(r));
        }
    }

    template <typename Lists>
    void read_lists(const std::string& part, const std::string& tag, Lists& target) {
        if (!exists(part)) return;
        guarded(tag, false, [&] {
            const platform::json parsed = platform::parse_json(files().read_text(name(part)), part);
            if (!parsed.is_array() || parsed.size() != target.size())
                throw game_error(part + ": not " + std::to_string(target.size()) + " lists");
            Lists lists;
            for (size_t i = 0; i < target.size(); ++i) lists[i] = save_set::int_records(parsed[i], part.c_str());
            target = std::move(lists);
        });
    }
    void read_records(const std::string& part, const std::string& tag, std::vector<std::vector<int>>& target) {
        if (!exists(part)) return;
        guarded(tag, false, [&] {
            const platform::json parsed = platform::parse_json(files().read_text(name(part)), part);
            target = save_set::int_records(parsed, part.c_str());
        });
    }

    void run_phase();
    void finish();
};

loader::loader(int bb, bool repair) : s_(std::make_unique<state>()) {
    s_->bb = bb;
    s_->repair = repair;
    s_->backup = bb == 1 ? save_set::backup : bb == 2 ? save_set::lastgood : save_set::current;
    s_->uuid = root::_uuid;
}

loader::~loader() = default;

int loader::next_phase() const { return s_->phase; }
bool loader::succeeded() const { return s_->ok; }
const std::string& loader::failure() const { return s_->failure; }

bool loader::step() {
    if (s_->ended) return false;
    try {
        s_->run_phase();
    } catch (const phase_failure& f) {
        s_->ended = true;
        s_->failure = f.tag;
        root::loadbreak(s_->bb, f.tag);
    } catch (const std::exception& e) {
        // Work outside the guarded steps still ends the attempt rather than leaving the load standing.
        s_->ended = true;
        s_->failure = "load_phase" + std::to_string(s_->phase) + "_" + e.what();
        root::loadbreak(s_->bb, s_->failure);
    }
    return !s_->ended;
}

void loader::state::run_phase() {
    using save_set::part_file;
    switch (phase) {
    case 0: {
        save_set::finish_commit(files());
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
        if (!exists(part_file("ints_key", ""))) {
            ended = true;
            root::loadbreak(bb, "");
            return;
        }
        temp1.clear();
        show_status("读取世界");
        phase = 1;
        return;
    }
    case 1: refill(dns::ints, "ints", "load_ints"); phase = 2; return;
    case 2: bar_step(); refill(dns::floats, "floats", "load_floats"); phase = 3; return;
    case 3: bar_step(); refill(dns::helps, "helps", "load_helps"); phase = 4; return;
    case 4: bar_step(); refill(dns::flags, "flags", "load_flags"); phase = 5; return;
    case 5: bar_step(); refill(dns::sf, "sf", "load_sf"); phase = 6; return;
    case 6: show_status("读取角色外貌0"); phase = 7; return;
    case 7: {
        bar_step();
        a2.clear();
        temp1.clear();
        if (dns::sf["zpersonsface"] == "1") {
            if (!exists(part_file("persons_face1", ""))) throw phase_failure{"load_noface1"};
            guarded("load_noface1err", true, [&] { temp1 = compressed(part_file("persons_face1", "")); });
            phase = 8;
        } else {
            if (!exists(part_file("persons_face", ""))) throw phase_failure{"load_noface"};
            guarded("load_noface", true, [&] { temp1 = files().read_text(name(part_file("persons_face", ""))); });
            show_status("读取角色外貌1");
            phase = 9;
        }
        return;
    }
    case 8: show_status("读取角色外貌1"); phase = 9; return;
    case 9:
        guarded("personface_", false, [&] {
            if (!temp1.empty()) a2 = save_set::read_string_items(temp1, "persons_face");
            temp1 = {};
        });
        show_status("读取角色外貌2");
        phase = 10;
        return;
    case 10:
        guarded("0personsface_", false, [&] {
            for (const auto& item : a2) root::savesetface(item);
            dns::saveface.clear();
            a2 = {};
        });
        phase = 11;
        return;
    case 11:
        bar_step();
        platform::log("persons", "");
        dns::deadpersonstring.clear();
        root::clearperson();
        num = 0;
        dead_file_test();
        return;
    case 12:
        guarded("zdeadpersons_" + std::to_string(num) + "_", false, [&] {
            temp1 = compressed(save_set::numbered_file(save_set::dead_family, num, ""));
        });
        phase = 13;
        return;
    case 13:
        guarded("1zdeadpersons" + std::to_string(num) + "_", false, [&] {
            if (!temp1.empty()) {
                a2 = save_set::read_string_items(temp1, "zdeadpersons_value");
                temp1 = {};
                for (const auto& item : a2) root::savesetperson(item);
                a2 = {};
            }
        });
        ++num;
        draw(6.0f / 15.0f + static_cast<float>(num) * 0.01f);
        dead_file_test();
        return;
    case 14: {
        // Every save writes the compressed living persons, so a newer one is there even in a set whose faces
        // are still in the older plain part; the plain living part is only read when it is the only one.
        const bool zface = dns::sf["zpersonsface"] == "1";
        const bool has_compressed = exists(part_file("persons_value1", ""));
        if (zface || has_compressed) {
            if (!has_compressed) throw phase_failure{"load_novalue1"};
            guarded("load_novalue1err", true, [&] { temp1 = compressed(part_file("persons_value1", "")); });
            phase = 15;
        } else {
            guarded("load_novalue0", true, [&] { temp1 = files().read_text(name(part_file("persons_value", ""))); });
            show_status("读取存活角色1");
            phase = 16;
        }
        return;
    }
    case 15: show_status("读取存活角色1"); phase = 16; return;
    case 16:
        guarded("persons0_", false, [&] {
            auto items = re_json::read_strings(temp1);
            if (!items) throw game_error("persons_value: not a list of texts");
            a2 = std::move(*items);
            temp1 = {};
        });
        show_status("读取存活角色2");
        phase = 17;
        return;
    case 17:
        guarded("persons_", false, [&] {
            for (const auto& item : a2) root::savesetperson(item);
            a2 = {};
            temp1 = {};
        });
        phase = 18;
        return;
    case 18:
        bar_step();
        dns::saveinfohistory.clear();
        if (exists(save_set::numbered_file(save_set::log_family, 0, ""))) {
            tempnum = 0;
            tw = w0 / wa;
            log_file_test();
        } else {
            a2 = {};
            temp1.clear();
            show_status("读取其他数据");
            phase = 21;
        }
        return;
    case 19:
        guarded("plog_" + std::to_string(tempnum) + "_", false, [&] {
            temp1 = compressed(save_set::numbered_file(save_set::log_family, tempnum, ""));
        });
        phase = 20;
        return;
    case 20:
        guarded("1plog_" + std::to_string(tempnum) + "_", false, [&] {
            const auto records = save_set::read_int_items(temp1, "zpersons_log");
            temp1 = {};
            attach(records);
        });
        ++tempnum;
        tw += 0.01f;
        draw(tw);
        log_file_test();
        return;
    case 21:
        draw(0.95f);
        dns::pros.clear();
        if (exists(part_file("pros", ""))) {
            guarded("pros_", false, [&] {
                auto items = re_json::read_strings(files().read_text(name(part_file("pros", ""))));
                if (!items) throw game_error("pros: not a list of texts");
                for (const auto& item : *items) {
                    auto record = std::make_shared<pro>(read_projson(item));
                    record->load();
                    const int id = record->id;
                    dns::pros.set(id, std::move(record));
                }
            });
        }
        phase = 22;
        return;
    case 22:
        read_lists(part_file("apply", ""), "others0_", dns::apply);
        read_lists(part_file("tempapply", ""), "others1_", dns::tempapply);
        read_lists(part_file("cases", ""), "others2_", dns::cases);
        read_records(part_file("gossips", ""), "others3_", dns::gossips);
        read_records(part_file("events", ""), "others4_", dns::events);
        if (exists(part_file("onstars", ""))) {
            guarded("others5_", false, [&] {
                const auto name5 = name(part_file("onstars", ""));
                const auto ids = save_set::int_list(platform::parse_json(files().read_text(name5), "onstars"), "onstars");
                dns::onstars.clear();
                for (int id : ids) dns::onstars.add(id);
            });
        }
        temp1.clear();
        show_status("验证数据");
        phase = 23;
        return;
    case 23:
        draw(1.0f);
        dns::cliveperson(true);
        if (!dns::find_person(dns::kingid())) throw phase_failure{"nokingid"};
        try {
            root::savebackup1(bb);
        } catch (const std::exception& e) {
            platform::log("备份存档失败", e.what());
        }
        phase = 24;
        return;
    case 24: phase = 25; return;
    case 25: phase = 26; return;
    case 26: {
        draw(0.95f);
        std::string failed;
        try {
            if (repair) failed = root::loadrepair();
        } catch (const std::exception& e) {
            failed = e.what();
        }
        if (!failed.empty()) show_status2(failed);
        finish();
        return;
    }
    default: throw game_error("no load phase " + std::to_string(phase));
    }
}

void loader::state::finish() {
    show_status("");
    if (root::canvas4) root::canvas4->hide();
    ended = true;
    ok = true;
    root::loadsceen();
    root::playbgm("bgm0");
    call_if_bound("getv", 1);
}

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
    if (!errtext.empty()) posterr(errtext);
    varinit();
    platform::log("loadbreak", "");
    if (bb == 0) {
        loadgame(1);
        return;
    }
    if (bb == 1) {
        loadgame(2);
        return;
    }
    // The new game that follows deletes the current set; keep it aside for a later look instead of losing it.
    try {
        if (platform::data_files().exists(save_set::part_file("ints_key", save_set::current)))
            copysavewithname(save_set::current, save_load::kept_aside);
    } catch (const std::exception& e) {
        platform::log("loadbreak", std::string("set not kept aside: ") + e.what());
    }
    save_load::show_status("");
    if (canvas4) canvas4->hide();
    showmask();
    showenter(dns::af.at("nosavedate"), "newgame");
}

void savebackup1(int bb) {
    const std::string source = bb == 1 ? save_set::backup : bb == 2 ? save_set::lastgood : save_set::current;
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
    record->load();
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
    const std::string resume = dns::helps["savefunc"];
    if (!resume.empty()) namedcall(resume);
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

#include "persistence/archive.h"

#include <functional>
#include <optional>
#include <type_traits>

#include "online/error_log.h"
#include "persistence/archive_views.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "shell/topbar.h"
#include "world/dns.h"
#include "world/names.h"

namespace root {
namespace {

using platform::ui::view;

bool parked = false;

struct save_request {
    std::string func1;
    std::string func2;
    bool with_banner = false;
};
std::optional<save_request> deferred;

constexpr int slot_count = 5;
const char* const record_keys[] = {"dname", "name", "year", "r"};

// Moves from's contents into to and leaves from fresh and empty.
template <typename Field>
void park(Field& from, Field& to) {
    to = std::move(from);
    from = Field{};
}

std::string key_of(int n, const char* field) { return "memory" + std::to_string(n) + field; }

// The slot's own copy of its record, beside its set: the settings carry the record to disk only with the new
// game's first save, so a quit before it would leave the slot looking free.
std::string record_file(int n) { return "/memoryinfo" + save_set::memory_suffix(n); }

void write_record_file(int n) {
    std::vector<std::string> values;
    for (const char* field : record_keys) values.push_back(dns::sf[key_of(n, field)]);
    platform::data_files().write_text(record_file(n), re_json::write(values));
}

// Takes the record kept in the slot's set back into the settings; false when there is none or it is unreadable.
bool restore_record(int n) {
    const platform::file_store& files = platform::data_files();
    if (!files.exists(record_file(n))) return false;
    if (!files.exists(save_set::part_file("ints_key", save_set::memory_suffix(n)))) return false;
    try {
        const auto values = re_json::read_strings(files.read_text(record_file(n)));
        if (!values || values->size() != 4 || (*values)[0].empty()) return false;
        const std::string& ending = (*values)[3];
        if (ending.size() != 1 || ending[0] < '0' || ending[0] > '4') return false;
        for (size_t i = 0; i < 4; ++i) dns::sf.set(key_of(n, record_keys[i]), (*values)[i]);
        return true;
    } catch (const std::exception& e) {
        platform::log("memory", "slot record " + std::to_string(n) + ": " + e.what());
        return false;
    }
}

// The new game after the chooser: the ended reign's backups go too, so a new game cut off before its first save
// never reopens the reign that just ended.
void new_game_after_chooser() {
    for (const std::string& set : {save_set::backup, save_set::lastgood}) {
        try {
            deletesavewithname(set);
        } catch (const std::exception& e) {
            posterr("memorybackup_" + std::string(e.what()));
        }
    }
    newgame();
}

// The ending's words; a record from a damaged settings file shows none rather than breaking the list.
std::string ending_text(const std::string& r) {
    try {
        return dns::af.at("mgameover" + r);
    } catch (const std::exception&) {
        return {};
    }
}

view& list_panel() { return selfview("memorylist"); }
view& list_content() { return selfview("memorylist/mask/content"); }

// The five slot buttons; with only_used a free slot's button takes no touch.
void build_slot_buttons(const std::string& label_key, bool only_used,
                        const std::function<void(int)>& on_tap) {
    view& content = list_content();
    clearobj(content);
    for (int i = 0; i < slot_count; ++i) {
        view& bt = platform::ui::instantiate("memorybt", content);
        bt.set_name("bt" + std::to_string(i));
        bt.set_scale(1.0f);
        const bool used = memory_used(i);
        bt.at("Text").set_text(memory_label(i, label_key));
        if (only_used && !used) {
            bt.button()->set_interactable(false);
            continue;
        }
        panel_kit::on_click(bt, [i, on_tap] { on_tap(i); });
    }
}

}  // namespace

bool archive_open() { return parked; }

std::string installed_suffix() {
    if (!parked) return save_set::current;
    const int slot = archive_load::installed_slot();
    return slot == -1 ? save_set::temp : slot >= 0 ? save_set::memory_suffix(slot) : save_set::current;
}

void defer_save(const std::string& func1, const std::string& func2, bool with_banner) {
    platform::log("memory", "save waits for the archive to close");
    deferred = save_request{func1, func2, with_banner};
}

bool memory_used(int n) {
    if (!dns::sf[key_of(n, "dname")].empty()) return true;
    return restore_record(n);
}

std::string memory_label(int n, const std::string& label_key) {
    if (!memory_used(n)) return dns::af.at("nomemory");
    return dns::sf[key_of(n, "dname")] + dns::af.at(label_key) + " " + dns::af.at("memory0") +
           dns::sf[key_of(n, "name")] + " " + dns::af.at("memory1") + dns::sf[key_of(n, "year")] +
           dns::af.at("date1") + "\n" + ending_text(dns::sf[key_of(n, "r")]);
}

void newgame0() {
    platform::log("", "newgame0");
    savegame1("", "");
    view& panel = list_panel();
    panel.show();
    panel.at("title/Text").set_text(dns::af.at("asksavef"));
    view& cancel = panel.at("bts/enterbt");
    cancel.at("Text").set_text(dns::af.at("cancelbt"));
    panel_kit::on_click(cancel, [] {
        list_panel().hide();
        new_game_after_chooser();
    });
    build_slot_buttons("dname", false, [](int i) { savememory(i); });
}

void savememory(int i) {
    savemn = i;
    if (memory_used(i)) {
        showask(dns::af.at("asksavememory"), "savememory0", {}, "", {});
        return;
    }
    savememory0();
}

void savememory0() {
    const int n = savemn;
    if (n < 0 || n >= slot_count) {
        posterr("savememory_" + std::to_string(n));
        return;
    }
    // The slot is claimed only once its copy stands: a failed copy leaves its old reign and record.
    try {
        copysavewithname(save_set::current, save_set::memory_suffix(n));
        dns::sf.set(key_of(n, "dname"), dns::helps["dname"]);
        dns::sf.set(key_of(n, "name"), dns::rename(1));
        dns::sf.set(key_of(n, "year"), std::to_string(dns::ints["year"]));
        dns::sf.set(key_of(n, "r"), std::to_string(gameovernum));
        write_record_file(n);
    } catch (const std::exception& e) {
        posterr("savememory" + std::to_string(n) + "_" + e.what());
    }
    if (self) list_panel().hide();
    new_game_after_chooser();
}

void showsavememory() {}

void savegametemp() {
    wait_for_save();  // the save collects its end into the live world, before it is parked
    park(dns::ints, dns::tempints);
    park(dns::flags, dns::tempflags);
    park(dns::floats, dns::tempfloats);
    park(dns::helps, dns::temphelps);
    park(dns::persons, dns::temppersons);
    park(dns::personsface, dns::temppersonsface);
    park(dns::onstars, dns::temponstars);
    parked = true;
}

void loadgametemp() {
    park(dns::tempints, dns::ints);
    park(dns::tempflags, dns::flags);
    park(dns::tempfloats, dns::floats);
    park(dns::temphelps, dns::helps);
    park(dns::temppersons, dns::persons);
    park(dns::temppersonsface, dns::personsface);
    park(dns::temponstars, dns::onstars);
    parked = false;
}

void showmemory() {
    if (parked) return;  // already open: the live game is parked once
    savegametemp();
    for (const char* name : {"bgimage", "sysbt", "sysbt0", "sysbt3", "top"}) selfview(name).hide();
    view& panel = list_panel();
    panel.show();
    dns::ongame = false;
    panel.at("title/Text").set_text(dns::af.at("choosememory"));
    view& back = panel.at("bts/enterbt");
    back.at("Text").set_text(dns::af.at("backbt"));
    back.button()->bind_click([] { closememory(); });
    build_slot_buttons("dname0", true, [](int i) {
        clearperson();
        list_panel().hide();
        loadmemory(i);
    });
}

void closememory() {
    if (!parked) return;
    playsebt();
    clearperson();
    loadgametemp();
    if (self) {
        list_panel().hide();
        clearobj(list_content());
        if (view* book = self->find("memory")) {
            book->hide();
            clearmemorycontent();  // no face still queued for an archived person lands in the live game
        }
    }
    cleargc();
    dns::ongame = true;
    showmain();
    showtop();
    if (deferred) {
        const save_request request = *deferred;
        deferred.reset();
        if (request.with_banner)
            savegame(request.func1, request.func2);
        else
            savegame1(request.func1, request.func2);
    }
}

void loadmemory(int num) { loadgame1(num, "showmemorycontent"); }

void returngame() {
    selfview("memory").hide();
    clearmemorycontent();
    list_panel().show();
}

void clearmemorycontent() {
    for (const char* path : {"memory/lrect/content", "memory/crect/content", "memory/rrect/content"})
        clearobj(selfview(path));
    cleargc();
}

void register_archive_calls() {
    register_call("newgame0", [](const callarg&) { newgame0(); });
    register_call("savememory0", [](const callarg&) { savememory0(); });
    register_call("showsavememory", [](const callarg&) { showsavememory(); });
    register_call("showmemory", [](const callarg&) { showmemory(); });
    register_call("memoryerr", [](const callarg&) { memoryerr(); });
    register_call("returngame", [](const callarg&) { returngame(); });
    register_call("showmemorycontent", [](const callarg&) { showmemorycontent(); });
}

}  // namespace root

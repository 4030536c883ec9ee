#include "game/startup.h"

#include "game/game_reset.h"
#include "game/install_id.h"
#include "game/new_game.h"
#include "game/opening.h"
#include "online/account.h"
#include "online/requests.h"
#include "online/store.h"
#include "persistence/load.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/app_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/guid.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui/stage.h"
#include "screens/banquets/event_pages.h"
#include "screens/banquets/punishment.h"
#include "screens/character/info_panel.h"
#include "screens/court/appointments.h"
#include "screens/court/yearly_accounts.h"
#include "screens/petitions/petitions_screen.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/month_log.h"
#include "shell/namedcall.h"
#include "shell/notices.h"
#include "shell/panel_kit.h"
#include "shell/settings.h"
#include "turn/calls.h"
#include "world/dns.h"
#include "world/init.h"

namespace root {
namespace {

// The per-install number: a draw in [0, 1) times 10,000,000 in single precision, truncated. A draw just below 1
// cannot reach 10,000,000 in single precision either, but the number is kept below it whatever the source gives.
std::string draw_install_number() {
    const float r = platform::rand01();
    int n = static_cast<int>(r * 10000000.0f);
    if (n > 9999999) n = 9999999;
    if (n < 0) n = 0;
    return std::to_string(n);
}

// Whether a game ever began in the data folder: a save set (any of its parts or its manifest) or a save's commit
// journal. A first start that quit at the language choice leaves only the preferences.
bool any_game_begun() {
    const platform::file_store& files = platform::data_files();
    if (files.exists(save_set::journal)) return true;
    for (const std::string* suffix : {&save_set::current, &save_set::backup, &save_set::lastgood}) {
        if (files.exists(save_set::manifest_part + *suffix)) return true;
        for (const std::string& part : dns::files)
            if (files.exists(save_set::part_file(part, *suffix))) return true;
    }
    return false;
}

// What a first start found that the player must hear of once the new game begins.
struct notices {
    bool lost_sets = false;         // sets of a lost key were moved aside
    bool mismatched_sets = false;   // ... of a key the settings no longer hold: whole, kept aside all the same
    bool read_only = false;         // the folder cannot be written: nothing will be saved
    bool prefs_unreadable = false;  // the settings file cannot be read: nothing will be saved, nothing touched
};
notices start_notices;

void tell_start_notices() {
    std::string told;
    auto tell = [&told](const char* key) { told += (told.empty() ? "" : "\n") + dns::af.at(key); };
    if (start_notices.mismatched_sets) tell("load_keymismatch");
    else if (start_notices.lost_sets) tell("load_oldkey");
    // Unreadable settings leave the run in a folder of its own that cannot be written: one notice says both.
    if (start_notices.prefs_unreadable) tell("prefs_unreadable");
    else if (start_notices.read_only) tell("load_readonly");
    start_notices = {};
    if (!told.empty()) showenter(told, "");
}

}  // namespace

void start() {
    restore_device_settings();
    dns::init();
    // Another running game holds the folder: this one reads and writes nothing there, and says so.
    if (platform::data_folder_state() == platform::folder_state::in_use) {
        showfatal("folder_in_use", "");
        return;
    }
    platform::preferences& prefs = platform::prefs();
    const std::string stored_uuid = prefs.get("uuid0");
    const sets_key key = install_id_of_the_sets(stored_uuid);
    _uuid = key.id;
    _username = prefs.get("username");
    _pw = prefs.get("pw");
    online::use_server(online::configured_host());
    online::verify_pending_purchases();

    const bool first_launch = _uuid.empty();
    // No key but saves in the folder: the preferences were lost, or hold a key that is not the sets' and none
    // found here is, and those sets can never be opened with a new key. They are moved aside whole, never
    // continued by the new game, and the player is told; before the new key is made, so no set of the old key
    // ever stands beside it.
    const bool lost_sets = first_launch && keeplostsets();
    if (first_launch) _uuid = platform::new_guid();
    if (_uuid != stored_uuid) {
        prefs.set("uuid0", _uuid);
        prefs.flush();
    }
    keep_install_id(_uuid);
    _uuidnum = prefs.get("uuid1");
    if (_uuidnum->empty()) {
        _uuidnum = draw_install_number();
        prefs.set("uuid1", *_uuidnum);
        prefs.flush();
    }

    // An install whose first start never began a game has no save to lose: it starts as the first time did.
    if (!first_launch && any_game_begun()) {
        // Told with what the load finds; the load tells of a folder the game cannot write.
        if (key.match == id_match::recovered) save_load::tell_once_loaded(dns::af.at("load_keyrecovered"));
        startall();
        return;
    }
    // Told once the language is chosen (the chooser covers the dialogs), in that language: a new game's saves
    // would otherwise fail month after month unseen.
    start_notices.lost_sets = lost_sets;
    start_notices.mismatched_sets = lost_sets && key.match == id_match::none && !stored_uuid.empty();
    start_notices.prefs_unreadable = platform::data_folder_state() == platform::folder_state::prefs_unreadable;
    start_notices.read_only = !platform::data_files().writable();
    showsetlan(1);
}

void startall() {
    loadgame(0);
    showchangelo();
}

void showsetlan(int type) {
    scene_part(canvas3, "", "language").show();
    platform::ui::view& chooser = canvas3->at("lanchoose");
    chooser.at("bg").button()->set_interactable(type != 1);
    panel_kit::on_click(chooser.at("bg"), [] { canvas3->hide(); });
    for (int n = 0; n < 2; ++n) {
        platform::ui::view& bt = chooser.at("Image/bt" + std::to_string(n));
        const std::string key = "lan" + std::to_string(n);
        const std::string* label = dns::lf.find(key);
        bt.at("Text").set_text(label ? *label : "");
        panel_kit::on_click(bt, [n, type] {
            dns::sf.set("lan", std::to_string(n));
            canvas3->hide();
            if (type != 1) {
                refreshlan();
                return;
            }
            dns::init();
            showmask();
            startgame();
            tell_start_notices();
        });
    }
}

void register_startup_calls() {
    register_dialog_calls();
    register_online_calls();
    register_call("newgame", [](const callarg&) { newgame(); });
    register_opening_calls();
    register_month_log_calls();
    register_turn_calls();
    register_main_screen_calls();
    register_save_calls();
    register_court_calls();
    register_appointment_calls();
    register_banquet_calls();
    register_attended_calls();
    register_character_calls();
    register_petition_calls();
}

void showfatal(const std::string& key, const std::string& detail) {
    platform::log("fatal", key + ": " + detail);
    platform::ui::view& screen = this1view("fatalerror");
    const std::string* words = dns::af.find(key);
    screen.at("Text").set_text(words ? *words : key);
    screen.at("detail").set_text(detail);
    const std::string* quit = dns::af.find("quitbt");
    screen.at("quitbt/Text").set_text(quit ? *quit : "");
    screen.at("quitbt").button()->bind_click([] { platform::app().quit(); });
    screen.stretch_to_parent();
    screen.show();
    screen.set_as_last_sibling();
}

}  // namespace root

#include "shell/settings.h"

#include <functional>
#include <string_view>

#include "platform/app_services.h"
#include "platform/prefs.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/sound.h"
#include "shell/topbar.h"
#include "shell/web_links.h"
#include "world/dns.h"

namespace root {
namespace {

using platform::ui::view;

view* row(std::string_view path) {
    return this1 ? this1->find(std::string("config/content/") + std::string(path)) : nullptr;
}

// A settings row the panel lacks takes no handler.
void on_click(view* bt, std::function<void()> action) {
    if (bt && bt->button()) panel_kit::on_click(*bt, std::move(action));
}

void label(view* v, const std::string& key) {
    if (v) v->set_text(dns::af.at(key));
}

void play(view* v, const char* state) {
    if (v && v->animation_player()) v->animation_player()->play(state);
}

// The on/off pair of a row: the button of the current value "Normal", the other "Disabled".
void show_pair(std::string_view path, bool on) {
    const std::string base(path);
    play(row(base + "/bt0"), on ? "Normal" : "Disabled");
    play(row(base + "/bt1"), on ? "Disabled" : "Normal");
}

bool desktop() { return platform::app().platform_kind() == "pc"; }

// The ten panel images that move with the background animation.
constexpr std::string_view animated_panels[] = {"setjob", "startgame", "alljob", "infoalljob", "config",
                                                "infofami", "memorylist", "memory", "keju"};

void set_panel_material(view* panel, const platform::ui::material& m) {
    if (panel && panel->image()) panel->image()->material = m;
}

// A setting row with an on and an off button: each stores its value and refreshes the row.
void bind_pair(std::string_view path, std::function<void(bool on)> store, void (*refresh)()) {
    const std::string base(path);
    on_click(row(base + "/bt0"), [store, refresh] {
        store(true);
        refresh();
    });
    on_click(row(base + "/bt1"), [store, refresh] {
        store(false);
        refresh();
    });
    label(row(base + "/bt0/Text"), "on");
    label(row(base + "/bt1/Text"), "off");
}

// The device's settings belong to the player, not to one game: the preferences keep them as well as the save set,
// so they hold across a restart before the next save and over a save made elsewhere or in the other script.
constexpr const char* device_settings[] = {"music", "se", "filterlog", "bgani", "fulls", "lan"};

std::string pref_key(std::string_view key) { return "sf_" + std::string(key); }

void keep(const char* key, const char* value) {
    dns::sf.set(key, value);
    platform::prefs().set(pref_key(key), value);
}

// Hiding the loyalty figures is the game's choice (its flags), but a quit before the game's next save must not
// undo it: the preferences hold it until a new game, and a load takes it over the saved flag.
constexpr const char* kept_rm = "game_rm";

}  // namespace

std::string account_row_text() { return _username.empty() ? _uuidnum.value_or("") : _username; }

void refreshaccount() {
    const bool signed_in = !_username.empty();
    if (view* account = row("bg10/text10/text0")) account->set_text(account_row_text());
    if (view* bt = row("bg10/bt0")) bt->set_active(!signed_in);
    if (view* bt = row("bg10/bt1")) bt->set_active(true);
    if (view* bt = row("bg10/bt2")) bt->set_active(signed_in);
}

void preconfig() {
    screen_calls::record("preconfig");
    if (!this1 || !this1->find("config")) return;
    view& panel = this1view("config");
    label(panel.find("title"), "sysbt32");
    label(panel.find("bts/backbt/Text"), "backbt");
    on_click(panel.find("bts/backbt"), [] { this1view("config").hide(); });

    label(row("bg0/text0"), "config0");
    bind_pair("bg0/text0", [](bool on) { keep("music", on ? "0" : "1"); }, refreshmusic);
    label(row("bg5/text5"), "config5");
    bind_pair("bg5/text5", [](bool on) { keep("se", on ? "0" : "1"); }, refreshse);
    label(row("bg6/text6"), "config6");
    bind_pair("bg6/text6", [](bool on) {
        dns::flags.set("rm", on);
        platform::prefs().set(kept_rm, on ? "1" : "0");
    }, refreshrm);
    on_click(row("bg6/text6/helpbt"), [] { showtip(dns::af.at("helpconfig6"), ""); });
    label(row("bg12/text12"), "config12");
    bind_pair("bg12/text12", [](bool on) { keep("filterlog", on ? "1" : "0"); }, refreshfilterlog);
    on_click(row("bg12/text12/helpbt"), [] { showtip(dns::af.at("helpconfig12"), ""); });
    label(row("bg7/text0"), "config7");
    bind_pair("bg7/text0", [](bool on) { keep("bgani", on ? "0" : "1"); }, refreshbgani);
    label(row("bg3/text3"), "config3");
    bind_pair("bg3/text3", [](bool on) { keep("fulls", on ? "1" : "0"); }, refreshfulls);
    if (view* fulls = row("bg3")) fulls->set_active(desktop());

    label(row("bg8/text8"), "config8");
    if (view* lan = row("bg8/text8/bt")) {
        const std::string* name = dns::lf.find("lan" + dns::sf["lan"]);
        if (view* text = lan->find("Text")) text->set_text(name ? *name : "");
        on_click(lan, [] { showsetlan(0); });
    }

    label(row("bg10/text10"), "config10");
    label(row("bg10/bt0/Text"), "config101");
    label(row("bg10/bt1/Text"), "config102");
    label(row("bg10/bt2/Text"), "config103");
    refreshaccount();
    on_click(row("bg10/bt0"), [] { namedcall("showsignup"); });
    on_click(row("bg10/bt1"), [] { namedcall("showsignin"); });
    on_click(row("bg10/bt2"), [] { showask(dns::af.at("deleteaccount"), "deleteaccount0", {}, "", {}); });

    label(row("bg9/text9"), isfree ? "config90" : "config9");
    label(row("bg9/textbt/Text"), "config110");
    on_click(row("bg9/textbt"), [] { open_link("config11url"); });

    label(row("bg2/text2"), "config2");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        label(row("bg2/text2/text" + n + "/Text"), "staff" + n);
        on_click(row("bg2/text2/text" + n), [n] { open_link("staff1url" + n); });
    }

    label(row("bg1/quitbt/Text"), "quitbt");
    on_click(row("bg1/quitbt"), askquit);
    label(row("bg1/restartbt/Text"), "restartbt");
    on_click(row("bg1/restartbt"), [] {
        gameovernum = 4;
        showask(dns::af.at("askrestart"), "newgame0", {}, "", {});
    });

    refreshmusic();
    refreshse();
    refreshrm();
    refreshfilterlog();
    refreshbgani();
    refreshfulls();
}

void showconfig() {
    if (!this1) return;
    view& panel = this1view("config");
    // Left where the scene puts it, below the dialogs: its help, quit and restart questions open over it.
    panel.show();
    refreshmusic();
    refreshse();
    refreshfulls();
    refreshrm();
    refreshfilterlog();
    refreshbgani();
}

void restore_device_settings() {
    const platform::preferences& prefs = platform::prefs();
    for (const char* key : device_settings)
        if (prefs.has(pref_key(key))) dns::sf.set(key, prefs.get(pref_key(key)));
}

void remember_language() {
    if (platform::prefs().get(pref_key("lan")) != dns::sf["lan"]) platform::prefs().set(pref_key("lan"), dns::sf["lan"]);
}

void forget_kept_loyalty_choice() { platform::prefs().remove(kept_rm); }

void start1() {
    restore_device_settings();
    if (platform::prefs().has(kept_rm)) dns::flags.set("rm", platform::prefs().get(kept_rm) == "1");
    refreshlan();
    refreshmusic();
    refreshse();
    refreshrm();
    refreshfilterlog();
    refreshfulls();
    // A kept "off" of the background animation holds after a load too.
    refreshbgani();
    showmask();
}

void refreshmusic() {
    show_pair("bg0/text0", dns::sf["music"] != "1");
    apply_music_setting();
}

void refreshse() {
    show_pair("bg5/text5", dns::sf["se"] != "1");
    apply_se_setting();
}

void refreshrm() { show_pair("bg6/text6", dns::flags["rm"]); }

void refreshfilterlog() { show_pair("bg12/text12", dns::sf["filterlog"] == "1"); }

void refreshbgani() {
    const bool on = dns::sf["bgani"] != "1";
    show_pair("bg7/text0", on);
    // One new copy of the moving material, shared by all ten panels; none while the animation is off.
    platform::ui::material m;
    if (on) m.name = "hairhh";
    set_panel_material(self ? self->find("Image") : nullptr, m);
    if (this1)
        for (std::string_view name : animated_panels) set_panel_material(this1->find(name), m);
}

void refreshfulls() {
    if (!desktop()) return;
    const bool on = dns::sf["fulls"] == "1";
    show_pair("bg3/text3", on);
    const platform::screen_mode wanted = on ? platform::full_screen_mode : platform::windowed_mode;
    if (platform::app().resolution() != wanted) platform::app().set_resolution(wanted);
}

void register_settings_calls() {
    register_call("preconfig", [](const callarg&) { preconfig(); });
    register_call("showconfig", [](const callarg&) { showconfig(); });
    register_call("start1", [](const callarg&) { start1(); });
    register_call("refreshmusic", [](const callarg&) { refreshmusic(); });
    register_call("refreshse", [](const callarg&) { refreshse(); });
    register_call("refreshfulls", [](const callarg&) { refreshfulls(); });
}

}  // namespace root

/*
 * Builds the hub screen, wires its buttons and keeps its badges in step with the world. premain
 * writes labels and click handlers; showmain shows the system buttons and the background, closes
 * the sub-menus and calls refreshmain, which also works out cannext. The next-month and skip
 * buttons read that flag, so a change of posts counts for them only after another refreshmain.
 * Several buttons open their screens through namedcall, and register_main_screen_calls binds this
 * screen's own functions to names in the same way.
 */
#include "shell/main_screen.h"

#include <functional>
#include <string>

#include "platform/app_services.h"
#include "platform/clock.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/world/palace.h"
#include "shell/dialogs.h"
#include "shell/month_log.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/people_list.h"
#include "shell/resources.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/settings.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/init.h"

namespace root {
namespace {

using platform::ui::view;

using panel_kit::on_click;

void label(view& v, const std::string& key) { v.set_text(dns::af.at(key)); }

void show_if(const std::string& path, bool on) { selfview(path).set_active(on); }

void hide_tutor5() {
    if (view* t = this1 ? this1->find("tutor5") : nullptr) t->hide();
}

// The next-month and skip buttons: refused while a minister's post is vacant.
void ask_to_go_on(const char* question, const char* yesfunc) {
    if (!cannext) {
        showtip(dns::af.at("cannext0"), "");
        return;
    }
    showask(dns::af.at(question), yesfunc, {}, "", {});
    hide_tutor5();
}

void open_submenu(const char* name) {
    view& menu = selfview(name);
    // Stretched over its parent, the menu also receives taps beside its buttons, which premain
    // binds to closing it.
    menu.stretch_to_parent();
    menu.show();
}

// The two flags are independent: with both onwar0 and onwar1 set the tip holds two sentences, one
// for each kingdom, and with neither it is empty.
std::string war_tip() {
    std::string text;
    for (int k = 0; k < 2; ++k)
        if (dns::flags["onwar" + std::to_string(k)])
            text += dns::af.at("alert2") + dns::af.at("kingdom" + std::to_string(k)) + dns::af.at("alert2_1");
    return text;
}

std::string rebel_tip() {
    std::string text;
    for (int a = 0; a < 2; ++a)
        if (dns::flags["rarmy" + std::to_string(a)])
            text += dns::af.at("army" + std::to_string(a)) + dns::af.at("army") + dns::af.at("alert3");
    return text;
}

}  // namespace

void refreshlan() {
    // The text tables come first, because the builders under showrect copy their words into the
    // labels.
    dns::init();
    remember_language();
    showrect();
    // The treasury's words otherwise wait for the next change of money.
    showmoney();
}

void showrect() {
    showtop();
    build_screens();
}

void build_screens() {
    premain();
    presetjob();
    prealljob(0);
    prealljob(1);
    preconfig();
    showmain();
}

void premain() {
    screen_calls::record("premain");
    if (!self) return;
    view& sys = selfview("sysbt");
    // Button numbers and key numbers do not run in step: bt2 takes the word sysbt1 and bt1 takes
    // sysbt2. Go by the pairs when adding or moving a button.
    static constexpr std::pair<const char*, const char*> sys_labels[] = {
        {"bt0/Text", "sysbt0"}, {"bt2/Text", "sysbt1"}, {"bt1/Text", "sysbt2"},
        {"bt3/Text", "sysbt3"}, {"skipbt/Text", "skipbt"}, {"nextbt/Text", "nextbt"}};
    for (const auto& [path, key] : sys_labels) label(sys.at(path), key);
    // The menu opens first: the tutorial's hand points into it.
    on_click(sys.at("bt0"), [] {
        open_submenu("sysbt0");
        tutor_court_menu();
    });
    on_click(sys.at("bt2"), [] { namedcall("showpeople"); });
    on_click(sys.at("bt1"), [] { namedcall("showmove"); });
    on_click(sys.at("bt3"), [] { open_submenu("sysbt3"); });
    on_click(sys.at("nextbt"), [] { ask_to_go_on("asknext", "shownext"); });
    on_click(sys.at("skipbt"), [] { ask_to_go_on("askskip", "showskip"); });

    view& court = selfview("sysbt0");
    // With i = 3 this puts the word sysbt03 on bt03/Text.
    for (int i = 1; i <= 5; ++i) label(court.at("bt0" + std::to_string(i) + "/Text"), "sysbt0" + std::to_string(i));
    // A tap on a menu beside its buttons closes it, with no click sound.
    court.button()->bind_click([] { selfview("sysbt0").hide(); });
    on_click(court.at("bt01"), [] {
        namedcall("showsetjob");
        tutor_appointments();  // the hand points into the grid, so it is shown first
    });
    on_click(court.at("bt02"), [] { namedcall("showgov"); });
    on_click(court.at("bt03"), [] { namedcall("showapply"); });
    on_click(court.at("bt04"), [] { namedcall("showmap"); });
    on_click(court.at("bt05"), [] { showask(dns::af.at("kingdeadt5"), "kingdead00", {}, "", {}); });
    // Stays hidden until refreshmain finds an heir who is old enough.
    court.at("bt05").hide();

    view& more = selfview("sysbt3");
    label(more.at("bt01/Text"), "sysbt31");
    label(more.at("bt02/Text"), "sysbt32");
    more.button()->bind_click([] { selfview("sysbt3").hide(); });
    on_click(more.at("bt01"), [] { namedcall("showmemory"); });
    on_click(more.at("bt02"), [] { showconfig(); });

    view& alert = selfview("top/alert");
    on_click(alert.at("bt0"), [] { showtip(dns::af.at("alert0"), ""); });
    on_click(alert.at("bt1"), [] { showtip(dns::af.at("alert1"), ""); });
    // The text is put together at the tap, so it names the wars of that moment and not those known
    // when the button was bound.
    on_click(alert.at("bt2"), [] { showtip(war_tip(), ""); });
    on_click(alert.at("bt3"), [] { showtip(rebel_tip(), ""); });
}

void showmain() {
    screen_calls::record("showmain");
    if (!self) return;
    selfview("sysbt").show();
    selfview("sysbt0").hide();
    selfview("sysbt3").hide();
    // The image component is added if the view has none yet; otherwise the existing one just gets
    // its sprite set again.
    view& bg = selfview("bgimage");
    (bg.image() ? *bg.image() : bg.add_image()).set_sprite("bg/bg0");
    bg.show();
    selfview("top/helpbt").show();
    hide_tutor5();
    refreshmain();
}

void dismain() {
    screen_calls::record("dismain");
    if (!self) return;
    // Of the top bar only the help button is hidden here.
    for (const char* name : {"bgimage", "sysbt", "sysbt0", "sysbt3", "top/helpbt"}) selfview(name).hide();
}

void refreshmain() {
    bool vacant = false;
    // One vacant post is enough to hold back the month, so the search stops at the first.
    for (int post : dns::minister)
        if (!dns::jobcontain(post)) {
            vacant = true;
            break;
        }
    // A value of -1 in nowpro stands for no proposal.
    const bool proposal = dns::ints["nowpro"] != -1;
    // Lists 0, 1 and 3 light the petition badge; list 2 is not looked at.
    const bool petitions = !dns::apply[0].empty() || !dns::apply[1].empty() || !dns::apply[3].empty();
    // Set before the view check, so the permission is up to date even when there are no badges to
    // draw.
    cannext = !vacant;
    if (!self) return;
    // The court button's badge sums up the three badges inside its menu, so the player sees from
    // outside that something waits there.
    show_if("sysbt/bt0/Image", vacant || petitions || proposal);
    // Both buttons stay pressable even with a vacant post; ask_to_go_on then answers with a tip in
    // place of the question.
    selfview("sysbt/nextbt").button()->set_interactable(true);
    selfview("sysbt/skipbt").button()->set_interactable(true);
    show_if("sysbt0/bt01/Image", vacant);
    show_if("sysbt0/bt02/Image", proposal);
    show_if("sysbt0/bt03/Image", petitions);
    // Without a ruler there is no princess either.
    show_if("top/alert/bt0", !dns::find_person(dns::kingid()) || dns::princess().empty());
    // Strictly greater: equal figures raise no alert.
    show_if("top/alert/bt1", dns::ints["yearout"] > dns::ints["yearin"]);
    show_if("top/alert/bt2", dns::flags["onwar0"] || dns::flags["onwar1"]);
    show_if("top/alert/bt3", dns::flags["rarmy0"] || dns::flags["rarmy1"]);
    bool heir_of_age = false;
    if (dns::pjobcontain(9)) {
        // front() needs a holder, which pjobcontain has just confirmed. Only the first holder
        // counts: at 16 the ending button appears, at 15 it does not.
        const person* heir = dns::find_person(dns::pjobp.at(9).front());
        heir_of_age = heir && heir->age() >= 16;
    }
    show_if("sysbt0/bt05", heir_of_age);
}

void showskip() {
    // Works out cannext afresh, since a post may have fallen vacant since the last refresh.
    refreshmain();
    if (cannext) {
        // Set before the call, so the month flow already finds skip mode on when it starts.
        onskip = true;
        namedcall("shownext");
    } else {
        onskip = false;
        showmain();
    }
}

void showalltip() {
    showtip(dns::af.at("alltip" + std::to_string(alltipnum)), "");
    // After tip 45 the sum reaches 46, the count, and the turn starts again at 0.
    alltipnum = alltipnum + 1 == alltip_count ? 0 : alltipnum + 1;
}

void touch_effect() {
    platform::ui::stage* stage = platform::ui::stage::current_or_null();
    if (!stage || !stage->pointer().is_pressed() || !canvas2) return;
    view* effect = canvas2->find("touchp");
    if (!effect) return;
    const platform::ui::canvas_point p = stage->pointer().position();
    // The effect is anchored at the canvas's lower left corner; canvas points run from the top.
    effect->set_position(p.x, platform::ui::canvas_height - p.y);
    effect->show();
    // Played only when at rest: a held pointer calls this every frame, and starting anew each time
    // would keep the animation on its first frame.
    if (effect->animation_player() && !effect->animation_player()->playing()) effect->animation_player()->play("touch");
}

void register_main_screen_calls() {
    register_call("refreshlan", [](const callarg&) { refreshlan(); });
    register_call("showrect", [](const callarg&) { showrect(); });
    register_call("showtop", [](const callarg&) { showtop(); });
    register_call("premain", [](const callarg&) { premain(); });
    register_call("showmain", [](const callarg&) { showmain(); });
    register_call("dismain", [](const callarg&) { dismain(); });
    register_call("refreshmain", [](const callarg&) { refreshmain(); });
    register_call("showskip", [](const callarg&) { showskip(); });
    // An argument that is not an int, or a call without one, counts as 1.
    register_call("refreshmoney", [](const callarg& arg) {
        refreshmoney(std::holds_alternative<int>(arg) ? std::get<int>(arg) : 1);
    });
    register_call("refreshdate", [](const callarg&) {
        setmonth(month());
        refreshtime();
    });
    register_settings_calls();
    register_tutorial_calls();
    register_people_calls();
    // The controller's per-frame input.
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->every_frame([](double) {
            touch_effect();
            tutor_follow_targets();
        });
}

}  // namespace root

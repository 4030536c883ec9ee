/*
 * Builds the cast editor's scene, loads the saved cast into it and connects the buttons to the
 * editing actions. start sets self before anything else, because selfview finds every view through
 * it, and loads the text table before labels are filled. Clicks bound here go through on_click,
 * which logs a game_error and then calls forget_saved_if_changed. The person on the form is known
 * by infoid, which handlers read at the time of the click.
 */
#include "editor/editor.h"

#include <utility>

#include "editor/cast_files.h"
#include "editor/face_editor.h"
#include "editor/feelings.h"
#include "editor/history_seeding.h"
#include "editor/office_map.h"
#include "editor/person_creation.h"
#include "editor/pickers.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "shell/fitters.h"
#include "world/dns.h"
#include "world/init.h"
#include "world/office_chart.h"

namespace addp {
namespace {

// The scene's fixed labels: view path, text key.
constexpr std::pair<const char*, const char*> labels[] = {
    {"title", "addp_title"},         {"addp0/Text", "addp_addp0"},   {"addp1/Text", "addp_addp1"},
    {"bt0/Text", "addp_bt0"},        {"text1", "addp_namel"},        {"text2", "addp_namef"},
    {"text3", "addp_age"},           {"text4", "addp_live"},         {"text13", "addp_cha"},
    {"text22", "addp_blacknum"},     {"text6", "addp_pre"},          {"text16", "addp_skill0"},
    {"text17", "addp_skill1"},       {"text18", "addp_skills0"},     {"text19", "addp_skills1"},
    {"text7", "addp_job"},           {"text8", "addp_par"},          {"text9", "addp_fa"},
    {"text10", "addp_mo"},           {"text11", "addp_ma"},          {"lab12", "addp_cds"},
    {"lab14", "addp_apps"},          {"lab15", "addp_tags"},         {"bt3/Text", "addp_bt3"},
    {"bt4/Text", "addp_bt4"},        {"bt6/Text", "addp_bt6"},       {"bt5/Text", "addp_bt5"},
    {"bt1/Text", "addp_bt1"},        {"face/bt0/Text", "addp_randomface"}, {"face/bt1/Text", "addp_editface"},
    {"savebt/Text", "addp_save"},    {"list/savebt/Text", "addp_close"},    {"jobbt/Text", "addp_jobbt"},   {"lovebt/Text", "addp_lovebt"},
    {"setprebt/Text", "addp_setpre"}, {"setlobt/Text", "addp_setlo"}, {"sethisbt/Text", "addp_sethis"},
    {"jobmap/autobt/Text", "addp_autojob"}, {"jobmap/backbt/Text", "addp_back"},
};

// Taking the getter as a member pointer lets one function serve both the fa and mo buttons. The id
// is handed to showperson as it is, without checking that it names a person; with nobody on the
// form nothing happens.
void show_parent(int (person::*parent)() const) {
    if (const person* p = dns::find_person(infoid)) showperson((p->*parent)());
}

// The 18 buttons, in the order they are bound, then the three seeding passes.
void bind_buttons() {
    on_click(selfview("bt0"), randomname);
    on_click(selfview("text7/Button"), choosejob);
    on_click(selfview("bt1"), editfeel);
    on_click(selfview("text8/Button"), choosepar);
    on_click(selfview("text9/Button"), [] { show_parent(&person::fa); });
    on_click(selfview("text10/Button"), [] { show_parent(&person::mo); });
    on_click(selfview("text11/Button"), choosema);
    on_click(selfview("bt3"), [] { creatson(3); });
    on_click(selfview("bt4"), [] { creatson(4); });
    on_click(selfview("bt6"), creatapp);
    on_click(selfview("bt5"), choosetag);
    on_click(selfview("face/bt0"), randomface);
    on_click(selfview("face/bt1"), editface);
    on_click(selfview("savebt"), savegame);
    on_click(selfview("addp0"), [] { creatperson(4); });
    on_click(selfview("addp1"), [] { creatperson(3); });
    on_click(selfview("jobbt"), showjobmap);
    // The passes change ages, prestige and provinces of the shown person too: the form shows them afresh, so a
    // Save after a pass does not write the old values back.
    // Each pass says on the message line what it did: it changes persons who are not on the form.
    struct pass_row {
        // Paths are relative to the scene's root, as selfview expects.
        const char* path;
        int (*pass)();
        const char* said;  // text keys said + "0", the count, said + "1"
    };
    constexpr pass_row passes[] = {{"lovebt", testc, "addp_lovedone"},
                                   {"setprebt", setpre, "addp_setpredone"},
                                   {"setlobt", setlo, "addp_setlodone"},
                                   {"sethisbt", sethis, "addp_sethisdone"}};
    // Each handler captures its row by value: passes is a local array that is gone by the time a
    // button is clicked, while the strings and functions its rows point to remain.
    for (const pass_row& row : passes)
        on_click(selfview(row.path), [row] {
            // The pass must run before showperson, so that the form picks up the changed values.
            // For lovebt with a count of 12, the message is the text addp_lovedone0, then 12, then
            // the text addp_lovedone1.
            const int count = row.pass();
            showperson(infoid);
            const std::string said = row.said;
            say(text(said + "0") + std::to_string(count) + text(said + "1"));
        });
}

}  // namespace

// Throws instead of following a null self, so start must have created the scene before any other
// code asks for a view.
platform::ui::view& selfview(const std::string& path) {
    if (!self) throw game_error("the editor scene is not built");
    return self->at(path);
}

// A missing key is logged and shown as an empty text, so one absent label does not stop the
// editor.
std::string text(const std::string& key) {
    if (const std::string* t = af.find(key)) return *t;
    platform::log("addp", "no text " + key);
    return "";
}

// Only game_error is caught; other exceptions pass through. The call to forget_saved_if_changed
// stands after the catch because an action may have changed something before it failed.
void on_click(platform::ui::view& button, std::function<void()> action) {
    button.button()->bind_click([action = std::move(action)] {
        try {
            action();
        } catch (const game_error& e) {
            platform::log("addp", e.what());
        }
        forget_saved_if_changed();
    });
}

void start(platform::ui::view& top) {
    self = &platform::ui::instantiate("personedit/addp", top);
    self->stretch_to_parent();
    selfview("lrect/content").add_component<resizec>();
    for (const char* list : {"text12/content", "text14/content", "text15/content"})
        selfview(list).add_component<resizec1>();
    infoid = -1;

    dns::onedit = true;
    dns::setjobstate();
    af = dns::load_string_table("text/chstext/af");
    // These three keys are read with at rather than text(), so they do not get its fallback to an
    // empty string.
    namel = dns::split_names(af.at("allnamel"));
    namef3 = dns::split_names(af.at("allnamef"));
    namef4 = dns::split_names(af.at("allnamef1"));
    for (const auto& [path, key] : labels) selfview(path).set_text(text(key));
    selfview("msg").set_text("");
    const bool read = loadf();
    // Person 1 can be shown without a search, because loadf refuses a cast that has persons but no
    // person 1. After a failed load into an empty registry, the form and the name list stay
    // unfilled.
    if (!dns::persons.empty()) {
        showperson(1);
        for (const auto& entry : dns::persons) addpbt(entry.first);
    }
    // Both calls come after loading and the first showperson, so what they take in is the state
    // the user starts from.
    remember_cast();
    remember_form();
    bind_buttons();
    // Only the first matching notice appears: a folder in use hides an unread cast, and that hides
    // a read-only folder. The read-only case gives just the message line, the other two also open
    // a dialog.
    watch_form_edits();
    // The files stay as they were; the editor says so instead of looking like an empty cast.
    if (platform::data_folder_state() == platform::folder_state::in_use) {
        say(text("addp_inuse"));
        ask(text("addp_inuse"), {}, false);
    } else if (!read) {
        say(text("addp_notwritable"));
        ask(text("addp_castunread") + "\n" + cast_unread_reason, {}, false);
    } else if (!platform::data_files().writable()) {
        say(text("addp_readonly"));
    }
}

// Adds one row to the name list. The view is named after the id, such as bt12 for person 12, and
// the handler captures the id itself, so the row does not depend on its position. The label is set
// once, when the row is made.
void addpbt(int id) {
    platform::ui::view& bt = platform::ui::instantiate("personedit/namebt", selfview("lrect/content"));
    bt.set_name("bt" + std::to_string(id));
    bt.set_scale(1.0f);
    bt.at("Text").set_text(getpersonname(id) + " " + std::to_string(regen(id)));
    on_click(bt, [id] {
        platform::log("addp", "showperson" + std::to_string(id));
        showperson(id);
    });
}

}  // namespace addp

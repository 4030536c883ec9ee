// The editor's back key and the ways its work is kept: the message line at the top of the right column, the
// question panel "ask", and what counts as unsaved (the cast as Save would write it, and the form as typed).
#include <algorithm>
#include <utility>

#include "editor/cast_texts.h"
#include "editor/editor.h"
#include "platform/log.h"

namespace addp {
namespace {

using platform::ui::view;

cast_texts kept;          // the cast as last read or written
std::string form_shown;   // the form as showperson or Save left it
bool saved_on_line = false;  // the message line says "saved"

bool same(const cast_texts& a, const cast_texts& b) {
    return a.persons == b.persons && a.faces == b.faces && a.log == b.log;
}

// The panels over the form, topmost last (later siblings draw over earlier ones).
constexpr const char* panels[] = {"creatface", "list", "jobmap", "ask"};

void close_ask() { selfview("ask").hide(); }

}  // namespace

void say(const std::string& words) {
    selfview("msg").set_text(words);
    saved_on_line = false;
    platform::log("addp", words);
}

void say_saved() {
    say(text("addp_saved"));
    saved_on_line = true;
}

void forget_saved_if_changed() {
    if (!saved_on_line || !self || !unsaved()) return;
    selfview("msg").set_text("");
    saved_on_line = false;
}

void ask(const std::string& words, std::function<void()> yes, bool question) {
    view& panel = selfview("ask");
    panel.at("Text").set_text(words);
    panel.at("yesbt/Text").set_text(text(question ? "addp_yes" : "addp_ok"));
    panel.at("nobt/Text").set_text(text("addp_no"));
    panel.at("nobt").set_active(question);
    // A notice's one button stands in the middle.
    panel.at("yesbt").set_position(question ? -170.0f : 0.0f, -140.0f);
    on_click(panel.at("yesbt"), [yes = std::move(yes)] {
        close_ask();
        if (yes) yes();
    });
    on_click(panel.at("nobt"), close_ask);
    panel.show();
    panel.set_as_last_sibling();
}

void remember_cast() { kept = write_cast_texts(); }
void remember_form() { form_shown = form_text(); }

bool unsaved() { return form_text() != form_shown || !same(write_cast_texts(), kept); }

void onbackkey(const std::function<void()>& quit) {
    if (!self) return quit();
    // The panel on top closes; the face panel and the lists keep what was already done in them, a list of
    // feelings is left unwritten.
    view* top = nullptr;
    for (std::size_t i = self->child_count(); i-- > 0 && !top;) {
        view& c = self->child(i);
        if (c.shown() && std::find_if(std::begin(panels), std::end(panels), [&c](const char* p) {
                             return c.name() == p;
                         }) != std::end(panels))
            top = &c;
    }
    if (top) {
        top->hide();
        forget_saved_if_changed();
        return;
    }
    if (!unsaved()) return quit();
    forget_saved_if_changed();
    ask(text("addp_askquit"), quit, true);
}

}  // namespace addp

/*
 * Opens one shared panel and fills it afresh on each call, then leaves the rest to the button's
 * handler, which hands the entered text to namedcall.
 */
#include "shell/text_input.h"

#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "world/dns.h"

namespace root {

void showinput(const std::string& text0, const std::string& text1, const std::string& text2,
               const std::string& text3, const std::string& func) {
    platform::ui::view* shown = panel_kit::open("redname", text0);
    if (!shown) return;
    platform::ui::view& panel = *shown;
    panel.at("Image/Text").set_text(text0);
    panel.at("Image/input0").set_text(text1);
    platform::ui::view& field = panel.at("Image/input0/InputField");
    field.set_text(text2);
    platform::ui::view& bt = panel.at("Image/bt");
    panel_kit::label(bt, "enterbt");
    // Runs long after showinput returns, so it keeps copies of the strings and checks that both
    // views still exist.
    panel_kit::on_click(bt, [p = panel.ref(), f = field.ref(), text3, func] {
        if (!p || !f) return;
        const std::string entered = f->text_value();
        if (entered.empty()) {
            showtip(text3, "");
            return;
        }
        // Hidden first, so func can open this panel again and have it stay.
        p->hide();
        namedcall(func, entered);
    });
}

}  // namespace root

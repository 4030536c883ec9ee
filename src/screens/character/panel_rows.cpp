/*
 * Finds rows of the character panel and makes and fills the buttons that carry a person's name.
 * fill_name works on a button that already exists and settles its text, colour and click together,
 * through ui_colour and opens_info.
 */
#include "screens/character/panel_rows.h"

#include "platform/ui/stage.h"
#include "screens/character/info_panel.h"
#include "shell/scene.h"
#include "world/names.h"
#include "world/person.h"

namespace root {

namespace panel_rows {

using platform::ui::view;

view& row(const std::string& path) { return this1view("info/bg/content/" + path); }

void opens_info(view& bt, int id) {
    on_click(bt, [id] { showinfo(id); });
}

platform::ui::color ui_colour(const dns::colour& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

view& add_name_button(view& list, const std::string& name, const std::string& text) {
    view& bt = platform::ui::instantiate("namebt1", list);
    bt.set_name(name);
    bt.set_scale(1);
    view& label = bt.at("Text");
    label.set_text(text);
    // Measured only after the text is set, since the width follows from it: a label 50 wide gives
    // a button of 60.
    bt.set_width(label.text()->preferred_width() + 10);
    return bt;
}

void fill_name(view& bt, int id, const std::string& blank_key) {
    view& label = bt.at("Text");
    // An id below 1 skips the lookup and is blanked like one without a record.
    const person* r = id >= 1 ? dns::find_person(id) : nullptr;
    if (!r) {
        label.set_text(dns::af.at(blank_key));
        label.text()->set_color(ui_colour(dns::colorg));
        bt.button()->clear_clicks();
        bt.button()->set_interactable(false);
        return;
    }
    label.set_text(dns::rename(id));
    // The dead share the colour of a blank name, but their button still opens their panel.
    label.text()->set_color(ui_colour(r->live() ? dns::colorw : dns::colorg));
    bt.button()->set_interactable(true);
    opens_info(bt, id);
}

}  // namespace panel_rows

}  // namespace root

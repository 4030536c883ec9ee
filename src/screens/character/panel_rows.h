#pragma once
// What the character panel's files share: its rows, sounding buttons, name buttons and colours.
#include <functional>
#include <string>

#include "platform/ui/view.h"
#include "shell/panel_kit.h"
#include "world/dns.h"

class person;

namespace root::panel_rows {

// The row at path under the panel's content "info/bg/content".
platform::ui::view& row(const std::string& path);
// The click with its sound.
using panel_kit::on_click;
// The button opens the panel of id.
void opens_info(platform::ui::view& bt, int id);
// A world colour as the toolkit's.
platform::ui::color ui_colour(const dns::colour& c);
// A name button from "namebt1" named name with text in list, as wide as its text + 10.
platform::ui::view& add_name_button(platform::ui::view& list, const std::string& name, const std::string& text);
// Fills the name button bt with person id (coloured by life, opening the panel), or blanks it with af[blank_key],
// not interactable, when id has no record.
void fill_name(platform::ui::view& bt, int id, const std::string& blank_key);
// A live figure of the ruler's feelings (showlove, showloyalty) on label, bound to pid (one component per label,
// reused).
template <typename Label>
void bind_live(platform::ui::view& label, int pid) {
    Label* live = label.component<Label>();
    if (!live) live = &label.add_component<Label>();
    live->setid(pid);
}
// The lists of tags, children and pupils of p (info_lists.cpp).
void fill_lists(const person& p);

}  // namespace root::panel_rows

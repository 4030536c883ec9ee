/*
 * Shows the "startgame" panel stretched over its parent and writes the four given defaults into
 * its input fields, so whatever the fields held from an earlier showing is replaced.
 */
#include "shell/ruler_creation.h"

#include "platform/ui/view.h"
#include "shell/startup.h"

namespace root {

void showstartgame(const creation_defaults& defaults) {
    platform::ui::view& panel = this1view("startgame");
    panel.stretch_to_parent();
    panel.show();
    platform::ui::view& content = panel.at("content");
    content.at("bg1/input0/InputField").set_text(defaults.hnamel);
    content.at("bg1/input1/InputField").set_text(defaults.hnamef);
    content.at("bg7/text0/InputField").set_text(defaults.dname);
    content.at("bg7/text1/InputField").set_text(defaults.era);
}

}  // namespace root

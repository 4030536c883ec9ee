#include "online/waits.h"

#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/scene.h"

namespace root {
namespace {
platform::ui::view* wait_icon() { return this1 ? this1->find("waiticon") : nullptr; }
}  // namespace

void showwaiticon() {
    platform::log("showwaiticon", "");
    onloop1 = false;
    if (auto* icon = wait_icon()) icon->show();
}

void diswaiticon() {
    onloop1 = true;
    platform::log("diswaiticon", "");
    if (auto* icon = wait_icon()) icon->hide();
}

}  // namespace root

namespace root {

void showtip1(const std::string& text) {
    platform::log("showtip1", text);
    platform::ui::view* line = this1 ? this1->find("errtext") : nullptr;
    if (!line) return;
    line->set_text(line->text_value() + text);
    line->show();
}

}  // namespace root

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

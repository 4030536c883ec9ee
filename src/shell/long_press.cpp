/*
 * Turns a held button into a repeating one: the handlers set isp, and update counts held frames
 * and sends the clicks.
 */
#include "shell/long_press.h"

void mybt::start(platform::ui::view& v) {
    platform::ui::button* b = v.button();
    if (!b) return;
    b->bind_press([this] { isp = true; });
    b->bind_release([this] { isp = false; });
}

void mybt::update(platform::ui::view& v, double) {
    if (!canpress) return;
    if (!isp) {
        onp = 0;
        return;
    }
    ++onp;
    if (onp >= repeat_from && v.button()) v.button()->click();
}

// Copies only the setting; the clone starts unpressed, with its count at 0.
std::unique_ptr<platform::ui::view_component> mybt::clone() const {
    auto copy = std::make_unique<mybt>();
    copy->canpress = canpress;
    return copy;
}

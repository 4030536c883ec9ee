#pragma once
// What the petitions screen's two files share: the panel, its words and its sounding buttons.
#include <functional>
#include <string>
#include <utility>

#include "platform/ui/view.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "world/dns.h"

namespace root::petition_kit {

inline platform::ui::view& content() { return selfview("apply/content"); }
inline platform::ui::view& detail() { return selfview("applydetail"); }
inline std::string words(const std::string& key) { return dns::af.at(key); }

// Replaces the button's handlers by one that plays the click, then runs action.
inline void on_click(platform::ui::view& bt, std::function<void()> action) {
    bt.button()->bind_click([action = std::move(action)] {
        playsebt();
        action();
    });
}

}  // namespace root::petition_kit

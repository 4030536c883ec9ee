#pragma once
// What the petitions screen's two files share: the panel, its words and its sounding buttons.
#include <functional>
#include <string>
#include <utility>

#include "platform/ui/view.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace root::petition_kit {

inline platform::ui::view& content() { return selfview("apply/content"); }
inline platform::ui::view& detail() { return selfview("applydetail"); }
inline std::string words(const std::string& key) { return dns::af.at(key); }

using panel_kit::on_click;

}  // namespace root::petition_kit

/*
 * Turns line numbers into text segments through the "ptalk" keys; the list and character forms
 * first settle on one number. The two scene questions are answered from toface and from a walk
 * over the canvas.
 */
#include "screens/character/audience_lines.h"

#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "screens/character/audience.h"
#include "world/dns.h"

namespace root::audience_lines {

std::string ptalk(int n) { return dns::af.at("ptalk" + std::to_string(n)); }

textsegments line(int n) { return {ptalk(n)}; }
textsegments line(const numbers& list) { return line(draw(list)); }
textsegments said(const person& p, const by_character<int>& lines) { return line(of(p, lines)); }

bool alone_with(int pid) { return toface.size() == 1 && toface[0] == pid; }

platform::ui::view* card_of(int id) {
    platform::ui::stage* stage = platform::ui::stage::current_or_null();
    if (!stage) return nullptr;
    const std::string name = "face" + std::to_string(id);
    platform::ui::view* card = nullptr;
    // The callback cannot stop the walk, so the !card test keeps the first match.
    stage->canvas().walk([&](platform::ui::view& v) {
        if (!card && v.name() == name && !v.destroyed() && v.shown()) card = &v;
    });
    return card;
}

}  // namespace root::audience_lines

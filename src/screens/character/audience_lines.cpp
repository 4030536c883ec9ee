#include "screens/character/audience_lines.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/random.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "screens/character/audience.h"
#include "world/dns.h"

namespace root::audience_lines {

std::string ptalk(int n) { return dns::af.at("ptalk" + std::to_string(n)); }

int draw(const numbers& list) {
    if (list.empty()) throw game_error("audience: an empty list of lines");
    return list[static_cast<std::size_t>(platform::rand_range(0, static_cast<int>(list.size())))];
}

int between(int lo, int hi) { return platform::rand_range(lo, hi + 1); }

bool chance(float c) { return platform::rand01() < c; }

textsegments line(int n) { return {ptalk(n)}; }
textsegments line(const numbers& list) { return line(draw(list)); }
textsegments said(const person& p, const by_character<int>& lines) { return line(of(p, lines)); }

bool alone_with(int pid) { return toface.size() == 1 && toface[0] == pid; }

int party(std::size_t i, int fallback) { return i < dns::partycontent.size() ? dns::partycontent[i] : fallback; }

int actor(std::size_t i) { return i < dns::partype.size() ? dns::partype[i] : -1; }

int titlecode(int id) {
    const person* p = id >= 1 ? dns::find_person(id) : nullptr;
    return p ? p->rejobint(false) : 0;
}

bool close_to_ruler(person& p, int ruler) {
    const int love = p.getlove(ruler);
    return love >= 70 || (love >= 30 && p.par() == ruler);
}

platform::ui::view* card_of(int id) {
    platform::ui::stage* stage = platform::ui::stage::current_or_null();
    if (!stage) return nullptr;
    const std::string name = "face" + std::to_string(id);
    platform::ui::view* card = nullptr;
    stage->canvas().walk([&](platform::ui::view& v) {
        if (!card && v.name() == name && !v.destroyed() && v.shown()) card = &v;
    });
    return card;
}

}  // namespace root::audience_lines

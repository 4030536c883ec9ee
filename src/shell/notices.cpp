#include "shell/notices.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {
constexpr double tick_seconds = 0.5;

std::string person_notice(const noticerecord& n, const char* key) {
    const int id = checked_at(n, 2, "notice field");
    const std::string amount = std::to_string(checked_at(n, 3, "notice field"));
    return dns::person_at(id).rejobints(false) + dns::rename(id) + dns::af.at(key) + amount;
}

std::string kingdom_notice(const noticerecord& n, const char* key) {
    const std::string kingdom = std::to_string(checked_at(n, 1, "notice field"));
    return dns::af.at("kingdom" + kingdom) + dns::af.at(key) + std::to_string(checked_at(n, 2, "notice field"));
}

// Shows the oldest notice on the ticker line; one that cannot be worded is logged and dropped.
void show_next() {
    const noticerecord notice = lotexts.front();
    lotexts.erase(lotexts.begin());
    platform::ui::view* line = this1 ? this1->find("lotexta") : nullptr;
    if (!line) return;
    try {
        line->set_text(relotext(notice));
    } catch (const game_error& e) {
        platform::log("showchangelo", e.what());
        return;
    }
    if (auto* anim = line->animation_player()) anim->play("lotexta");
}

// A panel of the controller's view is open over the main screen (the people list, the log, the post chooser…):
// the line would run across its top, so the notices wait for it to close.
bool panel_over_main_screen() {
    if (!self) return false;
    bool panels = false;
    for (const auto& child : self->children()) {
        if (child->name() == "this1") break;
        if (panels && child->shown()) return true;
        panels = panels || child->name() == "sysbt3";
    }
    return false;
}

// A notice still showing when a panel opens over the main screen or the game turns busy (the month log opens right
// after the save) would be drawn over that panel's first line: it goes at once, not when its fade ends.
void withdraw_covered_notice() {
    if (dns::ongame && !panel_over_main_screen()) return;
    platform::ui::view* line = this1 ? this1->find("lotexta") : nullptr;
    if (!line || line->alpha == 0.0f) return;
    if (auto* anim = line->animation_player()) anim->stop();
    line->alpha = 0.0f;
}

platform::routine ticker() {
    for (;;) {
        co_await platform::wait_seconds{tick_seconds};
        if (dns::ongame && !lotexts.empty() && !panel_over_main_screen()) show_next();
    }
}
}  // namespace

void addchangelo(const noticerecord& notice) {
    if (dns::flags["rm"]) return;
    lotexts.push_back(notice);
}

std::string relotext(const noticerecord& notice) {
    switch (notice.empty() ? -1 : notice[0]) {
        case 16:
        case 39:
            return person_notice(notice, "eventt160");
        case 17:
        case 40:
            return person_notice(notice, "eventt170");
        case 41:
            return kingdom_notice(notice, "eventt410");
        case 42:
            return kingdom_notice(notice, "eventt420");
        default:
            return "";
    }
}

void showchangelo() {
    platform::frame_loop& loop = platform::frame_loop::current();
    loop.start(ticker());
    // After the animations of the frame, which would set the line's alpha again.
    loop.every_frame([](double) { withdraw_covered_notice(); }, platform::frame_phase::late_update);
}

}  // namespace root

/*
 * Keeps the stored figures and their display in step: a setter writes the value, then a refresh
 * reads it back and rewrites the text, so the store must come first. Month, year, treasury and
 * action points live in dns::ints, the premium currency in _fish. Views are looked up by path at
 * each call and a missing one is skipped, so the values change even without a scene.
 */
#include "shell/resources.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/clock.h"
#include "platform/scale.h"
#include "platform/ui/view.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace root {
namespace {

// Below the int maximum of 2,147,483,647, so a capped amount fits the int store.
constexpr long long money_cap = 2000000000;

// A view of the controller's own tree, or nullptr without a scene (the setters then only store).
platform::ui::view* own(std::string_view path) { return self ? self->find(path) : nullptr; }

void set_own_text(std::string_view path, const std::string& text) {
    if (platform::ui::view* v = own(path)) v->set_text(text);
}

// The panels that wear the season's picture: the controller's background and eight panels of the main canvas.
constexpr std::string_view seasonal_panels[] = {"setjob", "alljob", "infoalljob", "config", "infofami",
                                                "memorylist", "memory", "keju"};

// Adds an image to a panel that has none, so the sprite always has somewhere to go.
void put_season(platform::ui::view* panel, const char* sprite) {
    if (!panel) return;
    platform::ui::image& img = panel->image() ? *panel->image() : panel->add_image();
    img.set_sprite(sprite);
}

}  // namespace

// ---- clock ----

int month() { return dns::ints["month"]; }

const char* season_sprite(int m) {
    if (m >= 2 && m <= 4) return "bg/timebg1";
    if (m >= 5 && m <= 7) return "bg/timebg2";
    if (m >= 8 && m <= 10) return "bg/timebg3";
    // Reached by months 11, 12 and 1, and by the passing 13.
    return "bg/timebg0";
}

void setmonth(int value) {
    dns::ints.set("month", value);
    const char* sprite = season_sprite(value);
    put_season(own("Image"), sprite);
    if (this1)
        for (std::string_view name : seasonal_panels) put_season(this1->find(name), sprite);
    refreshtime();
}

int year() { return dns::ints["year"]; }

void setyear(int value) {
    dns::ints.set("year", value);
    refreshtime();
}

void refreshtime() {
    // Leaves before the era and month names are worked out when there is no line to show them.
    if (!own("top/Image/text0")) return;
    set_own_text("top/Image/text0", dns::getyear(year()) + dns::getmonth(month()));
}

// ---- treasury ----

long long money() { return dns::ints["money"]; }

void setmoney(long long value) {
    const int old = dns::ints["money"];
    // Clamped while still 64 bits wide, since narrowing first could change the amount:
    // 3,000,000,000 is stored as 2,000,000,000. Setting that again leaves old and stored equal, so
    // no animation plays.
    const int stored = static_cast<int>(std::clamp<long long>(value, INT_MIN, money_cap));
    dns::ints.set("money", stored);
    if (stored < old)
        refreshmoney(0);
    else if (stored > old)
        refreshmoney(1);
}

// Both limits are strict and the division drops the remainder: 12,345,678 gives 12 millions,
// 10,000,000 still gives 1000 ten thousands, and 100,000 is written in full. Negative amounts are
// also written in full, whatever their size.
std::string money_text(long long n) {
    if (n > 10000000) return std::to_string(n / 1000000) + dns::af.at("baiwan");
    if (n > 100000) return std::to_string(n / 10000) + dns::af.at("wan");
    return std::to_string(n);
}

void showmoney() {
    if (platform::ui::view* text = own("top/Image/text3"))
        text->set_text(dns::af.at("storage") + money_text(money()) + dns::af.at("jin"));
}

void refreshmoney(int type) {
    platform::ui::view* text = own("top/Image/text3");
    if (!text) return;
    showmoney();
    platform::ui::animation_player* anim = text->animation_player();
    if (!anim) return;
    anim->play(type == 1 ? "money1" : "money");
    // Each change starts its own wait back to the plain look.
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null())
        loop->after_seconds(1.0, [ref = text->ref()] {
            // The text may be gone when the second is over, hence the weak reference and the
            // second look for its player.
            if (ref && ref->animation_player()) ref->animation_player()->play("money0");
        });
}

// ---- premium currency ----

int fish() { return _fish; }

void setfish(int value) {
    _fish = value;
    refreshfish();
}

void refreshfish() {
    if (!own("top/Image/text4")) return;
    set_own_text("top/Image/text4", dns::af.at("fish") + " " + std::to_string(_fish) + dns::af.at("mei"));
}

// ---- action points ----

int hp() { return dns::ints["hp"]; }

void sethp(int value) {
    dns::ints.set("hp", value);
    refreshhp();
}

void refreshhp() { set_own_text("top/face/text1", std::to_string(hp())); }

int getmaxhp() {
    const person* ruler = dns::find_person(dns::kingid());
    if (!ruler) return 10;
    int a = ruler->tags.contains(0) ? 15 : 10;
    static constexpr std::pair<int, float> factors[] = {{1, 1.1f}, {2, 0.7f}, {13, 0.8f}, {14, 0.8f}, {15, 0.8f},
                                                        {17, 0.5f}};
    // The factors apply in table order, each to the whole number left by the one before. With tags
    // 1 and 17, 10 is scaled by 1.1 and that result by 0.5.
    for (const auto& [tag, factor] : factors)
        if (ruler->tags.contains(tag)) a = scale_int(a, factor);
    return a;
}

}  // namespace root

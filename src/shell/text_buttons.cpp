#include "shell/text_buttons.h"

#include <charconv>

#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "platform/ui/text_layout.h"
#include "shell/fitters.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "texts/history/history.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {
using platform::ui::view;

constexpr float line_height = 36.0f;
constexpr float line_end_margin = 32.0f;  // less room than this left on a line closes it
constexpr float name_padding = 6.0f;
// Bounds on pathological input: labels per text piece, buttons per name, characters dropped per button.
constexpr int max_labels = 100;
constexpr int max_buttons = 100;
constexpr int max_dropped = 100;

// The cursor of the flowing text: x from the left edge, y downwards from the top.
struct cursor {
    float width = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    void new_line() {
        y += line_height;
        x = 0.0f;
    }
};

view& place(const char* template_name, view& container, const cursor& at) {
    view& v = platform::ui::instantiate(template_name, container);
    v.anchor_top_left();
    v.set_position(at.x, -at.y);
    return v;
}

// The person id of a link piece ("name" + id, longer than 4 characters), or nothing.
std::optional<int> link_id(const std::string& piece) {
    if (piece.size() <= 4 || piece.compare(0, 4, "name") != 0) return std::nullopt;
    if (platform::ui::utf8_length(piece) <= 4) return std::nullopt;
    int id = 0;
    const char* first = piece.data() + 4;
    const char* last = piece.data() + piece.size();
    auto [end, ec] = std::from_chars(first, last, id);
    // Composers write only decimal ids; anything else is no person.
    if (ec != std::errc() || end != last) return -1;
    return id;
}

void lay_out_name(view& container, cursor& at, int id) {
    const person* p = dns::find_person(id);
    if (!p) return;
    std::u32string label = platform::ui::utf8_decode(dns::rename(id) + (p->onstar() ? "★" : ""));
    for (int b = 0; b < max_buttons; ++b) {
        view& bt = place("namebt0", container, at);
        bt.button()->bind_click([id] {
            playsebt();
            showinfo(id);
        });
        view& text = bt.at("Text");
        std::u32string shown = label;
        text.set_text(platform::ui::utf8_encode(shown));
        int dropped = 0;
        while (!shown.empty() && dropped < max_dropped && text.text()->preferred_width() > at.width - at.x) {
            shown.pop_back();
            ++dropped;
            text.set_text(platform::ui::utf8_encode(shown));
        }
        const float w = text.text()->preferred_width();
        bt.set_size(w + name_padding, line_height);
        if (at.width - (at.x + w) < line_end_margin)
            at.new_line();
        else
            at.x += w;
        if (dropped == 0) return;
        if (at.x > 0) at.new_line();
        label = label.substr(shown.size());
    }
}

// A text piece cut into runs: plain text between tags and each "<...>" tag on its own (runs may be empty).
std::vector<std::string> cut_runs(const std::string& piece) {
    std::vector<std::string> runs(1);
    for (char c : piece) {
        if (c == '<') {
            runs.emplace_back(1, c);
        } else if (c == '>' && !runs.back().empty() && runs.back()[0] == '<') {
            runs.back() += c;
            runs.emplace_back();
        } else {
            runs.back() += c;
        }
    }
    return runs;
}

bool is_tag(const std::string& run) { return !run.empty() && run[0] == '<'; }

std::string joined(const std::vector<std::string>& runs, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < runs.size(); ++i) out += runs[i];
    return out;
}

void lay_out_text(view& container, cursor& at, const std::string& piece) {
    std::vector<std::string> runs = cut_runs(piece);
    for (int l = 0; l < max_labels && !runs.empty(); ++l) {
        view& label = place("text0", container, at);
        label.set_size(at.width - at.x, line_height);
        label.set_text("");
        bool inside = false;
        std::string plain;  // the plain characters put into the label so far
        bool line_full = false;
        for (size_t i = 0; i < runs.size() && !line_full; ++i) {
            const std::string& run = runs[i];
            if (run.empty()) continue;
            if (is_tag(run)) {
                if (run.size() > 1 && run[1] == 'c') inside = true;
                if (run.size() > 1 && run[1] == '/') inside = false;
                continue;
            }
            const std::u32string chars = platform::ui::utf8_decode(run);
            for (size_t k = 0; k < chars.size(); ++k) {
                platform::ui::utf8_append(plain, chars[k]);
                label.set_text(plain);
                if ((at.width - at.x) - label.text()->preferred_width() >= line_end_margin) continue;
                // The line is full: it holds the runs before this one and this run up to this character.
                std::string line = joined(runs, 0, i) + platform::ui::utf8_encode(chars.substr(0, k + 1));
                const std::u32string rest = chars.substr(k + 1);
                std::vector<std::string> remainder;
                if (!rest.empty()) {
                    // A colour run that wraps is closed here and opened again on the next line.
                    if (inside && i + 1 < runs.size()) line += runs[i + 1];
                    const size_t keep_from = (inside && i > 0) ? i - 1 : i;
                    remainder.assign(runs.begin() + static_cast<long>(keep_from), runs.end());
                    remainder[i - keep_from] = platform::ui::utf8_encode(rest);
                } else {
                    size_t drop_to = i + 1;
                    if (inside && i + 1 < runs.size()) {
                        line += runs[i + 1];
                        drop_to = i + 2;
                    }
                    remainder.assign(runs.begin() + static_cast<long>(std::min(drop_to, runs.size())), runs.end());
                }
                label.set_text(line);
                at.new_line();
                runs = std::move(remainder);
                line_full = true;
                break;
            }
        }
        if (!line_full) {
            at.x += label.text()->preferred_width();
            label.set_text(joined(runs, 0, runs.size()));
            return;
        }
    }
}
}  // namespace

void showtextwithbt(view& container, const textsegments& text) {
    clearobj(container);
    cursor at{container.width()};
    for (const std::string& piece : text) {
        if (auto id = link_id(piece))
            lay_out_name(container, at, *id);
        else
            lay_out_text(container, at, piece);
    }
    container.set_height(at.x == 0.0f ? at.y : at.y + line_height);
}

std::unique_ptr<view> gethistoty0(const std::string& text, int type) {
    auto entry = platform::ui::stage::current().templates().build(type == 1 ? "mevent0" : "infoevent0");
    view& label = entry->at("text1");
    label.set_text(text);
    entry->set_height(label.text()->preferred_height());
    return entry;
}

std::unique_ptr<view> gethistoty1(const textsegments& text, int type) {
    auto entry = platform::ui::stage::current().templates().build(type == 1 ? "mevent1" : "infoevent1");
    showtextwithbt(*entry, text);
    return entry;
}

void addhistoryentry(view& list, historyview record) {
    const std::optional<textsegments> text = history::re(record);
    if (!text || text->empty()) return;
    std::unique_ptr<view> entry = text->size() == 1 ? gethistoty0((*text)[0], 0) : gethistoty1(*text, 0);
    entry->set_scale(1.0f);
    entry->set_position(0, 0);
    list.adopt(std::move(entry));
}

void clearobj(view& t) { t.destroy_children(); }

void showtalk(const std::string& text, view& bubble) {
    view& label = bubble.at("Text");
    if (platform::ui::utf8_length(text) > 12) {
        // Sized first, so the label wraps at the bubble's width.
        bubble.set_size(395, 50);
        label.set_text(text);
        bubble.set_size(395, label.text()->preferred_height() + 22);
    } else {
        label.set_text(text);
        bubble.set_size(label.text()->preferred_width() + 55, 50);
    }
}

void changebg(int num) {
    platform::log("changebg", "changebg" + std::to_string(num));
    view& bg = selfview("bgimage");
    if (!bg.image()) bg.add_image();
    bg.image()->set_sprite("bg/bg" + std::to_string(num));
}

namespace {
platform::routine cleargci() {
    co_await platform::wait_frames{2};
    platform::app().release_unused_assets();
}
}  // namespace

void cleargc() { platform::frame_loop::current().start(cleargci()); }

platform::routine flashheight(view& t0) {
    platform::ui::view_ref at = t0.ref();
    co_await platform::next_frame();
    if (onflashheight) co_return;
    onflashheight = true;
    view* spare = self ? self->find("space0") : nullptr;
    platform::ui::view_ref spare_ref = spare ? spare->ref() : platform::ui::view_ref{};
    while (at && spare_ref && at.get() != spare_ref.get()) {
        // Moving the spare view under a view makes it lay itself out again.
        spare_ref->set_parent(*at);
        view* up = at->parent();
        if (!up) break;
        at = up->ref();
        co_await platform::next_frame();
    }
    // The spare view goes home, so the scene can find it by its path again.
    if (spare_ref && self && spare_ref->parent() != self) spare_ref->set_parent(*self);
    onflashheight = false;
}

platform::routine seton(resizecbase& r0) {
    platform::ui::view_ref on = r0.owner;
    co_await platform::next_frame();
    if (!on) co_return;
    if (auto* fitter = on->component<resizecbase>()) fitter->onset = true;
}

platform::routine setnp(view& g0) {
    platform::ui::view_ref list = g0.ref();
    co_await platform::next_frame();
    if (!self || !list || !list->scroll_view()) co_return;
    list->scroll_view()->set_normalized_position({0.0f, 1.0f});
}

}  // namespace root

#include "shell/text_buttons.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/app_services.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "platform/ui/text_layout.h"
#include "shell/fitters.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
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

// Buffers of the flowing text, kept from one text to the next: a month's log lays out hundreds of entries.
struct scratch {
    std::vector<std::string_view> runs;  // views into the piece, or into one of rests
    std::u32string chars;                // the run being filled in
    std::string line;                    // a full line's text
    std::string rests[2];                // the unplaced end of a run that wrapped (the previous one stays valid)
    int spare = 0;
};

scratch& buffers() {
    static scratch s;
    return s;
}

// The label of a template's text view; a template without one is bad data.
const platform::ui::text_label& label_of(const view& v) {
    if (!v.text()) throw game_error("text view \"" + std::string(v.name()) + "\" has no label");
    return *v.text();
}

// The width label would prefer for chars, without setting them (a name may hold what reads as a tag).
float preferred_width_of(const platform::ui::text_label& label, std::u32string_view chars) {
    if (chars.find(U'<') != std::u32string_view::npos)
        return platform::ui::preferred_text_width(platform::ui::utf8_encode(chars), label.style());
    platform::ui::plain_width_meter meter(label.style());
    for (char32_t c : chars) meter.add(c);
    return meter.width();
}

void lay_out_name(view& container, cursor& at, int id) {
    const person* p = dns::find_person(id);
    if (!p) return;
    std::u32string label = platform::ui::utf8_decode(dns::rename(id) + (p->onstar() ? "★" : ""));
    for (int b = 0; b < max_buttons; ++b) {
        view& bt = place("namebt0", container, at);
        panel_kit::on_click(bt, [id] { showinfo(id); });
        view& text = bt.at("Text");
        const platform::ui::text_label& measured = label_of(text);
        size_t shown = label.size();
        float w = preferred_width_of(measured, label);
        int dropped = 0;
        while (shown > 0 && dropped < max_dropped && w > at.width - at.x) {
            --shown;
            ++dropped;
            w = preferred_width_of(measured, std::u32string_view(label).substr(0, shown));
        }
        text.set_text(platform::ui::utf8_encode(std::u32string_view(label).substr(0, shown)));
        bt.set_size(w + name_padding, line_height);
        if (at.width - (at.x + w) < line_end_margin)
            at.new_line();
        else
            at.x += w;
        if (dropped == 0) return;
        if (at.x > 0) at.new_line();
        label.erase(0, shown);
    }
}

// A text piece cut into runs: plain text between tags and each "<...>" tag on its own (runs may be empty).
void cut_runs(std::string_view piece, std::vector<std::string_view>& runs) {
    runs.clear();
    size_t start = 0;
    bool in_tag = false;  // the current run began with '<'
    for (size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '<') {
            runs.push_back(piece.substr(start, i - start));
            start = i;
            in_tag = true;
        } else if (piece[i] == '>' && in_tag) {
            runs.push_back(piece.substr(start, i + 1 - start));
            start = i + 1;
            in_tag = false;
        }
    }
    runs.push_back(piece.substr(start));
}

bool is_tag(std::string_view run) { return !run.empty() && run[0] == '<'; }

void append_runs(std::string& out, const std::vector<std::string_view>& runs, size_t from, size_t to) {
    for (size_t i = from; i < to && i < runs.size(); ++i) out += runs[i];
}

// Fills labels line by line. A line is full at the first character that leaves less than the margin; the width of
// the characters so far grows one at a time instead of measuring the label's text again for each.
void lay_out_text(view& container, cursor& at, std::string_view piece) {
    scratch& s = buffers();
    std::vector<std::string_view>& runs = s.runs;
    cut_runs(piece, runs);
    size_t from = 0;  // runs before it are on earlier lines
    for (int l = 0; l < max_labels && from < runs.size(); ++l) {
        view& label = place("text0", container, at);
        label.set_size(at.width - at.x, line_height);
        label.set_text("");
        const float room = at.width - at.x;
        platform::ui::plain_width_meter plain(label_of(label).style());  // the characters put on this line so far
        bool inside = false;
        bool line_full = false;
        for (size_t i = from; i < runs.size() && !line_full; ++i) {
            const std::string_view run = runs[i];
            if (run.empty()) continue;
            if (is_tag(run)) {
                if (run.size() > 1 && run[1] == 'c') inside = true;
                if (run.size() > 1 && run[1] == '/') inside = false;
                continue;
            }
            platform::ui::utf8_decode_into(run, s.chars);
            const std::u32string_view chars = s.chars;
            for (size_t k = 0; k < chars.size(); ++k) {
                plain.add(chars[k]);
                if (room - plain.width() >= line_end_margin) continue;
                // The line is full: it holds the runs before this one and this run up to this character.
                s.line.clear();
                append_runs(s.line, runs, from, i);
                for (char32_t c : chars.substr(0, k + 1)) platform::ui::utf8_append(s.line, c);
                if (k + 1 < chars.size()) {
                    // A colour run that wraps is closed here and opened again on the next line.
                    if (inside && i + 1 < runs.size()) s.line += runs[i + 1];
                    std::string& rest = s.rests[s.spare];
                    s.spare ^= 1;
                    rest.clear();
                    for (char32_t c : chars.substr(k + 1)) platform::ui::utf8_append(rest, c);
                    runs[i] = rest;
                    from = (inside && i > from) ? i - 1 : i;
                } else {
                    size_t drop_to = i + 1;
                    if (inside && i + 1 < runs.size()) {
                        s.line += runs[i + 1];
                        drop_to = i + 2;
                    }
                    from = std::min(drop_to, runs.size());
                }
                label.set_text(s.line);
                at.new_line();
                line_full = true;
                break;
            }
        }
        if (!line_full) {
            at.x += plain.width();
            s.line.clear();
            append_runs(s.line, runs, from, runs.size());
            label.set_text(s.line);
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

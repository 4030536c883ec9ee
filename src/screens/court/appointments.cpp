/*
 * Builds and refreshes the two views of the court's posts: the grid of leading posts and the chart
 * of the departments. presetjob and prealljob create titles and buttons under names made from
 * their numbers, and refreshsetjob later finds them by those names to fill in figures and holders.
 * The holders come from dns::jobp, which refreshsetjob has rebuilt first, so the screens show
 * pending appointments as if already made. settempjob records such an appointment; the confirm
 * button passes them to cchangejob and the back button drops them.
 */
#include "screens/court/appointments.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "rules/world/titles.h"
#include "screens/character/info_panel.h"
#include "screens/character/office_assignment.h"
#include "screens/character/panel_rows.h"
#include "screens/court/post_chooser.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {

namespace {

using platform::ui::view;

// A slot of the grid: its department code (-1 an empty slot) and its one post button (0 for department 1, whose
// two buttons 12 and 13 are fixed).
struct grid_slot {
    int jobt;
    int post;
};
// Read in rows of three. The two empty slots fill the row after department 10, so the provinces
// start a row of their own.
constexpr std::array<grid_slot, 23> grid_slots{{{1, 0},     {2, 24},    {3, 37},    {4, 48},    {5, 91},
                                                {6, 62},    {7, 105},   {8, 119},   {9, 77},    {10, 133},
                                                {-1, -1},   {-1, -1},   {109, 1100}, {101, 300}, {102, 400},
                                                {103, 500}, {104, 600}, {105, 700}, {106, 800}, {107, 900},
                                                {108, 1000}, {200, 2000}, {201, 2100}}};
// The titles and post buttons a refresh redraws.
constexpr std::array<int, 22> grid_titles{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 109, 101, 102, 103, 104, 105, 106, 107, 108, 200, 201};
// These must match the buttons presetjob makes from grid_slots, 12 and 13 included. A number
// without a button is skipped in the refresh.
constexpr std::array<int, 22> grid_posts{12,  13,  24,  37,  48,  91,  62,  105, 119, 77,   133,
                                         1100, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 2100};

std::string text(const std::string& key) { return dns::af.at(key); }

using panel_kit::on_click;

// The chart of the appointment screen is on the controller's view, the office assignment panel's on the main canvas.
view* chart_panel(int type) {
    // Gives null when the view or the panel is missing, so prealljob can stop early; chart_content
    // below is for use once the panel is known to exist.
    if (type == 0) return self ? self->find("alljob") : nullptr;
    return this1 ? this1->find("infoalljob") : nullptr;
}
view& chart_content(int type) { return type == 0 ? selfview("alljob/content") : this1view("infoalljob/content"); }

// Column 3 of a chart row is the number of seats; 0 is treated in settempjob as having no limit.
int seats_of(int job) { return dns::chart_row(job)[3]; }

int holders_of(int job) {
    // A post nobody holds may be absent from the map and counts as 0.
    const auto* holders = dns::jobp.find(job);
    return holders ? static_cast<int>(holders->size()) : 0;
}

// A holder's line: on the grid the second skill for the armies, on the chart always the first; the loyalty
// figure unless the display option hides it.
std::string holder_line(int id, bool grid, int post) {
    const person& p = dns::person_at(id);
    // Posts from 2000 up belong to the armies. This matters on the grid alone, where the line of
    // another post also joins name and skill without a space.
    const bool army = grid && post >= 2000;
    std::string line = dns::rename(id);
    if (!grid || army) line += " ";
    line += army ? text("skill1") + std::to_string(static_cast<int>(p.skill1()))
                 : text("skill0") + std::to_string(static_cast<int>(p.skill0()));
    if (!dns::flags["rm"]) line += " " + text("loyalty") + std::to_string(p.getshowloyalty(dns::kingid()));
    return line;
}

std::string title_name(int t) {
    // The hundreds tell the kinds apart: 7 reads jobt7, 103 reads province3, and 201 reads army1
    // followed by the common word for an army.
    if (t < 100) return text("jobt" + std::to_string(t));
    if (t < 200) return text("province" + std::to_string(t - 100));
    return text("army" + std::to_string(t - 200)) + text("army");
}

void open_info(view& bt, int id) {
    on_click(bt, [id] { showinfo(id); });
}

// The tutorial's step on confirming the grid.
void tutor_confirm_grid() {
    // Does nothing unless step 7 can point its hand. The masks are then hidden on both screens, as
    // far as they exist.
    if (!tutor_point(7, 7)) return;
    for (const char* mask : {"setjob/mask", "chooselist1/mask"})
        if (view* m = self->find(mask)) m->hide();
}

}  // namespace

void presetjob() {
    if (!self) return;
    view& panel = selfview("setjob");
    panel.at("bts/bt1/Text").set_text(text("setjobbt1"));
    panel.at("bts/backbt/Text").set_text(text("backbt"));
    panel.at("bts/enterbt/Text").set_text(text("enterbt"));
    on_click(panel.at("bts/bt1"), [] { showalljob(); });
    on_click(panel.at("bts/backbt"), [] {
        // The pending appointments are dropped before the grid closes, so reopening it starts from
        // the real court.
        dns::cjobnum();
        selfview("setjob").hide();
        dns::onchangejob = false;
    });
    on_click(panel.at("bts/enterbt"), [] {
        cchangejob(true, -1);
        tutor_confirm_grid();  // its hand points at the confirmation's yes
        dns::onchangejob = false;
    });

    view& content = panel.at("content");
    clearobj(content);
    // The layout counts y downward from the top; showjtitle and showjbt turn the sign when they
    // place a piece.
    int x = 60;
    int y = 20;
    for (size_t k = 0; k < grid_slots.size(); ++k) {
        const grid_slot& slot = grid_slots[k];
        if (slot.jobt != -1) {
            showjtitle(slot.jobt, x, y, 0, 0);
            // Department 1 has two leading posts, stacked 115 apart under its title; the other
            // slots have one.
            if (k == 0) {
                showjbt(12, x, y + 115);
                showjbt(13, x, y + 230);
            } else {
                showjbt(slot.post, x, y + 115);
            }
        }
        // The first row is 395 high instead of 280, the extra 115 being room for department 1's
        // second button. The rows therefore start at 20, 415, 695 and so on.
        if (k == 2) {
            y += 395;
            x = 60;
        } else if ((k + 1) % 3 == 0) {
            y += 280;
            x = 60;
        } else {
            x += 400;
        }
    }
    // Slot 23 does not complete a row, so y is still the top of the last row, 2095, and the
    // content becomes 2395 high.
    content.set_height(static_cast<float>(y + 300));
}

void showjtitle(int i, int x, int y, int type, int type1) {
    // type1 counts for a chart only: prealljob passes type 1 and puts its own choice of chart into
    // type1.
    view& parent = type == 0 ? selfview("setjob/content") : chart_content(type1 != 0 ? 1 : 0);
    view& title = platform::ui::instantiate("jtitle", parent,
                                            {static_cast<float>(x), static_cast<float>(type == 0 ? -y : y)});
    // department_line's text is later written through this name, so it must keep the form t plus
    // number.
    title.set_name("t" + std::to_string(i));
    // Departments up to 11 have a help text each; provinces share one and armies another, so 109
    // shows helpjob100 and 201 shows helpjob200.
    const std::string help = i < 12 ? "helpjob" + std::to_string(i) : i >= 100 && i <= 110 ? "helpjob100" : "helpjob200";
    on_click(title.at("helpbt"), [help] { showtip(text(help), ""); });
}

void showjbt(int i, int x, int y) {
    view& bt = platform::ui::instantiate("setjobbt", selfview("setjob/content"),
                                         {static_cast<float>(x), static_cast<float>(-y)});
    bt.set_name("bt" + std::to_string(i));
    std::string caption = dns::rejob(i, 0, false);
    // Marks a post that is listed in dns::gover, the list the debate takes its officials from.
    if (std::find(dns::gover.begin(), dns::gover.end(), i) != dns::gover.end())
        caption += "(" + text("gover") + ")";
    bt.at("Text").set_text(caption);
    if (view* vacant = bt.find("Image/Text")) vacant->set_text(text("setjobvacant"));
    on_click(bt, [i] { choosepforj(i); });
}

void showsetjob() {
    if (!self) return;
    dns::onchangejob = true;
    // Filled before the panel is shown, so no names from an earlier opening appear.
    refreshsetjob();
    view& panel = selfview("setjob");
    panel.stretch_to_parent();
    panel.show();
    panel.at("content").rect.position.y = 0.0f;  // scrolled to the top
}

void refreshsetjob() {
    // Comes first because the titles, captions and holders below are read from the holder map.
    dns::ctempjobnum();
    if (!self) return;
    for (int t : grid_titles) {
        const std::string line = department_line(t);
        const std::string n = std::to_string(t);
        // Department 11 has no slot on the grid, so the lookup finds nothing there and its line
        // goes to the chart alone.
        if (view* grid = self->find("setjob/content/t" + n + "/Text")) grid->set_text(line);
        if (t < 100)
            if (view* chart = self->find("alljob/content/t" + n + "/Text")) chart->set_text(line);
    }
    for (int j : grid_posts) {
        view* bt = self->find("setjob/content/bt" + std::to_string(j));
        if (!bt) continue;
        view& name = bt->at("content/jnamebt");
        const int holder = dns::rejobp(j);
        // The name button and the vacancy picture take turns: with holder -1 the picture shows,
        // otherwise the name.
        name.set_active(holder != -1);
        bt->at("Image").set_active(holder == -1);
        if (holder == -1) continue;
        name.at("Text").set_text(holder_line(holder, true, j));
        open_info(name, holder);
    }
    // The chart is refilled even while hidden, which is why showalljob merely has to show it. Here
    // -1 marks nobody.
    if (view* chart = self->find("alljob/content")) fill_chart_holders(*chart, "jnamebt", -1);
}

std::string department_line(int t) {
    // The fractions are cut, not rounded: 0.758 is shown as 75%.
    const int co = static_cast<int>(dns::getofficeco(t) * 100.0f);
    const int ef = static_cast<int>(dns::getofficeeff(t) * 100.0f);
    return title_name(t) + "\n" + text("joba1") + std::to_string(co) + "% " + text("joba0") + std::to_string(ef) + "%";
}

void fill_chart_holders(view& chart, const std::string& holder_template, int marked) {
    for (const auto& department : dns::jobc)
        for (const auto& row : department)
            for (int j : row) {
                // A post that has no button on this chart is passed over.
                view* bt = chart.find("jbt" + std::to_string(j));
                if (!bt) continue;
                bt->at("Text").set_text(rejobbtt(j));
                view& list = bt->at("content");
                // Cleared even when the post has no holder, or the label of someone who has left
                // would remain.
                clearobj(list);
                const auto* holders = dns::jobp.find(j);
                if (!holders) continue;
                for (int id : holders->items()) {
                    view& name = platform::ui::instantiate(holder_template, list);
                    name.set_name("jnamebt" + std::to_string(id));
                    view& label = name.at("Text");
                    label.set_text(holder_line(id, false, j));
                    if (id == marked && label.text()) label.text()->set_color(root::panel_rows::ui_colour(dns::colorr));
                    // A template without a button gives plain labels, which open nothing.
                    if (name.button()) open_info(name, id);
                }
            }
}

void settempjob(int id, int job) {
    auto& holders = dns::jobp.obtain(job);
    // Someone already listed for the post needs no appointment, and going on could push out a
    // holder for nothing.
    if (holders.contains(id)) return;
    dns::person_at(id).tempjob(job);
    const int seats = seats_of(job);
    // With 3 seats and 3 people listed someone must go; with 2 listed, or with seats 0, nobody
    // does. The one pushed out gets pending job 0 and keeps the newcomer's id through tempen.
    if (seats != 0 && static_cast<int>(holders.size()) >= seats) {
        // The last to come is the first to make room.
        person& out = dns::person_at(holders.items().back());
        out.tempjob(0);
        out.tempen(id);
    }
}

void prealljob(int type) {
    view* panel = chart_panel(type);
    view* target = panel ? panel->find("content") : nullptr;
    if (!target) return;
    clearobj(*target);
    cleargc();
    int min_y = 0;
    // Holds the left edge of the rightmost button so far. Starting at -370 puts the first
    // department's leftmost button at 30, since each department begins 400 after this edge.
    int max_x = -370;
    for (size_t i = 1; i < dns::jobc.size(); ++i) {
        const auto& department = dns::jobc[i];
        size_t longest = 0;
        for (const auto& row : department) longest = std::max(longest, row.size());
        // The centre of the department, measured by its longest row. With two posts first, d is
        // -370 + 335 + 230 = 195, and the buttons fall at 30 and 380.
        const int d = max_x + (350 * static_cast<int>(longest) - 30) / 2 + 230;
        showjtitle(static_cast<int>(i), d, -24, 1, type);
        int y = -127;
        for (const auto& row : department) {
            const float n = static_cast<float>(row.size());
            int extra = 0;
            for (size_t k = 0; k < row.size(); ++k) {
                // Spreads the row evenly around d at 350 apart, so a shorter row sits centred
                // under the title.
                const int x = static_cast<int>((static_cast<float>(k) - n * 0.5f) * 350.0f + 185.0f + static_cast<float>(d));
                addjbt(row[k], x, y, type);
                max_x = std::max(max_x, x);
                // The tallest button decides the step to the next row. Three seats add 100, giving
                // a step of 215 for a button 200 high, so 15 stays free between rows.
                extra = std::max(extra, seats_of(row[k]) * 50 - 50);
            }
            y -= 115 + extra;
            min_y = std::min(min_y, y);
        }
    }
    // Wide enough for the last post button (its left edge is max_x) and a margin, plus room at the right and the
    // bottom for the panels in the corners (the button bar, the assignment panel's action list), so scrolled to its
    // end no name lies under them.
    float corner_w = 0.0f;
    float corner_h = 0.0f;
    for (const char* corner : {"bts", "rrect"})
        if (const view* c = panel->find(corner)) {
            // Only the button bar widens the content; for the height the larger of the two panels
            // counts.
            if (std::string_view(corner) == "bts") corner_w = c->rect.size_delta.x - c->rect.position.x;
            corner_h = std::max(corner_h, c->rect.size_delta.y + c->rect.position.y);
        }
    target->set_size(static_cast<float>(max_x + 340) + corner_w, static_cast<float>(74 - min_y) + corner_h);
    // The back button set up below belongs to the chart on the controller's view; the assignment
    // panel leaves here.
    if (type != 0) return;
    view& back = selfview("alljob/bts/backbt");
    back.at("Text").set_text(text("backbt"));
    on_click(back, [] { selfview("alljob").hide(); });
}

void addjbt(int n, int x, int y, int type) {
    view& bt = platform::ui::instantiate("jbt", chart_content(type), {static_cast<float>(x), static_cast<float>(y)});
    bt.set_name("jbt" + std::to_string(n));
    const int seats = seats_of(n);
    bt.at("content").set_size(300.0f, static_cast<float>(seats * 50));
    // One line of 50 for the caption and one for each seat, the height prealljob's row step relies
    // on.
    bt.set_height(static_cast<float>(50 + seats * 50));
    if (n == 11) {
        // Post 11 is shown with its holder but cannot be chosen on either chart.
        bt.button()->set_interactable(false);
        return;
    }
    if (type == 0) {
        on_click(bt, [n] { choosepforj(n); });
    } else {
        on_click(bt, [n] { setinfotempjob(n); });
    }
}

std::string rejobbtt(int id) {
    const auto& row = dns::chart_row(id);
    // Column 0 is the grade. The count comes from the holder map, so a pending appointment already
    // changes it, for example from 1/3 to 2/3.
    return text("job" + std::to_string(id)) + " " + text("n" + std::to_string(row[0])) + text("pin") + " " +
           std::to_string(holders_of(id)) + "/" + std::to_string(row[3]);
}

void showalljob() {
    view& chart = selfview("alljob");
    chart.stretch_to_parent();
    chart.show();
}

void register_appointment_calls() {
    // Registered together, so one call at start-up covers both the screens and the change they
    // confirm.
    register_office_change_calls();
    register_call("showsetjob", [](const callarg&) { showsetjob(); });
}

}  // namespace root

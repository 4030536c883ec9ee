/*
 * Draws the office chart as a map of posts and keeps it in step with who holds them. setjobmap
 * creates titles and post buttons under names built from their codes, and refreshjobmap finds them
 * again by those names, so the layout has to come first. The offices themselves live in
 * person::job; dns::jobp is an index of them that cjobnum rebuilds, and captions, department
 * figures and holder buttons are drawn from it. Removing a holder changes record and index
 * together and redraws just the title and caption concerned.
 */
#include "editor/office_map.h"

#include <algorithm>

#include "editor/editor.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "world/dns.h"
#include "world/holders.h"

namespace addp {
namespace {

using platform::ui::view;

// Of an entry, [0] is used here as the level shown, [1] as the weight of the post and [3] as its
// number of seats.
const std::array<int, 5>& chart_entry(int jobcode) { return dns::jobstate.at(jobcode); }
int seats_of(int jobcode) { return chart_entry(jobcode)[3]; }

// Departments count from 1; index 0 of dns::jobc is refused like one past the end, and the loops
// over departments start at 1 to match.
const std::vector<std::vector<int>>& department_rows(int department) {
    if (department < 1 || department >= static_cast<int>(dns::jobc.size()))
        throw game_error("no department " + std::to_string(department));
    return dns::jobc[static_cast<std::size_t>(department)];
}

view& content() { return selfview("jobmap/content"); }

// The map covers the form's message line: what it did is said on its own line too.
void tell(const std::string& words) {
    say(words);
    selfview("jobmap/msg").set_text(words);
}

void add_holder(int jobcode, int department, int id) {
    view& list = content().at("jbt" + std::to_string(jobcode) + "/content");
    view& bt = platform::ui::instantiate("jnamebt", list);
    bt.set_name("jnamebt" + std::to_string(id));
    bt.set_scale(1.0f);
    const person& p = dns::person_at(id);
    bt.at("Text").set_text(rename(id) + " " + text("skill0") + std::to_string(static_cast<int>(p.skill0())) + " " +
                           text("loyalty") + std::to_string(p.getloyalty(dns::kingid())));
    // The handler keeps codes and a view reference, and looks up person and holder set when
    // clicked.
    on_click(bt, [jobcode, department, id, ref = bt.ref()] {
        dns::person_at(id).job(0);
        tell(text("addp_jobremoved0") + rename(id) + text("addp_jobremoved1") + text("job" + std::to_string(jobcode)) +
             text("addp_jobremoved2"));
        if (view* self_bt = ref.get()) self_bt->destroy();
        // Has to come before the title and the caption are redrawn, since both read dns::jobp.
        if (auto* holders = dns::jobp.find(jobcode)) holders->erase(id);
        cjobtitle(department);
        // The post's caption counts its holders: it must not keep the one just removed.
        content().at("jbt" + std::to_string(jobcode) + "/Text").set_text(rejobbtt(jobcode));
    });
}

}  // namespace

int holder_count(int jobcode) {
    const auto* holders = dns::jobp.find(jobcode);
    return holders ? static_cast<int>(holders->size()) : 0;
}

void showjobmap() {
    selfview("jobmap").show();
    selfview("jobmap/msg").set_text("");
    on_click(selfview("jobmap/backbt"), [] { selfview("jobmap").hide(); });
    on_click(selfview("jobmap/autobt"), [] {
        autojob();
        refreshjobmap();
    });
    setjobmap();
    refreshjobmap();
}

void setjobmap() {
    content().destroy_children();
    // Chosen so that the first department starts at x = 20, as each one starts 390 to the right of
    // the rightmost post so far. With three columns the posts stand at 20, 350 and 680, and the
    // next department starts at 1070.
    int right = -370;
    int lowest = 0;
    for (int d = 1; d < static_cast<int>(dns::jobc.size()); ++d) {
        const auto& rows = department_rows(d);
        int widest = 0;
        for (const auto& row : rows) widest = std::max(widest, static_cast<int>(row.size()));
        // Counts the one-post rows from the top and stops at the first other row; a lone post
        // further down stays in the left column. The counted ones are centred: 185 under two
        // columns (20 and 350), 350 under three.
        int single = 0;
        while (single < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(single)].size() == 1) ++single;
        const int x0 = right + 390;
        addjt(d, x0 + 165 * widest - 175, -24);
        int y = -127;
        for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
            int x = x0;
            int extra = 0;
            for (int jobcode : rows[static_cast<std::size_t>(k)]) {
                const int at_x = k < single ? x0 + 165 * widest - 165 : x;
                addjbt(jobcode, at_x, y);
                right = std::max(right, at_x);
                // The fullest post sets the row's drop, 50 for each seat after the first. With 3
                // seats the button is 200 high and the next row starts 215 lower, which leaves a
                // gap of 15.
                extra = std::max(extra, seats_of(jobcode) * 50 - 50);
                x += 330;
            }
            y -= extra + 115;
            // y falls as the rows go down, so the smallest value is the deepest point, and the
            // content height below subtracts it.
            lowest = std::min(lowest, y);
        }
    }
    // Room at the right and the bottom for the button bar in the corner, so that scrolled to its end no post
    // lies under it.
    const view& bar = selfview("jobmap/bar");
    const float bar_w = bar.rect.size_delta.x - bar.rect.position.x;
    const float bar_h = bar.rect.size_delta.y + bar.rect.position.y;
    content().set_size(static_cast<float>(right + 320) + bar_w, static_cast<float>(74 - lowest) + bar_h);
}

void addjt(int department, int x, int y) {
    view& t = platform::ui::instantiate("jtitle", content(), {static_cast<float>(x), static_cast<float>(y)});
    t.set_name("t" + std::to_string(department));
    t.set_scale(1.0f);
    if (view* help = t.find("helpbt")) help->hide();  // the game's help pages are not in the editor
}

void addjbt(int jobcode, int x, int y) {
    view& bt = platform::ui::instantiate("jbt", content(), {static_cast<float>(x), static_cast<float>(y)});
    bt.set_name("jbt" + std::to_string(jobcode));
    bt.set_scale(1.0f);
    const int seats = seats_of(jobcode);
    bt.at("content").set_size(300.0f, static_cast<float>(seats * 50));
    bt.set_height(static_cast<float>(50 + seats * 50));
    on_click(bt, [jobcode] {
        // Counted at click time, so a seat freed since the map was drawn can be filled at once.
        if (holder_count(jobcode) < seats_of(jobcode))
            choosepforjob(jobcode);
        else
            platform::log("addp", "人数满了");
    });
}

void refreshjobmap() {
    // Comes first because titles, captions and holder buttons below are all read from the holder
    // map.
    cjobnum();
    for (int d = 1; d < static_cast<int>(dns::jobc.size()); ++d) {
        cjobtitle(d);
        for (const auto& row : department_rows(d))
            for (int jobcode : row) {
                view& bt = content().at("jbt" + std::to_string(jobcode));
                bt.at("Text").set_text(rejobbtt(jobcode));
                // Emptied before filling, or each refresh would list the holders again below the
                // old ones.
                bt.at("content").destroy_children();
                if (const auto* holders = dns::jobp.find(jobcode))
                    for (int id : *holders) add_holder(jobcode, d, id);
            }
    }
}

std::string rejobbtt(int jobcode) {
    const auto& entry = chart_entry(jobcode);
    return text("job" + std::to_string(jobcode)) + " " + text("n" + std::to_string(entry[0])) + text("pin") + " " +
           std::to_string(holder_count(jobcode)) + "/" + std::to_string(entry[3]);
}

void cjobtitle(int department) {
    float seats_weight = 0, skill = 0, loyalty = 0;
    for (const auto& row : department_rows(department))
        for (int jobcode : row) {
            const auto& entry = chart_entry(jobcode);
            const int weight = entry[1];
            // The score the post would reach with every seat held at 100, so an empty seat lowers
            // the mean. With 2 seats of weight 3 that is 600; a single holder with skill 80 adds
            // 240, and the figure is 40%.
            seats_weight += static_cast<float>(entry[3] * weight * 100);
            if (const auto* holders = dns::jobp.find(jobcode))
                for (int id : *holders) {
                    const person& p = dns::person_at(id);
                    skill += p.skill0() * static_cast<float>(weight);
                    loyalty += static_cast<float>(weight * p.getloyalty(1));
                }
        }
    // A department without weighted seats has nothing to average: 0, not a division by zero.
    const auto figure = [&](float sum) { return seats_weight > 0 ? static_cast<int>(sum / seats_weight * 100.0f) : 0; };
    const std::string d = std::to_string(department);
    content().at("t" + d + "/Text").set_text(text("jobt" + d) + "\n" + text("joba0") + std::to_string(figure(skill)) + "% " +
                                             text("joba1") + std::to_string(figure(loyalty)) + "%");
}

void cjobnum() {
    dns::jobp.clear();
    for (const auto& entry : dns::jobstate) dns::jobp.set(entry.first, {});
    // Job 0, which a removed holder is given, means no office and is left out.
    for (const auto& [id, p] : dns::persons)
        if (p->job() >= 1) dns::jobp.obtain(p->job()).add(id);
}

void choosepforjob(int) {}

}  // namespace addp

/*
 * Shows a person's history one page at a time and draws each page in batches. open sets up the
 * buttons, puts the cursors on the last readable record and calls build, which picks the year or
 * the month page by month_pages. fill queues the page's records in hislist, and show10history
 * takes them off the front, first through sethisbts and again whenever the list's fitter asks. The
 * cursors, the queue and the two switches are shared state, so they serve one open log at a time.
 */
#include "screens/character/personal_log.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "persistence/history_rebuild.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "shell/fitters.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

bool month_pages = false;  // the view open is the ruler's

view& panel() { return this1view("infolog"); }
view& entries() { return panel().at("rect/content"); }

resizec3& fitter() {
    view& c = entries();
    if (resizec3* f = c.component<resizec3>()) return *f;
    resizec3& f = c.add_component<resizec3>();
    f.owner = c.ref();  // its start runs only next frame, and the first batch's seton needs it now
    return f;
}

// Without a frame loop the routine is dropped: the entries are still added, only the work spread
// over later frames is left out.
void start(platform::routine r) {
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->start(std::move(r));
}

person& owner() { return dns::person_at(infoid); }

int year_of(historyview r) { return checked_at(r, 1, "history year"); }
int month_of(historyview r) { return checked_at(r, 2, "history month"); }
// Numbers the months in one run, so that pages can be compared and stepped across a year's end.
// Year 3, month 5 gives 3 * 12 + 5 - 1 = 40, and page gets them back as 40 / 12 = 3 and 40 % 12 +
// 1 = 5.
int ym(historyview r) { return year_of(r) * 12 + month_of(r) - 1; }

// A slot too short to tell its year, month and type (an empty one included) is passed over, never read.
bool readable(historyview r) { return r.size() >= 4; }

std::optional<historyview> first_record(const history_log& h) {
    for (historyview r : h)
        if (readable(r)) return r;
    return std::nullopt;
}

std::optional<historyview> last_record(const history_log& h) {
    // i is unsigned, so it is tested before it is lowered: the body sees size - 1 down to 0, and
    // an empty history never enters it.
    for (std::size_t i = h.size(); i-- > 0;)
        if (readable(h[i])) return h[i];
    return std::nullopt;
}

// Slots that cannot be read do not count: a history of only such slots reads as one without records.
bool without_records(const person& p) { return !last_record(p.history); }

// The loyalty records show only to the ruler who asked for them, on an idle main screen, figures not hidden.
bool filtered(historyview r) {
    const int type = checked_at(r, 3, "history type");
    if (type != 16 && type != 17) return false;
    return !(dns::ongame && !hlolog && !dns::flags["rm"]);
}

// The cursors on the last record, year 1 (month 1) when there is none.
void cursors_to_last() {
    const std::optional<historyview> last = last_record(owner().history);
    infologyear = last ? year_of(*last) : 1;
    infologmonth = last ? month_of(*last) : 1;
}

void build() { month_pages ? showinfologking() : showinfolog(); }

void fill(bool by_month) {
    platform::log(by_month ? "showinfologking" : "showinfolog", std::to_string(infoid));
    view& log = panel();
    std::string label = dns::getyear(infologyear);
    if (by_month) label += dns::getmonth(infologmonth);
    log.at("pagetext").set_text(label);
    clearobj(entries());
    // Records of the last page may still wait here undrawn; left in, they would open the new page.
    hislist.clear();
    cleargc();
    const person& p = owner();
    if (without_records(p)) {
        // The queue always gets at least one record, so the page is never bare: type 9998 stands
        // for a history without readable records, type 9999 for a page on which nothing is left
        // after the date and loyalty tests.
        hislist.push_back({0, 0, 0, 9998});
    } else {
        for (historyview r : p.history) {
            if (!readable(r) || year_of(r) != infologyear) continue;
            if (by_month && month_of(r) != infologmonth) continue;
            if (!filtered(r)) hislist.push_back(to_record(r));
        }
        if (hislist.empty()) hislist.push_back({0, 0, 0, 9999});
    }
    sethisbts();
}

using panel_kit::on_click;

// Moves the cursors by step and closes the ring at both ends. With records from year 3 to year 7,
// a step on from 7 gives 8 and lands on 3, a step back from 3 gives 2 and lands on 7. Years or
// months between them without records are still visited and show the placeholder.
void page(int step) {
    const history_log& h = owner().history;
    const std::optional<historyview> oldest = first_record(h), newest = last_record(h);
    if (!oldest || !newest) return;
    const historyview first = *oldest, last = *newest;
    if (!month_pages) {
        infologyear += step;
        if (infologyear > year_of(last)) infologyear = year_of(first);
        if (infologyear < year_of(first)) infologyear = year_of(last);
    } else {
        // Stepping on from year 2, month 12 gives 24 + 12 - 1 + 1 = 36, which is year 3, month 1.
        int at = infologyear * 12 + infologmonth - 1 + step;
        if (at > ym(last)) at = ym(first);
        if (at < ym(first)) at = ym(last);
        infologyear = at / 12;
        infologmonth = at % 12 + 1;
    }
    build();
}

void open(bool by_month) {
    // Set before anything is built, because build and the page buttons choose between years and
    // months by it.
    month_pages = by_month;
    platform::log(by_month ? "kinghis" : "showinfohistory", std::to_string(infoid));
    person& p = owner();
    view& log = panel();
    log.show();
    raise_panel(log);
    log.at("line/title").set_text(dns::rename(infoid));
    if (auto* scroll = log.at("rect").scroll_view()) scroll->set_vertical_position(1.0f);
    fitter();
    log.at("prebt/Text").set_text(dns::af.at("prepage"));
    log.at("nextbt/Text").set_text(dns::af.at("nextpage"));
    on_click(log.at("nextbt"), [] { page(1); });
    on_click(log.at("prebt"), [] { page(-1); });

    log.at("resetlogbt/Text").set_text(dns::af.at("resetlogbt"));
    if (without_records(p))
        log.at("resetlogbt").show();
    else
        log.at("resetlogbt").hide();
    on_click(log.at("resetlogbt"), [] {
        resetlog(infoid);
        // The cursors still stand on the placeholder page, so they move to the last record of the
        // history as it now is before the page is drawn again.
        cursors_to_last();
        build();
    });

    view& lobt = log.at("lobt");
    lobt.at("Text").set_text(dns::af.at(hlolog ? "lobt0" : "lobt1"));
    // For any other post, or with the flag rm set, hiding is forced back on, so a choice made in
    // an earlier log does not carry over. For post 1 the choice lasts from one opening to the
    // next.
    if (p.job() != 1 || dns::flags["rm"]) {
        hlolog = true;
        lobt.hide();
    } else {
        lobt.show();
    }
    on_click(lobt, [] {
        hlolog = !hlolog;
        panel().at("lobt/Text").set_text(dns::af.at(hlolog ? "lobt0" : "lobt1"));
        build();
    });

    log.at("backbt/Text").set_text(dns::af.at("backbt"));
    on_click(log.at("backbt"), [] {
        panel().hide();
        clearobj(entries());
        cleargc();
    });

    // An empty history opens on the placeholder page of year 1 in either view.
    cursors_to_last();
    build();
}

}  // namespace

void showinfohistory() { open(false); }
void showinfohistoryking() { open(true); }
void showinfolog() { fill(false); }
void showinfologking() { fill(true); }

void sethisbts() {
    show10history();
    view& rect = panel().at("rect");
    if (auto* scroll = rect.scroll_view()) scroll->set_vertical_position(1.0f);
    start(setnp(rect));
}

void show10history() {
    // The list's fitter asks through here; the record shows when it did.
    screen_calls::record("show10history");
    // Once the page is fully drawn, further requests from the fitter end here.
    if (hislist.empty()) return;
    resizec3& f = fitter();
    f.onset = false;
    // An empty record adds no entry but still counts towards the batch, so a batch can come out
    // shorter than infonum. If infonum were 10, a page of 25 records would take three calls: 10,
    // 10 and 5.
    for (int n = 0; n < dns::infonum && !hislist.empty(); ++n) {
        historyrecord r = std::move(hislist.front());
        hislist.pop_front();
        if (!r.empty()) addinfohistory(r);
    }
    start(seton(f));
    start(flashheight(entries()));
}

void addinfohistory(const historyrecord& record) { addhistoryentry(entries(), record); }

}  // namespace root

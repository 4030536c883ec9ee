/*
 * Builds the book of an archived reign and redraws it as rulers and pages are tapped.
 * showmemorycontent collects the rulers into kings, makes a button for each and opens the first
 * through refreshmemory. That call splits the work: show_ruler rebuilds the chronicle and four
 * empty folded pages, and show_people fills the pages a frame later from memory_people. An index
 * into kings doubles as the era number in the "dyear" keys, so kings must be filled before the
 * other calls and keep its order. refreshmemoryp only switches which page is visible.
 */
#include "persistence/archive_views.h"

#include <algorithm>
#include <array>

#include "faces/face_camera.h"
#include "online/error_log.h"
#include "persistence/archive.h"
#include "platform/clock.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "screens/character/info_panel.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "texts/history/history.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

// Also the number of lists memory_people returns; show_people looks up a page for each list, so
// the two must stay equal.
constexpr int fold_pages = 4;
// Stands in when a ruler has no record to show. It is not in chronicle_types, so a real record of
// this type is filtered out.
constexpr int no_chronicle_type = 432;
constexpr float chronicle_width = 720.0f;
constexpr platform::ui::color highlight{215.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};

// The ranges include both ends and add up to exactly 55 entries. A range added without enlarging
// the array fails to compile, since the constant evaluation would write past its end; spare
// entries would stay 0, a type already listed.
constexpr auto chronicle_types = [] {
    std::array<int, 55> t{};
    size_t n = 0;
    auto put = [&](int a, int b) {
        for (int v = a; v <= b; ++v) t[n++] = v;
    };
    put(0, 0);
    put(19, 38);
    put(51, 53);
    put(292, 292);
    put(295, 300);
    put(312, 313);
    put(315, 316);
    put(319, 321);
    put(324, 324);
    put(326, 326);
    put(330, 336);
    put(343, 343);
    put(399, 399);
    put(451, 451);
    put(563, 564);
    put(566, 566);
    put(862, 862);
    put(864, 864);
    return t;
}();

// Bumped by each refreshmemory, so the late half of an earlier ruler's refresh never fills the later one's lists.
int refresh_generation = 0;

view& book(const std::string& path) { return selfview("memory/" + path); }

int era_start(int i) { return dns::ints["dyear" + std::to_string(i)]; }

void tap_opens_info(view& bt, int id) {
    panel_kit::on_click(bt, [id] { showinfo(id); });
}

// The birth year is derived from the age, which for the dead is taken as the age at death. Someone
// aged 30 in year 1500 starts at 1470; someone who died in 1480 aged 50 gets 1430 and 1480.
std::string life_dates(const person& p) {
    if (p.live()) return dns::getyear(dns::ints["year"] - p.age()) + "-" + dns::af.at("pblank2");
    return dns::getyear(p.deadyear() - p.age()) + "-" + dns::getyear(p.deadyear());
}

// ruler is a person id, not an index into kings. A partner of that ruler is titled by pjob, anyone
// else by rejobints.
void add_person_entry(view& body, const person& p, int ruler) {
    const int id = p.id();
    view& entry = platform::ui::instantiate("mpface", body);
    entry.set_name("face" + std::to_string(id));
    facecamera2.addface(id, entry.at("Image"));
    entry.at("namebt/Text").set_text(dns::rename(id));
    entry.at("text1").set_text(p.par() == ruler ? dns::af.at("pjob" + std::to_string(p.pjob())) : p.rejobints(false));
    entry.at("text2").set_text(life_dates(p));
    tap_opens_info(entry.at("namebt"), id);
}

// The first half of refreshmemory: the ruler's button, highlight, chronicle and the folded pages.
void show_ruler(int num) {
    const int king = kings.at(static_cast<size_t>(num));
    tap_opens_info(book("title1/bt"), king);
    // All buttons go back to the default colour first, so that only the chosen one ends up
    // highlighted.
    for (const auto& entry : book("lrect/content").children())
        if (entry->image()) entry->image()->set_color(platform::ui::color{});
    if (view* chosen = book("lrect/content").find("bt" + std::to_string(num)))
        if (chosen->image()) chosen->image()->set_color(highlight);

    view& chronicle = book("crect/content");
    clearobj(chronicle);
    bool any = false;
    for (historyview record : dns::person_at(king).history) {
        // The type is the fourth number, so a shorter record is passed over before it is read.
        if (record.size() < 4 || !chronicle_type(record[3])) continue;
        addmhistory(record);
        any = true;
    }
    if (!any) addmhistory(historyrecord{0, 0, 0, no_chronicle_type});

    view& people = book("rrect/content");
    clearobj(people);
    for (int i = 0; i < fold_pages; ++i) {
        const std::string n = std::to_string(i);
        view& bt = platform::ui::instantiate("mpbt0", people);
        bt.set_name("bt" + n);
        bt.at("Text").set_text(dns::af.at("mpbt" + n));
        panel_kit::on_click(bt, [i] {
            // The page's state is read from its own mark: addtext is active while the page is
            // folded, so a tap opens a folded page and closes an open one.
            const bool folded = book("rrect/content/bt" + std::to_string(i) + "/add/addtext").active();
            refreshmemoryp(folded ? i : -1);
        });
        view& body = platform::ui::instantiate("mpbg0", people);
        body.set_name("bg" + n);
        body.hide();
    }
    refreshmemoryp(-1);
}

// The second half: the four lists of the reign's people.
void show_people(int num) {
    const int king = kings.at(static_cast<size_t>(num));
    const auto lists = memory_people(num);
    for (size_t j = 0; j < lists.size(); ++j) {
        view& body = book("rrect/content/bg" + std::to_string(j));
        for (int id : lists[j]) {
            // Caught for each person, so one that fails is reported and the rest of the list is
            // still built.
            try {
                add_person_entry(body, dns::person_at(id), king);
            } catch (const std::exception& e) {
                posterr("memoryface" + std::to_string(id) + "_" + e.what());
            }
        }
    }
}

platform::routine refresh_steps(int num, int generation) {
    show_ruler(num);
    co_await platform::next_frame();
    // A later refresh, or the book closed in between, makes this half stale.
    if (generation == refresh_generation && self && selfview("memory").active()) show_people(num);
}

}  // namespace

bool chronicle_type(int type) {
    return std::find(chronicle_types.begin(), chronicle_types.end(), type) != chronicle_types.end();
}

// A reign runs to the start of the next era, or to the current year for the last ruler. Starts in
// 10 and 25 give 15 years; two starts in the same year give 0, raised to 1.
int reign_years(int i) {
    const bool last = static_cast<size_t>(i) + 1 >= kings.size();
    const int length = (last ? dns::ints["year"] : era_start(i + 1)) - era_start(i);
    return std::max(length, 1);
}

std::vector<std::vector<int>> memory_people(int num) {
    std::vector<std::vector<int>> lists(fold_pages);
    const int king = kings.at(static_cast<size_t>(num));
    const bool last = static_cast<size_t>(num) + 1 >= kings.size();
    const int from = era_start(num);
    const int until = era_start(num + 1);
    for (const auto& [id, record] : dns::persons) {
        const person& p = *record;
        // Partners are listed whatever their dates, so this comes before the reign test; a person
        // can appear in several lists.
        if (p.par() == king) lists[0].push_back(id);
        // The living belong to the last ruler only. The dead need a death year strictly between
        // the two era starts: for 10 and 25, that is 11 to 24.
        const bool of_reign = (p.live() && last) || (p.deadyear() >= 1 && p.deadyear() > from && p.deadyear() < until);
        if (!of_reign) continue;
        if (std::find(dns::zongshipjob1.begin(), dns::zongshipjob1.end(), p.pjob()) != dns::zongshipjob1.end())
            lists[1].push_back(id);
        if (p.jobl() >= 1 && p.jobl() <= 5) lists[2].push_back(id);
        if (dns::onstars.contains(id)) lists[3].push_back(id);
    }
    return lists;
}

void showmemorycontent() {
    view& panel = selfview("memory");
    panel.show();
    view& back = panel.at("bts/backbt");
    back.at("Text").set_text(dns::af.at("backbt"));
    panel_kit::on_click(back, [] { returngame(); });
    panel.at("title0/Text").set_text(dns::af.at("memoryt0"));
    panel.at("title1/Text").set_text(dns::af.at("memoryt1"));
    panel.at("title2/Text").set_text(dns::af.at("memoryt2"));
    panel.at("title1/bt/Text").set_text(dns::af.at("memoryt10"));
    for (const char* path : {"lrect/content", "crect/content", "rrect/content"}) clearobj(panel.at(path));

    kings.clear();
    for (const auto& [id, record] : dns::persons)
        if (record->job() == 1) kings.push_back(id);
    // Must come before refreshmemory(0) below, which needs a first ruler.
    if (kings.empty()) throw game_error("the archive holds no ruler");

    for (size_t i = 0; i < kings.size(); ++i) {
        const int n = static_cast<int>(i);
        const std::string era = std::to_string(i);
        view& entry = platform::ui::instantiate("mbt0", panel.at("lrect/content"));
        entry.set_name("bt" + era);
        entry.set_scale(1.0f);
        facecamera2.addface(kings[i], entry.at("Image"));
        entry.at("text0").set_text(dns::rename(kings[i]));
        // The same key is used in two stores: helps gives the text shown here, ints the starting
        // year used by era_start.
        entry.at("text1").set_text(dns::af.at("dname1") + " " + dns::helps["dyear" + era]);
        entry.at("text2").set_text(dns::af.at("dname2") + std::to_string(reign_years(n)) + dns::af.at("date1"));
        panel_kit::on_click(entry, [n] { refreshmemory(n); });
    }
    refreshmemory(0);
}

void refreshmemory(int num) {
    // If two refreshes start before the next frame, the first holds 7, say, while the counter is
    // at 8; its late half is skipped and the lists are not filled twice.
    const int generation = ++refresh_generation;
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) {
        loop->start(refresh_steps(num, generation));
        return;
    }
    show_ruler(num);
    show_people(num);
}

// Contents are not touched, so a page can be filled while it is folded. Page -1 equals no index
// and so closes them all.
void refreshmemoryp(int page) {
    view& people = book("rrect/content");
    for (int a = 0; a < fold_pages; ++a) {
        const std::string n = std::to_string(a);
        if (view* bt = people.find("bt" + n)) {
            bt->at("add/addtext").set_active(page != a);
            bt->at("add/subtext").set_active(page == a);
        }
        if (view* body = people.find("bg" + n)) body->set_active(page == a);
    }
}

void addmhistory(historyview record) {
    const auto texts = history::re(record);
    if (!texts || texts->empty()) return;
    std::unique_ptr<view> entry = texts->size() == 1 ? gethistoty0(texts->front(), 1) : gethistoty1(*texts, 1);
    // The entries are made for the month log's width; the chronicle column is narrower, so lay them out again.
    entry->set_width(chronicle_width);
    // A single text gets the height it needs once wrapped to the narrower column; several texts
    // are laid out again by showtextwithbt.
    if (texts->size() == 1)
        entry->set_height(entry->at("text1").text()->preferred_height_for(chronicle_width));
    else
        showtextwithbt(*entry, *texts);
    entry->set_scale(1.0f);
    entry->set_position(0, 0);
    book("crect/content").adopt(std::move(entry));
}

}  // namespace root

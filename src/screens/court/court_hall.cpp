/*
 * Runs the holding of court, from the list of proposals to the debate on one of them. showgov
 * lists them, a row opens showprod, and from there a proposal is refused or taken to the debate
 * screen of showgov1. That screen fills in stages: the proposal at once, the officials' rows a
 * frame later, the scrolling and tutorial a frame after that. The number under "nowpro" ties it
 * together: while it names a held proposal, showgov goes straight back to that debate. toface
 * lists the officials on the debate screen.
 */
#include "screens/court/court_hall.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "faces/face_camera.h"
#include "platform/clock.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/actions/debate.h"
#include "rules/world/realm.h"
#include "screens/character/audience.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_rows.h"
#include "screens/character/panel_tutorial.h"
#include "screens/court/debate.h"
#include "rules/actions/proposal_decisions.h"
#include "screens/court/proposal_titles.h"
#include "shell/dialogs.h"
#include "shell/live_labels.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/proposal.h"
#include "world/root_requests.h"

namespace root {
namespace {

using platform::ui::view;

// Row heights are used to size the lists by hand, so they must follow the templates and spacing.
constexpr float list_row_height = 104.0f + 12.0f;  // a "prolist" row and the list's spacing
constexpr float official_row_height = 200.0f + 10.0f;

std::string text(const std::string& key) { return dns::af.at(key); }

using panel_kit::on_click;

const std::vector<int>& content_of(const pro& p) {
    // A proposal without content reads as an empty list. The list is static because a reference to
    // it is returned.
    static const std::vector<int> none;
    return p.content ? *p.content : none;
}

void set_vertical(view& scroller, bool on) {
    if (scroller.scroll_view()) scroller.scroll_view()->vertical = on;
}

void set_movement(view& scroller, platform::ui::scroll_movement m) {
    if (scroller.scroll_view()) scroller.scroll_view()->movement = m;
}

void scroll_to_top(view& scroller) {
    if (scroller.scroll_view()) scroller.scroll_view()->set_normalized_position({0.0f, 1.0f});
}

// What the detail panel and the debate screen's detail share: the labels, the title pieces and the description.
void fill_detail(view& panel, const pro& p, bool with_title) {
    panel.at("text0").set_text(text("gov0"));
    panel.at("text1").set_text(text("gov1"));
    panel.at("text2").set_text(text("gov2"));
    panel.at("text3").set_text(text("gov3") + dns::getprotime(p.time));
    const person* proposer = dns::find_person(p.pid);
    view& name = panel.at("text0/namebt");
    // The office is put before the name only on request and when the proposer can still be found;
    // the name itself comes from the id.
    name.at("Text").set_text((with_title && proposer ? proposer->rejobints(false) : "") + dns::rename(p.pid));
    // The click keeps the id alone, so it does not depend on the proposal still being held.
    const int pid = p.pid;
    on_click(name, [pid] { showinfo(pid); });
    view& pieces = panel.at("text1content");
    clearobj(pieces);
    showtextwithbt(pieces, getpro1(content_of(p)));
    panel.at("text2content").set_text(dns::getprocontent(content_of(p)));
}

void close_detail() {
    selfview("gov/detail").hide();
    clearobj(selfview("gov/detail/text1content"));
    cleargc();
}

// Asked by the routines after their wait, since a frame is enough for the player to leave or for
// the proposal to go.
bool debate_open() {
    view* gov1 = self ? self->find("gov1") : nullptr;
    return gov1 && gov1->shown() && dns::pros.contains(dns::ints["nowpro"]);
}

void take_to_debate(pro& p) {
    // A null answer allows the debate. On refusal the detail panel stays open under the tip.
    if (const char* refusal = dns::check_debate()) {
        showtip(text(refusal), "");
        return;
    }
    // Must come before showgov1, which takes its proposal from "nowpro" and has no other way to
    // know it.
    dns::open_debate(p);
    clearobj(selfview("gov/detail/text1content"));
    cleargc();
    showgov1();
}

void add_official_row(view& list, int o) {
    toface.push_back(o);
    view& row = platform::ui::instantiate("govface", list);
    // The name carries the official's id; the click below and the tutorial's hand find the row by
    // it.
    row.set_name("face" + std::to_string(o));
    row.set_scale(1.0f);
    view& portrait = row.at("Image");
    facecamera0.addface(o, portrait);
    row.at("namebt/Text").set_text(dns::rename(o));
    refreshopp(o, true);
    refreshgovbt();
    row.at("bt0/Text").set_text(text("gov1t1"));
    row.at("bt0/text0").set_text("-5");
    const person& p = dns::person_at(o);
    row.at("text2").set_text(text("skill0") + " " + std::to_string(static_cast<int>(p.skill0())));
    panel_rows::bind_live<showlove>(row.at("text4"), o);
    panel_rows::bind_live<showloyalty>(row.at("text5"), o);
    // The same option that leaves loyalty out of the appointment lines hides it here, with its
    // label.
    if (dns::flags["rm"]) {
        row.at("lo").hide();
        row.at("text5").hide();
    }
    on_click(row.at("namebt"), [o] {
        // The row is looked up again at the click, and nothing opens if it has been removed since.
        if (view* r = self->find("gov1/rrect/content/face" + std::to_string(o))) showinfotoface(o, &r->at("Image"));
    });
    on_click(row.at("bt0"), [o] { persuade(o); });
}

// The debate's hand on a name opens that official's panel, whose hand then points at someone to take into the
// palace: it prefers an official with such kin.
void aim_at_kin_to_take_in() {
    // Applies during the tutorial only, and not once step 140 is done.
    if (!dns::flags["ontutor"] || dns::flags["tutor140"]) return;
    std::vector<std::string> names;
    for (int o : toface)
        if (kin_to_take_in(dns::person_at(o))) names.push_back("gov1/rrect/content/face" + std::to_string(o) + "/namebt");
    tutor_aim_at(14, std::move(names));
}

platform::routine official_rows() {
    co_await platform::next_frame();
    if (!debate_open()) co_return;  // closed again before its rows came
    // Emptied before the rows are added, as add_official_row appends to it.
    toface.clear();
    view& list = selfview("gov1/rrect/content");
    int rows = 0;
    for (int n : dns::gover) {
        // Set before the vacancy test, so a vacant post also starts the debate at -1.
        dns::ints.set("goveropp" + std::to_string(n), -1);
        if (!dns::jobcontain(n)) continue;
        add_official_row(list, dns::rejobp(n));
        ++rows;
    }
    // Counts the rows made, not the posts: 5 officials give 5 * 210 + 28 = 1078.
    list.set_height(static_cast<float>(rows) * official_row_height + 28.0f);
    aim_at_kin_to_take_in();
    // Started last, so the rows and the height are in place before the list is scrolled.
    showgov1_1();
}

platform::routine debate_scroller() {
    co_await platform::next_frame();
    if (!debate_open()) co_return;
    view& rows = selfview("gov1/rrect");
    // Step 11 is tried first. It holds the list at the top and locks it while its tip is read, and
    // the tip then continues with tutor11.
    if (tutor_fire(11)) {
        tutor_hide(10);
        set_movement(rows, platform::ui::scroll_movement::elastic);
        scroll_to_top(rows);
        set_vertical(rows, false);
        // Outside the tutorial, or after step 27, the list scrolls freely from the top. In
        // between, step 27 moves it to a set place.
        showtip(text("tutor10"), "tutor11");
    } else if (!dns::flags["ontutor"] || dns::flags["tutor27"]) {
        set_vertical(rows, true);
        set_movement(rows, platform::ui::scroll_movement::elastic);
        scroll_to_top(rows);
    } else {
        tutor_fire(27);
        tutor_hide(8);
        tutor_show(11);
        showtip(text("tutor27"), "tutor28");
        scroll_debate_rows(1222.0f);
    }
}

void start(platform::routine r) {
    // Without a running frame loop the routine is dropped and its stage of the screen does not
    // appear.
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) loop->start(std::move(r));
}

}  // namespace

void showgov() {
    dismain();
    const int nowpro = dns::ints["nowpro"];
    if (nowpro != -1) {
        if (dns::pros.contains(nowpro)) {
            showgov1();
            return;
        }
        // The debated proposal is no longer held, so the number is cleared and the hall opens with
        // its list.
        dns::ints.set("nowpro", -1);
    }
    view& gov = selfview("gov");
    gov.stretch_to_parent();
    gov.show();
    gov.at("detail").hide();
    gov.at("bts/title").set_text(text("sysbt02"));  // the hall is the court menu's "hold court"
    view& back = gov.at("bts/backbt");
    back.at("Text").set_text(text("backbt"));
    on_click(back, [] {
        selfview("gov").hide();
        clearobj(selfview("gov/rect/content"));
        showmain();
    });

    view& list = gov.at("rect/content");
    clearobj(list);
    // Done before the walk, so the rows are made from what remains in the map.
    dns::clearpro(false);
    int rows = 0;
    for (const auto& [id, p] : dns::pros) {
        view& row = platform::ui::instantiate("prolist", list);
        row.set_name("bt" + std::to_string(id));
        row.set_scale(1.0f);
        row.at("Text").set_text(getpro(content_of(*p)));
        row.at("text0").set_text(dns::rename(p->pid));
        const int pro_id = id;
        on_click(row, [pro_id] { showprod(pro_id); });
        ++rows;
    }
    // Three proposals give 3 * 116 + 48 = 396. The position is then set back to the top, where an
    // earlier scroll may have left it elsewhere.
    list.set_height(static_cast<float>(rows) * list_row_height + 48.0f);
    list.set_position(list.position().x, 0.0f);
    // Its hand points at the first proposal; an empty hall leaves the step for a later day.
    if (tutor_point(9, 9)) set_vertical(selfview("gov/rect"), false);
}

void showprod(int id) {
    pro& p = *dns::pros.at(id);
    view& detail = selfview("gov/detail");
    detail.show();
    clearobj(detail.at("text1content"));
    // A tap on the panel itself closes it. This is bound anew at each opening, which restores it
    // after the tutorial has cleared it.
    detail.button()->bind_click([] { close_detail(); });
    fill_detail(detail, p, true);
    detail.at("bt0/Text").set_text(text("govbt0"));
    detail.at("bt1/Text").set_text(text("govbt1"));
    // The proposer's id is copied because the tip is shown after the proposal has been refused.
    on_click(detail.at("bt0"), [id, proposer = p.pid] {
        dns::refusepro(id);
        close_detail();
        showgov();
        // The list closes over the gap without a word otherwise.
        showtip(dns::rename(proposer) + text("prorefused"), "");
    });
    on_click(detail.at("bt1"), [id] {
        // Looked up again at the click; if the proposal has gone, the button does nothing.
        if (auto* held = dns::pros.find(id)) take_to_debate(**held);
    });
    if (tutor_fire(10)) {
        tutor_hide(9);
        tutor_show(10);
        detail.button()->clear_clicks();  // this step's panel is closed only by its buttons
    }
}

void showgov1() {
    selfview("gov").hide();
    view& gov1 = selfview("gov1");
    gov1.stretch_to_parent();
    gov1.show();
    gov1_showing = true;
    // Needs "nowpro" to name a held proposal, which both callers see to beforehand.
    const pro& p = *dns::pros.at(dns::ints["nowpro"]);
    fill_detail(gov1.at("detail"), p, false);

    view& bts = gov1.at("bts");
    bts.at("backbt/Text").set_text(text("backbt"));
    bts.at("enterbt/Text").set_text(text("gov1enterbt"));
    bts.at("bt0/Text").set_text(text("gov1bt0"));
    for (int i = 0; i < 4; ++i) bts.at("enterbt/edgep" + std::to_string(i)).hide();
    // "nowpro" is kept here, so the next showgov resumes this debate.
    on_click(bts.at("backbt"), [] {
        disgov1();
        showmain();
    });
    on_click(bts.at("bt0"), [] {
        // Cleared before showgov, which would otherwise lead straight back into the debate.
        dns::ints.set("nowpro", -1);
        disgov1();
        showgov();
    });
    on_click(bts.at("enterbt"), [] { enactpro(); });

    // The new rows come a frame later, so the old ones are removed now and do not show in between.
    clearobj(gov1.at("rrect/content"));
    showgov1_0();
}

void showgov1_0() { start(official_rows()); }

void showgov1_1() { start(debate_scroller()); }

void disgov1() {
    // Cleared before the view is checked, so the flag is right even when there is no view to hide.
    gov1_showing = false;
    if (!self) return;
    selfview("gov1").hide();
    clearobj(selfview("gov1/detail/text1content"));
    clearobj(selfview("gov1/rrect/content"));
    cleargc();
}

void register_court_hall_calls() {
    register_call("showgov", [](const callarg&) { showgov(); });
}

}  // namespace root

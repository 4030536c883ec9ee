/*
 * Fills the panel's rows from a person's record and answers its buttons. showinfo guards the call
 * and build does the work: it settles infoid first, because the refreshers take the person from
 * there and not from an argument, then hides the panel, fills it group by group and shows it
 * again. The refreshers also redraw a single part after an action, and return early when there is
 * no person to show or no scene to draw in.
 */
#include "screens/character/info_panel.h"

#include <exception>
#include <string>

#include "faces/face_camera.h"
#include "online/error_log.h"
#include "persistence/archive.h"
#include "platform/log.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "screens/character/audience.h"
#include "screens/character/choosers.h"
#include "screens/character/panel_actions.h"
#include "screens/character/panel_rows.h"
#include "screens/character/panel_tutorial.h"
#include "screens/court/office_change.h"
#include "shell/dialogs.h"
#include "shell/live_labels.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "shell/topbar.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {


namespace {

using panel_rows::bind_live;
using panel_rows::fill_name;
using panel_rows::on_click;
using panel_rows::row;
using platform::ui::view;

std::string text(const std::string& key) { return dns::af.at(key); }

// The text is looked up at the click, not when the row is filled; the handler keeps a copy of the
// key.
void tip_on_click(view& bt, const std::string& key) {
    on_click(bt, [key] { showtip(text(key), ""); });
}

// Steps 5 to 7: portrait, loyalty and love toward the ruler.
void show_portrait_and_feelings(person& p) {
    view& face = row("face");
    // The view may carry either kind of image, so whichever exists is emptied of the last portrait
    // before the face camera adds the new one.
    if (face.image()) face.image()->set_sprite("ui_blank");
    if (face.raw_image()) face.raw_image()->clear_pixels();
    facecamera0.addface(p.id(), face);

    const int ruler = dns::kingid();
    view& lo = row("lo");
    // The loyalty shown is loyalty toward the ruler, so his own panel has no such row.
    if (dns::flags["rm"] || p.id() == ruler) {
        lo.hide();
    } else {
        lo.show();
        bind_live<showloyalty>(lo.at("bt/Text"), p.id());
        tip_on_click(lo.at("bt"), "helplo");
    }
    view& heart = row("heart");
    // The same two conditions open offers_taking_in: at 17 the heart stays hidden, at 18 it shows
    // if checkcanlove agrees.
    if (p.checkcanlove(ruler, true) && p.age() >= 18) {
        heart.show();
        bind_live<showlove>(heart.at("bt/Text"), p.id());
        tip_on_click(heart.at("bt"), "helplove");
    } else {
        heart.hide();
    }
}

// Step 8: the name, the status line and the star. requested is the id asked for when this opening forwarded.
void show_name_and_status(const person& p, int requested) {
    row("text0").set_text(text("infot0") + dns::rename(p.id()));
    view& status = row("text0/text0");
    view& star = row("text0/starbt");
    // leave() is tested before live(), so a departed person gets infot01 whether or not he still
    // lives.
    if (p.leave()) {
        status.show();
        status.set_text(text("infot01"));
    } else if (p.live()) {
        status.hide();
    } else {
        status.show();
        status.set_text(text(p.flags.contains(mark::died_with_ruler) ? "infot03" : "infot00"));
    }
    // The dead and the departed may be starred too (the people list keeps them); a finished reign of the archive
    // is only read, so its stars stay as they were.
    star.set_active(p.id() != dns::kingid() && !archive_open());
    refreshinfostar();
    const int shown = p.id();
    // The handler keeps ids and looks the records up at the click. When the panel was reached by
    // forwarding, the record asked for takes the same star as the one shown, so the two agree;
    // with requested at -1 only the shown person changes.
    on_click(star, [shown, requested] {
        person& q = dns::person_at(shown);
        q.onstar(!q.onstar());
        if (person* r = requested >= 1 ? dns::find_person(requested) : nullptr) r->onstar(q.onstar());
        refreshinfostar();
    });
}

// Step 9: the past, next and reborn lives.
void show_lives(const person& p) {
    view& next = row("nextbt");
    view& past = row("pastbt");
    view& rein = row("reinbt");
    const bool has_next = p.nextlife() != -1;
    next.set_active(has_next);
    // The rebirth button and the next-life button exclude each other, since this one needs
    // nextlife() to be -1. It also needs a dead person, a running game and no open archive.
    rein.set_active(!has_next && !p.live() && !isfree && dns::ongame && !archive_open());
    past.set_active(p.pastlife() != -1);
    rein.at("Text").set_text(text("reinbt"));
    past.at("Text").set_text(text("pastlbt"));
    next.at("Text").set_text(text("nextlbt"));
    const int past_id = p.pastlife();
    const int next_id = p.nextlife();
    on_click(past, [past_id] { showinfo(past_id); });
    on_click(next, [next_id] { showinfo(next_id); });
    // The name sent here is the one that register_character_calls binds to nextlife(), which
    // rebuilds the panel so that the new life's button appears.
    on_click(rein, [] { usedan(infoid, "nextlife", 1); });
}

// Steps 10 and 11: age, birthday, skills; prestige and influence by their refresher.
void show_figures(const person& p) {
    row("text1").set_text(text("age") + std::to_string(p.age()) + text("age1"));
    row("text4").set_text(text("brith") + " " + std::to_string(p.birthm()) + text("date2") +
                          std::to_string(p.birthd()) + text("date3"));
    row("text5/Text").set_text(text("skill0"));
    // The cast drops the fraction and does not round: 79.9 is shown as 79.
    row("text5/text0").set_text(std::to_string(static_cast<int>(p.skill0())));
    row("text6/Text").set_text(text("skill1"));
    row("text6/text0").set_text(std::to_string(static_cast<int>(p.skill1())));
    row("text7/Text").set_text(text("infot7"));
    row("text8/Text").set_text(text("infot8"));
    // Works on infoid and not on p, so build must have set infoid before this group is filled.
    refreshinfopreandeff();
    tip_on_click(row("text5"), "helpskill0");
    tip_on_click(row("text6"), "helpskill1");
    tip_on_click(row("text7"), "helppre");
    tip_on_click(row("text8"), "helpeff");
}

// Step 13: parents, mentor, companions and partner.
void show_relatives(const person& p) {
    row("text10").set_text(text("srela7"));
    fill_name(row("text10/namebt"), p.mo(), "pblank0");
    row("text11").set_text(text("srela6"));
    fill_name(row("text11/namebt"), p.fa(), "pblank0");
    row("text12").set_text(text("srela5"));
    refreshinfoma();

    view& companions = row("text15");
    // The test for -1 matters when there is no ruler: kingid() is then -1 too, and a person
    // without this parent would pass for the ruler's child.
    if (p.mo() != -1 && p.mo() == dns::kingid()) {
        companions.show();
        companions.set_text(text("srela19"));
        refreshinfofr();
    } else {
        companions.hide();
    }

    view& partner = row("text13");
    view& betrothed = row("text14");
    const person* par = p.par() >= 1 ? dns::find_person(p.par()) : nullptr;
    // Exactly one of the two rows is shown. A betrothal needs months left to wait, a partner with
    // a record and no decreed marriage; with waitm() at 3 and the partner alive the note reads
    // infot14, 3, infot140, and with the partner dead it is infot141 without a number. In the
    // other cases the partner row is used.
    if (p.waitm() > 0 && par && !p.flags.contains(mark::marriage_decreed)) {
        partner.hide();
        betrothed.show();
        betrothed.set_text(text(p.sex() == 3 ? "srela13" : "srela18"));
        fill_name(betrothed.at("namebt"), p.par(), "pblank1");
        betrothed.at("Text").set_text(par->live() ? text("infot14") + std::to_string(p.waitm()) + text("infot140")
                                                  : text("infot141"));
    } else {
        partner.show();
        betrothed.hide();
        partner.set_text(text("infot13"));
        // A partner id that has no record is passed as -1, just as if there were no partner.
        fill_name(partner.at("namebt"), par ? p.par() : -1, "pblank1");
    }
}

// Step 18: the log, family tree and back buttons, and the action bar.
void show_buttons(const person& p) {
    view& log = row("historybt");
    log.at("Text").set_text(text("logbt0"));
    // Decided when the panel is filled, not at the click: job 1 opens the ruler's log, any other
    // job the personal one.
    const bool ruler_log = p.job() == 1;
    on_click(log, [ruler_log] { namedcall(ruler_log ? "showinfohistoryking" : "showinfohistory"); });
    view& tree = row("famibt");
    tree.at("Text").set_text(text("famibt"));
    on_click(tree, [] { namedcall("showinfofami"); });
    refreshinfoactbt(true);
    view& back = row("backbt");
    back.at("Text").set_text(text("backbt"));
    on_click(back, [] { disshowinfo(); });
}

// Must run with a scene and an id that has a record; showinfo tests both before calling.
void build(int id) {
    person& r = dns::person_at(id);
    platform::log("showinfo", std::to_string(id));
    // Read before infoid changes and before the panel is hidden. A closed panel counts as -1, so
    // opening always raises it; with 12 on show, build(12) leaves its place alone and build(15)
    // raises it.
    const int shown_before = this1view("info").active() ? infoid : -1;
    int requested = -1;
    // If 12 forwards to 15, infoid becomes 15 and requested 12; the forwarding of 15 itself is not
    // followed. If the target has no record, id is shown itself and its forwarding is reset to -1,
    // except in an archive, which is only read.
    if (dns::find_person(r.toid())) {
        infoid = r.toid();
        requested = id;
    } else {
        infoid = id;
        if (!archive_open()) r.toid(-1);
    }

    if (view* log = this1->find("infolog")) log->hide();
    if (view* chooser = self ? self->find("chooselist1") : nullptr) chooser->hide();
    view& panel = this1view("info");
    if (auto* scroll = panel.scroll_view()) scroll->set_normalized_position({0, 1});
    panel.hide();

    person& p = dns::person_at(infoid);
    show_portrait_and_feelings(p);
    show_name_and_status(p, requested);
    show_lives(p);
    show_figures(p);
    refreshinfojob();
    refreshinfopos();
    show_relatives(p);
    panel_rows::fill_lists(p);
    refreshinfogroup3();
    show_buttons(p);
    panel.show();
    // Opened (or turned to another person) it comes over whatever is shown; refreshed it keeps its place, under
    // the tip that its action showed.
    if (shown_before != infoid) raise_panel(panel);
    tutor_panel(panel);
}

}  // namespace

// The call is recorded before the tests, so a call that shows nothing is recorded too. An
// exception thrown while the rows are filled is reported and goes no further; the panel then stays
// hidden, because build shows it only after the last group.
void showinfo(int id) {
    screen_calls::record("showinfo", {id});
    cleargc();
    if (!dns::find_person(id)) return;
    // Rules run by tools and tests have no scene to show it in.
    if (!this1) return;
    try {
        build(id);
    } catch (const std::exception& e) {
        posterr(std::string("showinfo_") + e.what());
    }
}

// infoid is reset even when there is no scene or panel, so that later refreshes find nobody to
// draw.
void disshowinfo() {
    ontofaceact.clear();
    if (view* panel = this1 ? this1->find("info") : nullptr) panel->hide();
    infoid = -1;
}

void nextlife() {
    // Kept in a local because showinfo may move infoid to a forwarding target; the tip names the
    // person who was shown before the call.
    const int id = infoid;
    showinfo(id);
    showtip(text("nextlife0") + dns::rename(id) + text("nextlife1"), "");
}

void refreshinfostar() {
    const person* p = dns::find_person(infoid);
    if (!p || !this1) return;
    const bool starred = p->onstar();
    view& star = row("text0/starbt");
    const auto colour = panel_rows::ui_colour(starred ? dns::livec : dns::deadc);
    view& label = star.at("Text");
    label.set_text(text(starred ? "starbt0" : "starbt1"));
    label.text()->set_color(colour);
    // The image is optional, the label is not; both take the same colour.
    if (auto* image = star.at("Image").image()) image->set_color(colour);
}

void refreshinfopreandeff() {
    if (infoid == -1 || !this1) return;
    person& p = dns::person_at(infoid);
    row("text7/text0").set_text(std::to_string(static_cast<int>(p.pre())));
    // Recomputing stores the figure; a reign of the archive is shown as it was kept.
    const bool read_only = archive_open();
    const int eff = read_only ? p.eff : p.reseteff();
    // Stays 0 when the ruler has no record, so any influence above 0 is then drawn in colorr. The
    // comparison is strict: 300 against the ruler's 300 keeps colorw, 301 does not, and the
    // ruler's own figure is never marked as above itself.
    int ruler_eff = 0;
    if (person* ruler = dns::find_person(dns::kingid())) ruler_eff = read_only ? ruler->eff : ruler->reseteff();
    view& figure = row("text8/text0");
    figure.set_text(std::to_string(eff));
    figure.text()->set_color(panel_rows::ui_colour(eff > ruler_eff ? dns::colorr : dns::colorw));
}

void refreshinfopos() {
    const person* p = dns::find_person(infoid);
    if (!p || !this1) return;
    row("text9").set_text(text("infot9") + dns::repos(p->pos()));
}

void refreshinfoma() {
    const person* p = dns::find_person(infoid);
    if (!p || !this1) return;
    fill_name(row("text12/namebt"), p->ma(), "pblank1");
}

// Fills the two names only; whether the row is visible is decided in show_relatives.
void refreshinfofr() {
    const person* p = dns::find_person(infoid);
    if (!p || !this1) return;
    fill_name(row("text15/namebt0"), p->fr0(), "pblank1");
    fill_name(row("text15/namebt1"), p->fr1(), "pblank1");
}

void register_character_calls() {
    // An argument that is not an int is ignored without a message.
    register_call("showinfo", [](const callarg& arg) {
        if (const int* id = std::get_if<int>(&arg)) showinfo(*id);
    });
    register_call("disshowinfo", [](const callarg&) { disshowinfo(); });
    register_call("nextlife", [](const callarg&) { nextlife(); });
    register_panel_actions();
    register_audience_calls();
    register_chooser_calls();
}

}  // namespace root

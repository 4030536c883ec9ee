// Opening and closing the audience window, and its spoken line.
#include "screens/character/audience.h"

#include <exception>
#include <string>

#include "faces/face_camera.h"
#include "online/error_log.h"
#include "platform/ui/view.h"
#include "screens/character/audience_actions.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_rows.h"
#include "screens/court/office_change.h"
#include "shell/dialogs.h"
#include "shell/live_labels.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using panel_rows::bind_live;
using panel_rows::on_click;
using platform::ui::view;

void set_vertical_scrolling(view& bts, bool on) {
    // A view without a scroll component is left alone.
    if (auto* scroll = bts.scroll_view()) scroll->vertical = on;
}

// The tutorial's two steps at the audience's opening.
void tutor_audience(view& window) {
    // The first audience's hand points at the name that opens the panel; once the panel's steps are done (a panel
    // opened elsewhere first) the audience goes on to its own.
    if (!dns::flags["tutor16"] && tutor_fire(140)) {
        tutor_hide(14);
        tutor_show(140, true);
        set_vertical_scrolling(window.at("bts"), false);
    } else if (tutor_fire(22)) {
        tutor_hide(14);
        tutor_show(22, true);
        showtip(dns::af.at("tutor22"), "");
    }
}

// The card's portrait; a card whose face is not drawn yet gets it drawn here.
void show_portrait(view& image, int id, view* card) {
    // Both image kinds are blanked first, so the previous person's portrait cannot show through
    // when the card supplies only one kind or none.
    if (image.image()) image.image()->set_sprite("ui_blank");
    if (image.raw_image()) image.raw_image()->clear_pixels();
    if (card && card->image() && image.image()) image.image()->sprite = card->image()->sprite;
    const auto* drawn = card ? card->raw_image() : nullptr;
    // Pixels are copied only from a card whose face has a width; a null card or an undrawn one
    // goes to the face camera instead.
    if (drawn && drawn->width() > 0 && image.raw_image()) {
        image.raw_image()->set_pixels(drawn->width(), drawn->height(), drawn->pixels());
        image.raw_image()->name = drawn->name;
    } else {
        facecamera0.addface(id, image);
    }
}

void open(int id, view* card) {
    view& window = this1view("infotoface");
    raise_panel(window);  // before the tutorial's tip, which stands over it
    tutor_audience(window);
    // Starts each audience with an empty gossip record.
    dns::didgossip.clear();
    // Set before the calls below that take no id: retofacetalk and refreshtofacebt work on
    // tofaceid.
    tofaceid = id;
    window.show();
    on_click(window, [] { disinfotoface(); });

    person& p = dns::person_at(id);
    const int ruler = dns::kingid();
    view& face = window.at("face");
    show_portrait(face.at("Image"), id, card);
    // Love is shown only for someone who can love the ruler and is over 17: hidden at 17, shown at
    // 18. The heart and its text switch together, and the text is bound only when shown.
    const bool love = p.checkcanlove(ruler, true) && p.age() > 17;
    face.at("heart").set_active(love);
    face.at("text4").set_active(love);
    if (love) bind_live<showlove>(face.at("text4"), id);
    const bool loyalty = !dns::flags["rm"];
    face.at("lo").set_active(loyalty);
    face.at("text5").set_active(loyalty);
    if (loyalty) bind_live<showloyalty>(face.at("text5"), id);
    face.at("namebt/Text").set_text(dns::rename(id));
    // Runs before the title and the action bar are refreshed, because choosing the opening line
    // also applies the first-meeting effects.
    showtofacetalk(retofacetalk());
    refreshtofacejob();
    on_click(face.at("namebt"), [id] { showinfo(id); });
    refreshtofacebt();
}

}  // namespace

void showinfotoface(int id, view* card) {
    // Returns before anything changes, so an unknown id leaves an audience that is already open as
    // it was.
    if (!dns::find_person(id) || !this1) return;
    try {
        open(id, card);
    } catch (const std::exception& e) {
        // The error is reported but nothing is rolled back: tofaceid may already be the new id and
        // the window may be partly filled.
        posterr(std::string("showinfotoface_") + e.what());
    }
}

void disinfotoface() {
    // The scene may be gone or the window not built yet; tofaceid is reset all the same.
    if (view* window = this1 ? this1->find("infotoface") : nullptr) window->hide();
    tofaceid = -1;
}

void showtofacetalk(const textsegments& text) {
    if (!this1) return;
    view& talk = this1view("infotoface/face/talk");
    view& label = talk.at("Text");
    // The text goes in first because the box is sized from the label's resulting height: a label
    // 60 high gives a box of 80.
    showtextwithbt(label, text);
    talk.set_height(label.height() + 20);
}

void register_audience_calls() {
    register_call("disinfotoface", [](const callarg&) { disinfotoface(); });
    register_call("act0", [](const callarg&) { act0(); });
    register_call("act1", [](const callarg&) { act1(); });
    register_call("checkothers", [](const callarg&) { checkothers(); });
    register_call("acceptedu", [](const callarg&) { acceptedu(); });
    register_call("refuseedu", [](const callarg&) { refuseedu(); });
    register_call("takeplead", [](const callarg& arg) {
        // The argument is a variant; a call carrying anything but a list of ints is ignored.
        if (const auto* temp1 = std::get_if<std::vector<int>>(&arg)) takeplead(*temp1);
    });
    register_call("refuseplead", [](const callarg& arg) {
        // Likewise, this acts only on a single int, the id of the person pleaded for.
        if (const int* pid = std::get_if<int>(&arg)) refuseplead(*pid);
    });
    register_audience_actions();
}

}  // namespace root

/*
 * Picks the closing story of a reign, plays it page by page and passes on to the new game.
 * gameover finds the person the story is about, writes the history entries and resets the page
 * counter gameovereventnum, which must be 0 before the first page. Each tap then raises the
 * counter and calls showgameoverevent again, until the pages run out and the timed routine
 * gameover98 leads to gameover99. dns::ongame stays false from gameover until gameover99 sets it
 * again.
 */
#include "turn/endings.h"

#include <algorithm>

#include "persistence/archive.h"
#include "platform/random.h"
#include "platform/ui/view.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "turn/event_screen.h"
#include "world/holders.h"

namespace root {
namespace {

using story = std::vector<textsegments>;

const std::string& text(const std::string& key) { return dns::af.at(key); }

// The first holder of rank pjob when it loves the ruler above 69, else -1.
int loving_holder(int pjob, int king) {
    if (!dns::pjobcontain(pjob)) return -1;
    const int id = dns::repjobp(pjob);
    const int love = std::clamp(dns::person_at(id).getlove(king), 0, 100);
    return love > 69 ? id : -1;
}

std::string name(int id) { return "name" + std::to_string(id); }
std::string rank(const person& c) { return text("pjob" + std::to_string(c.pjob())); }

// The prefix is completed by page and part: "gevent1" reads "gevent100", "gevent110", "gevent120"
// and, around the rank and name, "gevent130" and "gevent131".
story outside_story(const char* prefix, const person& c) {
    const std::string p = prefix;
    return {{text(p + "00")}, {text(p + "10")}, {text(p + "20")},
            {text(p + "30") + rank(c), name(c.id()), text(p + "31")}};
}

// The two versions differ in length, six pages or nine; the page counter is compared with the
// list's size, so either can change freely.
story general_story(const person& c, bool scheming) {
    const std::string title = c.rejobints(false);
    if (!scheming)
        return {{text("gevent200")}, {text("gevent210")},
                {text("gevent220") + title, name(c.id()), text("gevent221")},
                {text("gevent230")}, {text("gevent240")}, {text("gevent250")}};
    return {{text("gevent300")}, {text("gevent310")},
            {text("gevent320") + title, name(c.id()), text("gevent321")},
            {text("gevent330")}, {text("gevent340")}, {text("gevent350")},
            {text("gevent360"), name(c.id()), text("gevent361")},
            {text("gevent370")}, {text("gevent380")}};
}

}  // namespace

void gameover0() { gameover(0); }
void gameover1() { gameover(1); }
void gameover2() { gameover(2); }
void gameover3() { gameover(3); }

void gameover(int type) {
    stopbgm();
    gameovernum = type;
    dns::ongame = false;
    clearscreen();
    if (type == 1) {
        gameover99();
        return;
    }
    const int king = dns::kingid();
    person& ruler = dns::person_at(king);
    const int k = tempcid;
    int companion = -1;
    if (type == 3) {
        dns::cpjobnum();
        companion = loving_holder(k == 0 ? 80 : 90, king);
        // The second rank is asked only when the first has no loving holder: 80 then 83 for
        // kingdom 0, 90 then 93 otherwise.
        if (companion == -1) companion = loving_holder(k == 0 ? 83 : 93, king);
        if (companion != -1) {
            person& c = dns::person_at(companion);
            c.addhistory({866, king, k});
            ruler.addhistory({869, c.rejobint(false), companion});
            gameovereventnum = 0;
            showgameoverevent(outside_story("gevent1", c), 0);
            return;
        }
    } else if (type == 2) {
        dns::cpjobnum();
        companion = loving_holder(k == 0 ? 20 : 21, king);
        if (companion != -1) {
            person& c = dns::person_at(companion);
            c.addhistory({865, king});
            ruler.addhistory({869, c.rejobint(false), companion});
            gameovereventnum = 0;
            showgameoverevent(outside_story("gevent0", c), 0);
            return;
        }
    }

    // Reached by type 0, and by types 2 and 3 when no loving holder was found. The limit of 70
    // matches the "above 69" used for those holders.
    std::vector<int> loving;
    for (const auto& [x, love] : ruler.relove)
        if (love >= 70 && dns::checklive(x)) loving.push_back(x);
    if (loving.empty()) {
        gameover99();
        return;
    }
    person& c = dns::person_at(loving[platform::rand_range(0, static_cast<int>(loving.size()))]);
    // This one test steers the records, the story and the picture: blacknum 70 gives 868, 869,
    // nine pages and picture 0, while 69 gives 867, 870, six pages and picture 1.
    const bool scheming = c.blacknum() >= 70;
    c.addhistory({scheming ? 868 : 867, king});
    ruler.addhistory({scheming ? 869 : 870, c.rejobint(false), c.id()});
    gameovereventnum = 0;
    showgameoverevent(general_story(c, scheming), scheming ? 0 : 1);
}

void showgameoverevent(const std::vector<textsegments>& text, int cg) {
    stopbgm();
    selfview("Image").hide();
    platform::ui::view& page = selfview("eventwithbt");
    // The handler keeps its own copy of the pages, because the tap comes after the caller's story
    // has been destroyed.
    panel_kit::on_click(page, [text, cg] {
        ++gameovereventnum;
        showgameoverevent(text, cg);
    });
    if (gameovereventnum < static_cast<int>(text.size())) {
        page.show();
        platform::ui::view& label = page.at("Image/Text");
        showtextwithbt(label, text[static_cast<size_t>(gameovereventnum)]);
        // The frame takes its height from the label, so the text must be set first.
        page.at("Image").set_height(label.height() + 76);
        return;
    }
    page.hide();
    platform::ui::view& picture = selfview("bgimage");
    if (!picture.image()) picture.add_image();
    picture.image()->set_sprite("bg/cg" + std::to_string(cg));
    picture.show();
    platform::frame_loop::current().start(gameover98());
}

platform::routine gameover98() {
    co_await platform::wait_seconds{3.0};
    platform::ui::view& black = this1view("blackevent");
    black.show();
    // Handlers left on the black screen are removed, so a tap during the wait cannot trigger them.
    black.button()->clear_clicks();
    black.at("Text").set_text("");
    co_await platform::wait_seconds{1.0};
    selfview("bgimage").hide();
    this1view("blackevent").hide();
    gameover99();
}

// Also the direct way out for type 1 and for a ruler whom no living person in relove is tied to by
// a love of 70.
void gameover99() {
    dns::ongame = true;
    newgame0();
}

void register_ending_calls() {
    register_call("gameover0", [](const callarg&) { gameover0(); });
    register_call("gameover1", [](const callarg&) { gameover1(); });
    register_call("gameover2", [](const callarg&) { gameover2(); });
    register_call("gameover3", [](const callarg&) { gameover3(); });
    register_archive_calls();
}

}  // namespace root

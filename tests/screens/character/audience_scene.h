#pragma once
// The audience on the main screen's stage, for tests of its actions: persons met as a scene meets them, the spoken
// line read as laid out, face cards of the persons present, and the bar's buttons by name.
#include <string>
#include <utility>
#include <vector>

#include "fixtures/audience_people.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "screens/character/audience.h"
#include "screens/character/panel_bar_test.h"
#include "screens/character/wait_click.h"
#include "shell/resources.h"

class audience_scene : public panel_bar_test, protected audience_people {
protected:
    audience_scene() : audience_people(w, ruler) {
        root::sethp(10);
        ruler.eff = 1000;
        // Person 2 is one of the preset cast under ruler 1, with lines of its own: kept out of the way.
        w.add(3, 60).live(false);
    }
    ~audience_scene() override {
        root::disinfotoface();
        root::toface.clear();
        for (auto& list : dns::cases) list.clear();
        root::nowpos = 99;
        root::waitfunc.clear();
        dns::flags.set("ontutor", false);
    }
    static std::string af(const std::string& key) { return dns::af.at(key); }
    static std::string ptalk(int n) { return af("ptalk" + std::to_string(n)); }
    // Opens the audience with p; present are the persons of the scene (p alone when empty).
    void meet(person& p, std::vector<int> present = {}) {
        dns::cliveperson(false);
        root::toface = present.empty() ? std::vector<int>{p.id()} : std::move(present);
        root::showinfotoface(p.id(), nullptr);
        s.ui.step_frames(1);
    }
    // The spoken line as laid out (its text blocks joined).
    std::string said() {
        std::string line;
        for (const auto& c : s.panel("infotoface/face/talk/Text").children())
            if (!c->destroyed() && c->text()) line += c->text()->text();
        return line;
    }
    static std::string act(const std::string& bt) { return "infotoface/bts/mask/content/" + bt; }
    // A face card of id in the scene, as a banquet hall or a palace place shows one.
    platform::ui::view& card(int id) {
        platform::ui::view& c = root::this1->add_child("face" + std::to_string(id));
        platform::ui::view& talk = c.add_child("talk");
        talk.add_image();
        talk.add_child("Text").add_text();
        return c;
    }
    std::string bubble(int id) { return s.ui.text_of(s.in_this1("face" + std::to_string(id) + "/talk/Text")); }
    int loyalty(person& p) { return p.getloyalty(ruler.id()); }
};

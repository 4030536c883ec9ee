#pragma once
// The character panel on the main screen's stage, for tests of its action bar: a ruler, the panel's names bound,
// the game running with the appointment screen closed, and the bar reached by button name.
#include <string>

#include "screens/character/info_panel.h"
#include "screens/court/office_change.h"
#include "shell/screen_fixture.h"
#include "world/holders.h"

class panel_bar_test : public main_screen_test {
protected:
    panel_bar_test() : ruler(w.ruler()) {
        root::register_character_calls();
        root::register_office_change_calls();
        dns::ongame = true;  // suites before may leave the game over or the appointment screen open
        dns::onchangejob = false;
    }
    ~panel_bar_test() override {
        root::infoid = -1;
        root::ontofaceact.clear();
    }
    static std::string bar(const std::string& bt) { return scene_stage::in_this1("info/bg/content/bts/" + bt); }
    // The panel of p, laid out.
    void open(person& p) {
        dns::cliveperson(false);
        root::showinfo(p.id());
        s.ui.step_frames(1);
    }
    // Whether the action bar holds button bt.
    bool in_bar(const std::string& bt) {
        for (const auto& c : s.panel("info/bg/content/bts").children())
            if (!c->destroyed() && c->name() == bt) return true;
        return false;
    }
    std::string tip() { return s.ui.text_of(s.in_this1("helps/Image/Text")); }

    person& ruler;
};

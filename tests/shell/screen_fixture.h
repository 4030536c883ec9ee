#pragma once
// The main screen on the headless stage: a small world whose ruler and minister posts a test fills or leaves
// vacant, the game scene, and the main screen's names bound.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "world/dns.h"
#include "world/init.h"

class main_screen_test : public ::testing::Test {
protected:
    main_screen_test() {
        platform::install_prefs(std::make_unique<platform::json_preferences>(prefs_files));
        dns::sf.clear();
        dns::init();
        root::register_main_screen_calls();
        dns::ints.set("nowpro", -1);
    }
    ~main_screen_test() override {
        platform::install_prefs(nullptr);
        root::onskip = false;
        root::alltipnum = 0;
        dns::sf.clear();
        // Other suites of this binary expect these names unbound.
        for (const char* name : {"refreshlan", "showrect", "showtop", "premain", "showmain", "dismain", "refreshmain",
                                 "showskip", "refreshmoney", "refreshdate", "preconfig", "showconfig", "start1",
                                 "refreshmusic", "refreshse", "refreshfulls", "tutor11", "tutor12", "tutor13",
                                 "showtutor14", "tutor16", "tutor17", "tutor23", "tutor28", "tutor30"})
            root::unregister_call(name);
    }
    // Every post that must be held before a month may start, held by a new official.
    void fill_ministers() {
        for (int post : dns::minister) w.official(post, 1);
    }
    std::string own(const std::string& path) { return "Canvas/" + path; }
    bool shown(const std::string& path) { return s.ui.is_shown(own(path)); }
    std::string text(const std::string& path) { return s.ui.text_of(own(path)); }
    std::string tip() { return s.ui.text_of(s.in_this1("helps/Image/Text")); }
    std::string question() { return s.ui.text_of(s.in_this1("yesorno/Image/Text")); }

    // The preferences a restart keeps, in memory.
    std::shared_ptr<platform::memory_file_store> prefs_files = std::make_shared<platform::memory_file_store>();
    world_builder w;
    scene_stage s;
};

#pragma once
// A world for the turn tests: a ruler (id 1), both foreign thrones and generals seated (so no foreign ruler or
// general is created, which would draw names and random numbers), the game scene with its dialogs and text
// tables, year 2, month 5, and the turn's controller calls registered.
#include "fixtures/foreign_courts.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/main_screen.h"
#include "shell/month_log.h"
#include "shell/namedcall.h"
#include "turn/calls.h"
#include "turn/turn_driver.h"
#include "world/dns.h"

struct turn_world {
    world_builder w;
    scene_stage s;
    platform::frame_loop& loop = s.ui.loop;  // the pause between events
    person& king;
    person* kings[2];

    turn_world() : king(w.ruler(4, 30)) {
        // The month's save writes into a data folder of its own.
        auto files = std::make_shared<platform::memory_file_store>();
        platform::install_data_files(files);
        platform::install_prefs(std::make_unique<platform::json_preferences>(files));
        seat_foreign_generals(w);
        for (int k = 0; k < 2; ++k) {
            kings[k] = &w.add(3, 50);
            kings[k]->pos(20 + 10 * k);
            world_builder::hold_rank(*kings[k], 80 + 10 * k);
        }
        dns::ints.set("year", 2);
        dns::ints.set("month", 5);
        dns::ints.set("nowpro", -1);
        dns::root0 = true;
        root::register_turn_calls();
        root::register_month_log_calls();
    }
    ~turn_world() {
        dns::ongame = true;
        root::onskip = false;
    }

    // Lets the month's save run its frames and its second of "saved", after which it sends its follow-up.
    void finish_save() { loop.advance_seconds(1.5); }
    // The turn up to the save; the events the realm's month queued are dropped (the event screen's own tests
    // show events), so the flow after the save is the test's alone.
    static void turn_to_the_save() {
        root::shownext();
        dns::events.clear();
    }

    // How many "posterr" lines of the capture start with tag.
    static int reports(const platform::log_capture& log, const std::string& tag) {
        int n = 0;
        for (const auto& l : log.lines())
            if (l.rfind("posterr: " + tag, 0) == 0) ++n;
        return n;
    }
};

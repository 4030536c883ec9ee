#pragma once
// A world for the turn tests: a ruler (id 1), both foreign thrones and generals seated (so no foreign ruler or
// general is created, which would draw names and random numbers), the game scene with its dialogs and text
// tables, year 2, month 5, and the turn's controller calls registered.
#include "fixtures/foreign_courts.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "shell/main_screen.h"
#include "shell/month_log.h"
#include "shell/namedcall.h"
#include "turn/calls.h"
#include "world/dns.h"

struct turn_world {
    world_builder w;
    scene_stage s;
    platform::frame_loop& loop = s.ui.loop;  // the pause between events
    person& king;
    person* kings[2];

    turn_world() : king(w.ruler(4, 30)) {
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

    // How many "posterr" lines of the capture start with tag.
    static int reports(const platform::log_capture& log, const std::string& tag) {
        int n = 0;
        for (const auto& l : log.lines())
            if (l.rfind("posterr: " + tag, 0) == 0) ++n;
        return n;
    }
};

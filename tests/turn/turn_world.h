#pragma once
// A world for the turn tests: a ruler (id 1), both foreign thrones and generals seated (so no foreign ruler or
// general is created, which would draw names and random numbers), loyal and at full strength (so the border stays
// quiet), the game scene with its dialogs and text
// tables, year 2, month 5, and the turn's controller calls registered.
#include <string>

#include "fixtures/foreign_courts.h"
#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "persistence/save.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "screens/banquets/punishment.h"
#include "shell/main_screen.h"
#include "shell/month_log.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "turn/calls.h"
#include "world/dns.h"

// Whether the month flow has come back to the main screen (its system buttons are shown again), as 1 or 0.
inline int main_screen_count() { return root::self && root::self->at("sysbt").shown() ? 1 : 0; }

struct turn_world {
    world_builder w;
    save_fixture save;  // the month's save writes into memory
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
            // A loyal neighbour with a full army: no war, raid or levy interrupts the month with a notice.
            kings[k]->loyalty.set(king.id(), 70);
            dns::ints.set("kingdom" + std::to_string(k) + "army", 100000);
            dns::ints.set("army" + std::to_string(k), 100000);
        }
        dns::ints.set("year", 2);
        dns::ints.set("month", 5);
        dns::ints.set("nowpro", -1);
        dns::root0 = true;
        root::register_turn_calls();
        root::register_banquet_calls();
        root::register_month_log_calls();
        root::register_save_calls();
        // The real save runs over frames; its start is noted as a request so tests read the flow in order.
        save_probe::at_start = [] { screen_calls::record("savegame", {}, {dns::helps["savefunc"]}); };
    }
    ~turn_world() {
        save_probe::at_start = nullptr;
        dns::ongame = true;
        root::onskip = false;
    }

    // Lets the flow's timed steps run out (the save's banner and its second of "saveover", tips closing in skip
    // mode); the player closes the month log when it shows.
    static void settle() {
        platform::frame_loop& loop = platform::frame_loop::current();
        loop.advance_seconds(30.0);
        // The month's save ends on its worker; its banner goes on once the frames see it done.
        root::wait_for_save();
        loop.advance_seconds(30.0);
        platform::ui::view* log = root::self ? root::self->find("alllog") : nullptr;
        if (log && log->shown()) {
            log->at("enterbt").button()->click();
            loop.advance_seconds(30.0);
        }
    }

    // How many "posterr" lines of the capture start with tag.
    static int reports(const platform::log_capture& log, const std::string& tag) {
        int n = 0;
        for (const auto& l : log.lines())
            if (l.rfind("posterr: " + tag, 0) == 0) ++n;
        return n;
    }
};

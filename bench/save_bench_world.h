#pragma once
// The world of the save and load benchmarks: 1,500 living and 30,000 dead persons with faces, loves, loyalties
// and histories, in a data folder held in memory, already saved once.
#include <memory>
#include <string>

#include "persistence/save.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "rules/world/faces.h"
#include "shell/startup.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/init.h"
#include "world/office_chart.h"
#include "world/world_reset.h"

namespace save_bench {

inline std::shared_ptr<platform::memory_file_store> install_folder() {
    auto files = std::make_shared<platform::memory_file_store>();
    platform::install_data_files(files);
    platform::install_prefs(std::make_unique<platform::json_preferences>(files));
    root::_uuid = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
    for (const char* key : {"saveerr", "waitsave", "saveover", "nosavedate"}) dns::af.set(key, key);
    return files;
}

inline person& add_person(int id, bool alive) {
    auto p = std::make_unique<person>();
    p->id(id);
    p->sex(platform::rand_range(3, 5));
    p->age(platform::rand_range(1, 80));
    p->pos(platform::rand_range(0, 10));
    p->live(alive);
    person& ref = *p;
    dns::persons.set(id, std::move(p));
    facerecord face = dns::creatface(id, ref.sex(), 0);
    dns::personsface.set(id, face);
    dns::savenewface(face);
    return ref;
}

// Builds the world and saves it once (every dead person and record is then on disk).
inline void build_world(int living, int dead) {
    dns::reset_world();
    dns::setjobstate();
    platform::seed_random(99);
    dns::ints.set("year", 12);
    dns::ints.set("month", 3);
    for (int id = 1; id <= dead; ++id) {
        person& p = add_person(id, false);
        p.deadyear(platform::rand_range(1, 12));
        for (int k = 0; k < 3; ++k) p.addhistory({platform::rand_range(0, 900), id % 17, k});
    }
    for (int id = dead + 1; id <= dead + living; ++id) {
        person& p = add_person(id, true);
        for (int k = 0; k < 8; ++k) {
            p.love.set(platform::rand_range(1, dead + living), platform::rand_range(0, 100));
            p.loyalty.set(platform::rand_range(1, dead + living), platform::rand_range(-50, 100));
        }
        p.tags.add(platform::rand_range(0, 20));
        for (int k = 0; k < 5; ++k) p.addhistory({platform::rand_range(0, 900), id % 23});
    }
    person& king = dns::person_at(dead + 1);
    king.sex(4);
    king.ni[person::slot::job] = 1;
    dns::cliveperson(true);
    dns::allhistory.clear();
    root::savegame1("", "");
}

// What a month leaves for the save: changed persons, a few deaths and faces, a month of history records.
inline void live_a_month(int living, int dead, int month) {
    for (int k = 0; k < 1500; ++k) {
        person& p = dns::person_at(dead + 1 + platform::rand_range(0, living));
        p.addhistory({platform::rand_range(0, 900), month});
    }
    for (int k = 0; k < 10; ++k) {
        person& p = dns::person_at(dead + 2 + platform::rand_range(0, living - 1));
        if (p.live()) p.live(false);
        dns::savenewface(dns::personsface.at(p.id()));
    }
    dns::ints.set("month", month % 12 + 1);
    dns::allhistory.clear();
}

}  // namespace save_bench

// Seeded fuzzing of the loader over a whole save set: one part at a time damaged (bytes of the file, or of the text
// inside a compressed file), then a load of the set. Whatever the damage, the load ends within its phases with the
// world loaded or with the fall-back, never a crash or an exception past a phase.
#include <gtest/gtest.h>

#include "fixtures/save_world.h"
#include "fixtures/world_builder.h"
#include "long/fuzz_mutator.h"
#include "long/save_damage.h"
#include "persistence/load.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "world/dns.h"

namespace {

constexpr int rounds_per_file = 60;

TEST(SaveLoadFuzz, EveryDamagedPartEndsTheLoadCleanly) {
    save_fixture f;
    platform::log_capture quiet;
    std::map<std::string, platform::byte_buffer> good;
    {
        world_builder w;
        save_world::populate(w, 10, 4);
        root::savegame1("", "");
        root::wait_for_save();
        // Without the manifests (a set saved before there were any, in a folder that never wrote one): the damage
        // must reach the readers themselves.
        platform::prefs().remove(save_set::manifest_era_pref);
        for (const auto& n : f.files->names())
            if (!n.starts_with("manifest")) good[n] = f.files->read_bytes(n);
    }
    fuzz_mutator m(4711);
    int loaded = 0, refused = 0;
    for (const auto& [target, bytes] : good) {
        if (target == "prefs.json") continue;
        for (int round = 0; round < rounds_per_file; ++round) {
            for (const auto& n : f.files->names()) f.files->remove(n);
            for (const auto& [n, b] : good) f.files->write_bytes(n, b);
            f.files->write_text(target, damaged_save_file(m, *f.files, target, bytes));
            world_builder::reset();
            save_load::loader attempt(0);
            int steps = 0;
            while (attempt.step()) ASSERT_LT(++steps, 500) << target << " round " << round;
            (attempt.succeeded() ? loaded : refused)++;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
    std::printf("save set fuzz: %d loads, %d refused\n", loaded, refused);
}

}  // namespace

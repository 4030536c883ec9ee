// The seeded corruption sweep over a real save set: three saves of one game (".sa" the newest, "_backup.sa" the
// month before, "_backup1.sa" the one before that), then every file of the newest set truncated at several
// points, flipped at seeded bytes, removed, swapped with another, taken from the month before, and put in place
// as something other than a plain file. Each case must end in a whole load of one of the three months, the player told when it was
// not the newest and the damaged set kept aside: never a crash, a hang, a world that matches no save or a lost set.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>

#include "fixtures/save_world.h"
#include "fixtures/world_builder.h"
#include "persistence/load.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/prefs.h"
#include "platform/log.h"
#include "world/dns.h"

namespace {

struct sweep_counts {
    int cases = 0, newest = 0, older = 0, refused_by_manifest = 0, other_world = 0;
};

bool kept_aside(const platform::memory_file_store& files) {
    for (const auto& n : files.names())
        if (n.ends_with("_broken.sa")) return true;
    return false;
}

TEST(SaveSweep, EveryDamageEndsInAWholeMonthAndThePlayerIsToldWhenItIsOlder) {
    save_fixture f;
    platform::log_capture quiet;
    std::string month[3];  // 0 the newest .. 2 the oldest
    std::map<std::string, platform::byte_buffer> good;
    {
        world_builder w;
        save_world::populate(w, 30, 8);
        root::savegame1("", "");
        month[2] = save_world::digest(true);
        root::wait_for_save();  // the loader below reads the folder itself
        {
            save_load::loader first(0, false);  // makes "_backup1.sa"
            while (first.step()) {
            }
        }
        dns::ints.set("money", 2);
        dns::person_at(3).addhistory({11, 2});
        root::savegame1("", "");
        month[1] = save_world::digest(true);
        dns::ints.set("money", 3);
        dns::person_at(4).addhistory({12, 3});
        root::savegame1("", "");
        month[0] = save_world::digest(true);
        root::wait_for_save();
        for (const auto& n : f.files->names()) good[n] = f.files->read_bytes(n);
    }
    ASSERT_TRUE(good.count("ints_key_backup1.sa"));

    std::vector<std::string> targets;
    for (const auto& [n, b] : good)
        if (save_set::suffix_of("/" + n) == save_set::current) targets.push_back(n);
    ASSERT_GE(targets.size(), 20u);

    std::mt19937 gen(20261227);
    sweep_counts counts[2];  // with the manifests, and without them (a set saved before there were any)
    bool with_manifest = true;
    auto run = [&](const std::string& target, const std::string& what, const auto& damage) {
        for (const auto& n : f.files->names()) f.files->remove(n);
        f.files->not_plain.clear();
        for (const auto& [n, b] : good)
            if (with_manifest || !n.starts_with("manifest")) f.files->write_bytes(n, b);
        // A folder saved before there were manifests has never noted them.
        if (!with_manifest) platform::prefs().remove(save_set::manifest_era_pref);
        damage();
        sweep_counts& count = counts[with_manifest ? 0 : 1];
        world_builder::reset();
        root::loadgame(0);  // no frame loop: the attempts run to their end here
        ++count.cases;
        const std::string world = save_world::digest(true);
        const auto& failures = save_load::start_failures();
        const std::string where = target + " " + what + (with_manifest ? "" : " (no manifest)");
        if (world == month[0]) {
            ++count.newest;
            return;
        }
        if (world != month[1] && world != month[2]) {
            // Without a manifest a flipped digit can read as another value: what the manifest is for.
            ++count.other_world;
            EXPECT_FALSE(with_manifest) << where << ": a world that matches no save";
            return;
        }
        ++count.older;
        ASSERT_FALSE(failures.empty()) << where << ": an older month loaded without a word";
        if (failures[0].rfind("load_manifest", 0) == 0) ++count.refused_by_manifest;
        EXPECT_TRUE(kept_aside(*f.files)) << where << ": the damaged set is lost";
    };

    for (const bool manifests : {true, false}) {
        with_manifest = manifests;
        // A folder saved before there were manifests has none to damage.
        std::vector<std::string> damaged;
        for (const auto& n : targets)
            if (manifests || !n.starts_with("manifest")) damaged.push_back(n);
        for (const auto& target : damaged) {
            const platform::byte_buffer& bytes = good.at(target);
            const std::string name = "/" + target;
            for (const size_t cut : {size_t{0}, size_t{1}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
                if (cut >= bytes.size()) continue;
                run(target, "cut at " + std::to_string(cut), [&] {
                    f.files->write_bytes(name, platform::byte_view(bytes.data(), cut));
                });
            }
            for (int flip = 0; flip < 8 && !bytes.empty(); ++flip) {
                const size_t at = gen() % bytes.size();
                const auto bit = static_cast<std::uint8_t>(1u << (gen() % 8));
                run(target, "flip at " + std::to_string(at), [&] {
                    platform::byte_buffer b = bytes;
                    b[at] ^= bit;
                    f.files->write_bytes(name, b);
                });
            }
            run(target, "removed", [&] { f.files->remove(name); });
            run(target, "not a plain file", [&] { f.files->not_plain.insert(target); });
            // Swapped with the next file of the set.
            const std::string& other = damaged[(static_cast<size_t>(&target - damaged.data()) + 1) % damaged.size()];
            run(target, "swapped with " + other, [&] {
                f.files->write_bytes(name, good.at(other));
                f.files->write_bytes("/" + other, bytes);
            });
            const std::string before = target.substr(0, target.size() - 3) + "_backup.sa";
            if (good.count(before) && good.at(before) != bytes)
                run(target, "of the month before", [&] { f.files->write_bytes(name, good.at(before)); });
        }
    }
    EXPECT_GT(counts[0].older, 0);
    EXPECT_EQ(counts[0].other_world, 0);
    EXPECT_GT(counts[1].newest, 0);
    // Old saves keep loading: without manifests only the readers refuse a set, never the manifest rule.
    EXPECT_EQ(counts[1].refused_by_manifest, 0);
    for (int k = 0; k < 2; ++k)
        std::printf("save sweep %s: %zu files, %d cases: %d loaded the newest month, %d an older one (%d refused by "
                    "the manifest), %d another world\n",
                    k == 0 ? "with manifests" : "without manifests", targets.size(), counts[k].cases,
                    counts[k].newest, counts[k].older, counts[k].refused_by_manifest, counts[k].other_world);
}

}  // namespace

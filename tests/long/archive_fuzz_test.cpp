// Seeded fuzzing of the archive loader over a whole archived slot: one file of the slot damaged at a time (its
// bytes, or the text inside a compressed file), then the slot opened as a player does. Whatever the damage, the
// loader ends with the book shown or with the "memoryerr" tip, never a crash or a hang, and closing the archive
// gives back the live game unchanged.
#include <gtest/gtest.h>

#include <map>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "long/fuzz_mutator.h"
#include "long/save_damage.h"
#include "persistence/archive.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "world/dns.h"

namespace {

constexpr int rounds_per_file = 60;


TEST(ArchiveFuzz, EveryDamagedSlotFileEndsInTheBookOrMemoryerr) {
    scene_stage stage;
    save_fixture f;
    platform::log_capture quiet;
    root::register_archive_calls();
    world_builder w;
    save_world::populate(w, 10, 4);
    root::savegame1("", "");
    root::wait_for_save();
    const std::string slot = save_set::memory_suffix(4);
    root::copysavewithname(save_set::current, slot);
    dns::sf.set("memory4dname", "大梁");
    std::map<std::string, platform::byte_buffer> good;
    for (const auto& n : f.files->names())
        if (n.size() > slot.size() && n.compare(n.size() - slot.size(), slot.size(), slot) == 0)
            good[n] = f.files->read_bytes(n);
    ASSERT_GT(good.size(), 10u);
    const std::string live = save_world::digest();
    const std::string tip_path = scene_stage::in_this1("helps/Image/Text");

    fuzz_mutator m(6021);
    int shown = 0, refused = 0;
    for (const auto& [target, bytes] : good) {
        for (int round = 0; round < rounds_per_file; ++round) {
            for (const auto& [n, b] : good) f.files->write_bytes(n, b);
            f.files->write_text(target, damaged_save_file(m, *f.files, target, bytes));
            stage.ui.find(tip_path).text()->set_text("");

            root::showmemory();
            stage.ui.click("Canvas/memorylist/mask/content/bt4");
            for (int frames = 0; archive_load::running(); ++frames) {
                ASSERT_LT(frames, 500) << target << " round " << round;
                stage.ui.step_frames(1);
            }
            stage.ui.step_frames(2);
            const bool book = stage.ui.is_shown("Canvas/memory");
            const bool err = stage.ui.text_of(tip_path) == dns::af.at("memoryerr");
            ASSERT_NE(book, err) << target << " round " << round;
            (book ? shown : refused)++;
            if (book) stage.ui.click("Canvas/memory/bts/backbt");
            stage.ui.click("Canvas/memorylist/bts/enterbt");
            ASSERT_FALSE(root::archive_open());
            ASSERT_EQ(save_world::digest(), live) << target << " round " << round;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(shown, 0);
    std::printf("archive slot fuzz: %d books, %d refused\n", shown, refused);
}

}  // namespace

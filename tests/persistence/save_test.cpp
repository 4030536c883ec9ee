#include "persistence/save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "persistence/dead_family.h"
#include "persistence/load.h"
#include "persistence/save_set.h"
#include "platform/clock.h"
#include "platform/folder_worker.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/parts.h"
#include "platform/ui/view.h"
#include "rules/justice/court_requests.h"
#include "rules/world/faces.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace {

// The data folder of a process that dies: after `budget` changing operations every further operation fails,
// as if the process had been killed at that file boundary. Reads before the kill pass through.
class dying_store final : public platform::file_store {
public:
    dying_store(platform::file_store& inner, int budget) : inner_(inner), budget_(budget) {}
    bool exists(const std::string& n) const override { alive(); return inner_.exists(n); }
    long long size(const std::string& n) const override { alive(); return inner_.size(n); }
    platform::byte_buffer read_limited(const std::string& n, size_t max) const override {
        alive();
        return inner_.read_limited(n, max);
    }
    void write_bytes(const std::string& n, platform::byte_view b, platform::file_access a) override {
        spend();
        inner_.write_bytes(n, b, a);
    }
    void copy(const std::string& from, const std::string& to) override { spend(); inner_.copy(from, to); }
    void remove(const std::string& n) override { spend(); inner_.remove(n); }
    void move(const std::string& from, const std::string& to) override { spend(); inner_.move(from, to); }
    bool killed() const { return dead_; }
    int used() const { return used_; }

private:
    void alive() const {
        if (dead_) throw game_error("killed");
    }
    void spend() {
        alive();
        if (used_ == budget_) {
            dead_ = true;
            throw game_error("killed");
        }
        ++used_;
    }
    platform::file_store& inner_;
    int budget_;
    int used_ = 0;
    bool dead_ = false;
};

// Loads set 0 into a fresh world, without a frame loop; answers whether it loaded.
bool load_current() {
    root::wait_for_save();
    world_builder::reset();
    save_load::loader attempt(0);
    while (attempt.step()) {
    }
    return attempt.succeeded();
}

platform::log_capture* capture = nullptr;

std::string posted() { return save_world::posted(*capture); }

class SaveTest : public ::testing::Test {
protected:
    scene_stage stage;
    save_fixture f;
    world_builder w;
    platform::log_capture log;
    void SetUp() override {
        save_world::populate(w, 12, 4);
        capture = &log;
    }
    void TearDown() override {
        root::wait_for_save();
        save_probe::at_phase = nullptr;
        capture = nullptr;
    }
};

TEST_F(SaveTest, ASaveLoadsBackEqualAndStoresItsResumePoint) {
    root::savegame1("addday1", "");
    root::wait_for_save();
    EXPECT_FALSE(root::onsave);
    EXPECT_TRUE(dns::saveface.empty());
    EXPECT_TRUE(dns::saveinfohistory.empty());
    EXPECT_EQ(dns::sf["zpersonsface"], "1");
    EXPECT_EQ(dns::helps["savefunc"], "addday1");
    const std::string saved = save_world::digest();
    ASSERT_TRUE(load_current());
    EXPECT_EQ(save_world::digest(), saved);
    EXPECT_EQ(platform::prefs().get("uuid0"), root::_uuid);
    for (const auto& name : f.files->names()) EXPECT_EQ(name.find(".new"), std::string::npos) << name;
}

TEST_F(SaveTest, OnlyChangedDeadPersonsAreAppendedAgain) {
    root::savegame1("", "");
    root::wait_for_save();
    const auto first = f.files->read_bytes("/zdeadpersons_value0.sa");
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_EQ(f.files->read_bytes("/zdeadpersons_value0.sa"), first);
    dns::person_at(w.add().id()).live(false);  // a new death (and its face is missing: dropped at load)
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_NE(f.files->read_bytes("/zdeadpersons_value0.sa"), first);
}

TEST_F(SaveTest, AFuneralsHonourToTheDeadIsSavedWithTheirRecord) {
    // Of the populated world, which gives every person a face the load needs: a living host, a dead honoured one.
    person& host = dns::person_at(dns::liveperson.front());
    person* dead = nullptr;
    for (const auto& [id, owned] : dns::persons)
        if (!owned->live()) dead = owned.get();
    ASSERT_NE(dead, nullptr);
    person& deceased = *dead;
    root::savegame1("", "");
    root::wait_for_save();
    deceased.oc(false);  // written: the next save appends only what changed since
    const float before = deceased.pre();
    dns::acceptapply2({11, host.id(), deceased.id()});
    ASSERT_GT(dns::person_at(deceased.id()).pre(), before);
    const std::string honoured = save_world::digest();
    root::savegame1("", "");
    ASSERT_TRUE(load_current());
    EXPECT_EQ(save_world::digest(), honoured);
}

TEST_F(SaveTest, FacesAppendToTheOlderPlainPartOnceAndThenToTheCompressedOne) {
    // A set from before the compressed faces: the first save seeds the new part with the old one.
    f.files->write_text("/persons_face.sa", "{\"re\":[99,4]},");
    dns::saveface.clear();
    dns::savenewface({1, 4, 7});
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_EQ(dns::sf["zpersonsface"], "1");
    EXPECT_EQ(save_set::read_compressed_text(*f.files, "/persons_face1.sa"),
              "{\"re\":[99,4]},\"{\\\"re\\\":[1,4,7]}\",");
    // No new face: the part stays as it is.
    const auto faces = f.files->read_bytes("/persons_face1.sa");
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_EQ(f.files->read_bytes("/persons_face1.sa"), faces);
}

TEST_F(SaveTest, ARequestDuringASaveDoesNothing) {
    root::savegame1("first", "");
    root::wait_for_save();
    const auto names = f.files->names();
    root::onsave = true;
    root::savegame1("second", "");
    root::wait_for_save();
    EXPECT_EQ(dns::helps["savefunc"], "first");
    EXPECT_EQ(f.files->names(), names);
}

TEST_F(SaveTest, AFailedSaveIsFollowedByOneThatWritesAllThatWaited) {
    root::savegame1("", "");
    root::wait_for_save();
    for (int phase = 0; phase <= 7; ++phase) {
        SCOPED_TRACE(phase);
        person& late = w.add(4, 20);
        const facerecord face = dns::creatface(late.id(), 4, 0);
        dns::personsface.set(late.id(), face);
        dns::savenewface(face);
        late.addhistory({9, phase});
        dns::person_at(2).addhistory({10, phase});
        dns::ints.set("money", 1000 + phase);
        const std::string wanted = save_world::digest();
        const auto before = f.files->names();
        const std::string before_persons = f.files->read_text("/persons_value1.sa");
        save_probe::at_phase = [phase](int p) {
            if (p == phase) throw game_error("disk full");
        };
        log.clear();
        root::savegame1("", "");
        root::wait_for_save();
        save_probe::at_phase = nullptr;
        const std::string tag = "save, step " + std::to_string(phase) + ": disk full";
        EXPECT_NE(posted().find(tag), std::string::npos) << posted();
        EXPECT_FALSE(root::onsave);
        {
            std::string diff;
            for (const auto& n : f.files->names()) if (!before.count(n)) diff += "+" + n + " ";
            for (const auto& n : before) if (!f.files->names().count(n)) diff += "-" + n + " ";
            EXPECT_EQ(diff, "");
        }
        EXPECT_EQ(f.files->read_text("/persons_value1.sa"), before_persons);
        EXPECT_FALSE(dns::saveface.empty());
        EXPECT_FALSE(dns::saveinfohistory.empty());
        root::savegame1("", "");
        root::wait_for_save();
        EXPECT_EQ(save_world::digest(), wanted);
        ASSERT_TRUE(load_current());
        EXPECT_EQ(save_world::digest(), wanted);
    }
}

// What the dialog says follows what this run has loaded or committed, not what the folder holds the moment it is
// told: a folder being deleted under the save still had this reign's saves.
TEST_F(SaveTest, AFailedSaveSpeaksOfTheEarlierSaveOnlyWhenThereIsOne) {
    const auto told = [this] { return stage.shown("enter") ? stage.panel("enter/Image/Text").text_value() : ""; };
    enum class before { nothing, saved, saved_then_emptied, loaded_read_only };
    struct row {
        before done;
        size_t capacity;
        const char* said;
    };
    // A folder that cannot be written, as on a first start there; a disk too full for the set.
    const row rows[] = {{before::nothing, SIZE_MAX, "saveerr0"},          {before::nothing, 100, "savefull0"},
                        {before::saved, SIZE_MAX, "saveerr"},             {before::saved_then_emptied, SIZE_MAX, "saveerr"},
                        {before::saved_then_emptied, 100, "savefull"},    {before::loaded_read_only, SIZE_MAX, "saveerr"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.said);
        f.files->read_only = false;
        if (r.done != before::nothing) {
            root::savegame1("", "");
            root::wait_for_save();
        }
        if (r.done == before::saved_then_emptied)
            for (const auto& n : f.files->names()) f.files->remove(n);
        if (r.done == before::loaded_read_only) {
            root::forget_committed_set();  // a new run, which only loads the set
            f.files->read_only = true;
            ASSERT_TRUE(load_current());
        }
        f.files->read_only = r.capacity == SIZE_MAX;
        f.files->capacity = r.capacity;
        root::savegame1("", "");
        root::wait_for_save();
        // The month the kept save holds comes from what this run saved or loaded, not from the folder.
        const std::string month = save_load::month_words(dns::ints["year"], dns::ints["month"]);
        EXPECT_EQ(told(), dns::af.at(r.said) + (std::string(r.said) == "savefull" ? month : ""));
        f.files->capacity = SIZE_MAX;
        root::saveerr1();
    }
}

// Kills the next save (carrying change) at every file boundary in turn, from the folder as it is now: each
// time the next start loads the old world or the new one, whole. Answers how often each was seen.
std::pair<int, int> kill_at_every_boundary(save_fixture& f, const std::function<void()>& change) {
    EXPECT_TRUE(load_current());
    const std::string old_world = save_world::digest();
    change();
    const std::string new_world = save_world::digest();
    std::map<std::string, platform::byte_buffer> disk;
    for (const auto& n : f.files->names()) disk[n] = f.files->read_bytes(n);

    int old_seen = 0, new_seen = 0;
    for (int budget = 0;; ++budget) {
        SCOPED_TRACE(budget);
        // The disk and the world as they were before this save.
        for (const auto& n : f.files->names()) f.files->remove(n);
        for (const auto& [n, b] : disk) f.files->write_bytes(n, b);
        if (!load_current()) {
            ADD_FAILURE() << "the set before the save does not load";
            break;
        }
        change();
        auto dying = std::make_shared<dying_store>(*f.files, budget);
        platform::install_data_files(dying);
        root::onsave = false;
        root::savegame1("", "");
        root::wait_for_save();
        platform::install_data_files(f.files);
        const bool finished = !dying->killed();
        if (!load_current()) {
            ADD_FAILURE() << "nothing loads after " << budget << " file steps: " << posted();
            break;
        }
        const std::string loaded = save_world::digest();
        if (loaded == old_world)
            ++old_seen;
        else if (loaded == new_world)
            ++new_seen;
        else
            ADD_FAILURE() << "a mix of two saves after " << budget << " file steps";
        if (finished) break;
    }
    return {old_seen, new_seen};
}

// The records the dead-persons family of the current set holds, counted from its files.
size_t dead_records_on_disk(const platform::file_store& files) {
    size_t records = 0;
    for (int k = 0;; ++k) {
        const std::string name = save_set::numbered_file(save_set::dead_family, k, save_set::current);
        if (!files.exists(name)) return records;
        records += save_set::read_string_items(save_set::read_compressed_text(files, name),
                                               "dead", save_set::person_items)
                       .size();
    }
}

// The dead of the world, by id.
std::vector<int> dead_ids() {
    std::vector<int> ids;
    for (const auto& [id, holder] : dns::persons)
        if (!holder->live()) ids.push_back(id);
    return ids;
}

TEST_F(SaveTest, AKillAtAnyFileBoundaryLeavesTheOldSetOrTheNewOne) {
    root::savegame1("", "");
    root::wait_for_save();
    const auto [old_seen, new_seen] = kill_at_every_boundary(f, [] {
        dns::ints.set("money", 777);
        dns::person_at(3).addhistory({12, 1});
        dns::person_at(4).live(false);
        dns::events.push_back({61, 5});
    });
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 1);
}

TEST_F(SaveTest, ADeadRecordChangedInManySavesIsKeptAboutOnce) {
    const std::vector<int> dead = dead_ids();
    ASSERT_FALSE(dead.empty());
    root::savegame1("", "");
    root::wait_for_save();
    size_t most = 0;
    for (int save = 0; save < 30; ++save) {
        // One dead record changed, as a living person's feeling toward the dead changes its mirror.
        dns::person_at(dead[save % dead.size()]).addflag(1000 + save);
        root::savegame1("", "");
        root::wait_for_save();
        most = std::max(most, dead_records_on_disk(*f.files));
    }
    // Appended each time, the family would hold 30 records beside the first of each: it is written whole again
    // whenever the replaced records outnumber the kept ones.
    EXPECT_LE(most, 2 * dead.size() + 1);
    EXPECT_EQ(dead_family::records(), dead_records_on_disk(*f.files));
    const std::string saved = save_world::digest();
    ASSERT_TRUE(load_current()) << posted();
    EXPECT_EQ(save_world::digest(), saved);
    EXPECT_EQ(dead_family::records(), dead_records_on_disk(*f.files));
}

TEST_F(SaveTest, AKillWhileTheDeadAreWrittenWholeLeavesTheOldSetOrTheNewOne) {
    const std::vector<int> dead = dead_ids();
    root::savegame1("", "");
    root::wait_for_save();
    // Changed dead records appended until the next save writes the family whole.
    for (int save = 0; !dead_family::rewrite_due(dead.size()); ++save) {
        ASSERT_LT(save, 100);
        dns::person_at(dead[0]).addflag(2000 + save);
        root::savegame1("", "");
        root::wait_for_save();
    }
    const auto [old_seen, new_seen] = kill_at_every_boundary(f, [&] {
        dns::person_at(dead[1 % dead.size()]).addflag(3000);
        dns::ints.set("money", 778);
    });
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 1);
    // The save that finished wrote each dead person once.
    EXPECT_EQ(dead_records_on_disk(*f.files), dead.size());
}

// A save held on the worker until something joins it: whatever comes next must wait for it and see its set.
class HeldSave : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        root::savegame1("", "");
        root::wait_for_save();
        platform::folder_worker::hold(true);
    }
    void TearDown() override {
        platform::folder_worker::hold(false);
        SaveTest::TearDown();
    }
    // Changes the world and starts its save; the worker has not begun. Answers the world it carries.
    std::string start_changed_save() {
        dns::ints.set("money", 4321);
        dns::person_at(3).addhistory({12, 2});
        const std::string carried = save_world::digest();
        root::savegame1("", "");
        EXPECT_TRUE(root::save_running());
        EXPECT_TRUE(root::onsave);
        return carried;
    }
};

TEST_F(HeldSave, ALoadWaitsForTheRunningSaveAndReadsItsSet) {
    const std::string carried = start_changed_save();
    world_builder::reset();
    save_load::loader attempt(0);
    while (attempt.step()) {
    }
    ASSERT_TRUE(attempt.succeeded());
    EXPECT_FALSE(root::save_running());
    EXPECT_EQ(save_world::digest(), carried);
}

TEST_F(HeldSave, ASetCopyWaitsForTheRunningSave) {
    const auto before = f.files->read_bytes("/ints_value.sa");
    start_changed_save();
    root::copysavetemp();
    EXPECT_FALSE(root::save_running());
    EXPECT_NE(f.files->read_bytes("/ints_value.sa"), before);
    for (const std::string part : {"ints_value", "persons_value1", "zpersons_log0"})
        EXPECT_EQ(f.files->read_bytes("/" + part + "temp.sa"), f.files->read_bytes("/" + part + ".sa")) << part;
}

TEST_F(HeldSave, QuittingShowsTheBannerUntilTheSaveIsDone) {
    platform::ui::view& banner = stage.panel("helps1");
    banner.hide();
    EXPECT_TRUE(root::quit_ready());
    EXPECT_FALSE(banner.active());
    start_changed_save();
    EXPECT_FALSE(root::quit_ready());
    EXPECT_TRUE(banner.active());
    EXPECT_EQ(banner.at("Image/Text").text_value(), "waitsave");
    root::wait_for_save();
    EXPECT_TRUE(root::quit_ready());
}

// A program that ends while its save is still writing: the exit waits for the save, and nothing the save
// writes through has been torn down before it (an aged world's benchmark ended in a corrupted heap).
using HeldSaveDeathTest = HeldSave;
TEST_F(HeldSaveDeathTest, AProgramEndingDuringASaveExitsCleanly) {
    EXPECT_EXIT(
        {
            start_changed_save();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// What the next save writes of the faces, in its order, is the same whether the game set new faces before or
// after the worker finished the save that took the earlier ones.
TEST_F(HeldSave, TheNextSavesFacesDoNotDependOnWhenTheSaveEnded) {
    const auto queue_after = [](bool new_face_while_running) {
        dns::saveface.clear();
        for (int id : {1, 2}) dns::savenewface({id, 4, 7});
        root::savegame1("", "");
        if (new_face_while_running) dns::savenewface({3, 4, 7});
        root::wait_for_save();
        if (!new_face_while_running) dns::savenewface({3, 4, 7});
        for (int id : {4, 5}) dns::savenewface({id, 4, 7});
        std::vector<int> ids;
        for (const auto& [id, text] : dns::saveface) ids.push_back(id);
        return ids;
    };
    const std::vector<int> late = queue_after(true);
    EXPECT_EQ(late.size(), 3u);
    EXPECT_EQ(late, queue_after(false));
}

TEST_F(HeldSave, AFailureOnTheWorkerIsReportedWhenTheSaveIsCollected) {
    const auto before = f.files->read_bytes("/ints_value.sa");
    save_probe::at_phase = [](int p) {
        if (p == 3) throw game_error("disk full");
    };
    log.clear();
    start_changed_save();
    EXPECT_EQ(posted(), "");
    EXPECT_TRUE(dns::saveinfohistory.empty());  // taken by the save
    root::wait_for_save();
    EXPECT_NE(posted().find("save, step 3: disk full"), std::string::npos) << posted();
    EXPECT_FALSE(root::onsave);
    EXPECT_FALSE(dns::saveinfohistory.empty());  // put back for the next save
    EXPECT_EQ(f.files->read_bytes("/ints_value.sa"), before);
    for (const auto& name : f.files->names()) EXPECT_EQ(name.find(".new"), std::string::npos) << name;
}

// The banner routine: "waitsave", the save a frame later, "saveover" for a second, func2 once.
class SaveBanner : public SaveTest {
protected:
    platform::frame_loop& loop = stage.ui.loop;
    platform::ui::view* banner = nullptr;
    int next_calls = 0;
    void SetUp() override {
        SaveTest::SetUp();
        banner = &stage.panel("helps1");
        root::register_call("testnext", [this](const root::callarg&) { ++next_calls; });
    }
    void TearDown() override {
        root::unregister_call("testnext");
        SaveTest::TearDown();
    }
    std::string text() { return banner->at("Image/Text").text_value(); }
};

TEST_F(SaveBanner, ShowsTheBannerAndCallsTheFollowUpOnceAfterASecond) {
    root::savegame("addday1", "testnext");
    EXPECT_TRUE(banner->active());
    EXPECT_EQ(text(), "waitsave");
    EXPECT_FALSE(f.files->exists("/ints_key.sa"));
    loop.step_frames(1);
    root::wait_for_save();
    EXPECT_TRUE(f.files->exists("/ints_key.sa"));
    loop.step_frames(1);
    EXPECT_EQ(text(), "saveover");
    EXPECT_EQ(next_calls, 0);
    loop.advance_seconds(1.1);
    EXPECT_FALSE(banner->active());
    EXPECT_EQ(next_calls, 1);
    loop.advance_seconds(2.0);
    EXPECT_EQ(next_calls, 1);
}

TEST_F(SaveBanner, ATapClosesItEarlyAndTheFollowUpStillRunsOnce) {
    root::savegame("", "testnext");
    loop.step_frames(1);
    root::wait_for_save();
    loop.step_frames(1);
    ASSERT_NE(banner->button(), nullptr);
    banner->button()->click();
    EXPECT_FALSE(banner->active());
    EXPECT_EQ(next_calls, 1);
    loop.advance_seconds(1.5);
    EXPECT_EQ(next_calls, 1);
}

TEST_F(SaveBanner, SkipModeShowsNoBannerAndCallsTheFollowUpAfterTheSecondFrame) {
    root::onskip = true;
    root::savegame("", "testnext");
    EXPECT_FALSE(banner->active());
    loop.step_frames(1);
    EXPECT_EQ(next_calls, 0);
    loop.step_frames(1);
    EXPECT_EQ(next_calls, 1);
    EXPECT_FALSE(banner->active());
}

TEST_F(SaveBanner, ARefusedSaveStillClosesItsBannerAndCallsTheFollowUp) {
    root::onsave = true;
    root::savegame("x", "testnext");
    loop.step_frames(2);
    loop.advance_seconds(1.1);
    EXPECT_EQ(next_calls, 1);
    EXPECT_FALSE(f.files->exists("/ints_key.sa"));
    EXPECT_NE(dns::helps["savefunc"], "x");
}

}  // namespace

/*
 * Saves a small world, damages or rearranges the files of its sets, loads again and compares the
 * result with a digest taken before, or looks for the tag of the failed phase in the reports. Sets
 * are tried in the order ".sa", "_backup.sa", "_backup1.sa", and a new game is offered when none
 * loads. Tests run a whole load over the frame loop, step a loader by hand, or call the readers of
 * single records directly. A save has to be awaited before its files are touched, and hand-made
 * changes to files go together with taking the set back to its state before manifests.
 */
#include "persistence/load.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "persistence/cipher.h"
#include "persistence/history_rebuild.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/clock.h"
#include "platform/compress.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "rules/world/children.h"
#include "rules/world/faces.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person_json.h"

namespace {

using save_world::posted;

class LoadTest : public ::testing::Test {
protected:
    scene_stage stage;
    save_fixture f;
    world_builder w;
    platform::log_capture log;
    std::string saved;
    void SetUp() override {
        save_world::populate(w, 8, 3);
        root::savegame1("", "");
        root::wait_for_save();
        saved = save_world::digest();
    }
    // Waits for the load to end, not to succeed: one that ends in the new-game offer passes too.
    // The assertion leaves only this helper, so after a failure the calling test still goes on.
    void load() { ASSERT_TRUE(save_world::load_to_the_end(stage)) << "the load did not end"; }
    // Damage to a part of a set written before manifests, so the readers themselves meet it (the manifest
    // check has its own tests).
    void damage(const std::string& name, const std::string& bytes = "garbage") {
        f.files->write_text(name, bytes);
        save_world::before_manifests(*f.files, save_set::suffix_of(name));
    }
    // For tests that place files no save has written: all three sets are treated alike, whichever
    // one the loader or the history rebuild turns to.
    void without_manifests() {
        for (const char* suffix : {".sa", "_backup.sa", "_backup1.sa"}) save_world::before_manifests(*f.files, suffix);
    }
};

TEST_F(LoadTest, EachFallBackStepIsTakenOnADamagedSet) {
    // Three saves: ".sa" the latest, "_backup.sa" the one before; a good load makes "_backup1.sa".
    load();
    ASSERT_TRUE(f.files->exists("/ints_key_backup1.sa"));
    dns::ints.set("money", 2);
    root::savegame1("", "");
    root::wait_for_save();
    const std::string second = save_world::digest();
    dns::ints.set("money", 3);
    root::savegame1("", "");
    root::wait_for_save();

    // Here ".sa" holds money 3 and "_backup.sa" money 2, so the digest alone tells which set was
    // loaded.
    damage("/ints_value.sa");
    load();
    EXPECT_EQ(save_world::digest(), second);  // set 1, now copied to ".sa" and "_backup1.sa"
    EXPECT_NE(posted(log).find("load_ints_decry"), std::string::npos) << posted(log);
    // The damaged file has been overwritten by the good copy, so the next load would not fail on
    // it again.
    EXPECT_EQ(f.files->read_bytes("/ints_value.sa"), f.files->read_bytes("/ints_value_backup.sa"));

    // With both newer sets damaged, only "_backup1.sa" is whole, and it holds money 2 because the
    // previous load copied it there.
    damage("/persons_value1.sa");
    damage("/persons_value1_backup.sa", "");
    load();
    EXPECT_EQ(save_world::digest(), second);  // set 2
    EXPECT_NE(posted(log).find("load_novalue1err"), std::string::npos) << posted(log);

    // Earlier reports are dropped so that the tag looked for below can come only from this load.
    log.clear();
    for (const char* suffix : {".sa", "_backup.sa", "_backup1.sa"}) damage(std::string("/zpersons_log0") + suffix);
    load();
    EXPECT_TRUE(dns::persons.empty());
    EXPECT_TRUE(stage.shown("enter"));
    // Compared as a prefix, because more text may follow the message after damage; with no save at
    // all the message stands alone.
    EXPECT_EQ(stage.panel("enter/Image/Text").text_value().rfind(dns::af.at("nosavedate"), 0), 0u);
    int newgames = 0;
    // The button sends its call by name, so this lambda can count the click. It refers to a local
    // variable and must be unregistered before the test ends.
    root::register_call("newgame", [&](const root::callarg&) { ++newgames; });
    stage.click("enter/Image/bt");
    EXPECT_EQ(newgames, 1);
    root::unregister_call("newgame");
    EXPECT_NE(posted(log).find("plog_0_"), std::string::npos);
    // The failed current set is kept aside for the new game that follows.
    EXPECT_TRUE(f.files->exists("/ints_key_broken.sa"));
}

TEST_F(LoadTest, WithNoSaveAtAllTheNewGameIsOfferedWithoutAReport) {
    // The settings file stays, which shows that a folder need not be empty to count as having no
    // save.
    for (const auto& name : f.files->names())
        if (name != "prefs.json") f.files->remove(name);
    load();
    EXPECT_EQ(posted(log), "");
    EXPECT_EQ(stage.panel("enter/Image/Text").text_value(), dns::af.at("nosavedate"));
}

TEST_F(LoadTest, DamagedPartsFailTheirPhaseWithTheirTag) {
    struct row {
        const char* file;
        std::string bytes;
        const char* tag;
    };
    // A valid zlib stream of no bytes: it decompresses without error, so the failure comes later,
    // when no person can be read from it. Bytes such as "xx" already fail at decompression and
    // carry another tag.
    const std::string empty_zlib = platform::to_text(platform::compress(platform::as_bytes("")));
    const std::vector<row> rows{
        {"/ints_key.sa", "", "load_ints_decry"},
        {"/flags_value.sa", dns::EncryptDES("{\"re\":[1]}", root::_uuid), "load_flags_setre"},
        {"/persons_face1.sa", "xx", "load_noface1err"},
        {"/persons_face1.sa", platform::to_text(platform::compress(platform::as_bytes("[1,"))), "personface_"},
        {"/zdeadpersons_value0.sa", "\x78\x9c", "zdeadpersons_0_"},
        {"/persons_value1.sa", empty_zlib, "persons0_"},
        {"/zpersons_log0.sa", platform::to_text(platform::compress(platform::as_bytes("[1,\"a\"],"))), "1plog_0_"},
        {"/apply.sa", "[[],[]]", "others0_"},
        {"/onstars.sa", "[1.5]", "others5_"},
        {"/pros.sa", "{\"re\":[\"{\\\"id\\\":\\\"x\\\"}\"]}", "pros_"},
    };
    std::map<std::string, platform::byte_buffer> saved_files;
    for (const auto& n : f.files->names()) saved_files[n] = f.files->read_bytes(n);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        // A failed set is moved aside: each row starts from the saved folder.
        for (const auto& n : f.files->names()) f.files->remove(n);
        for (const auto& [n, b] : saved_files) f.files->write_bytes(n, b);
        damage(r.file, r.bytes);
        // The world is emptied as well as the folder restored, so nothing read for one row can
        // carry over into the next.
        world_builder::reset();
        // Stepped by hand instead of through root::loadgame, so that the failure text can be read
        // from the loader itself. step() returns true while work remains, and the guard gives up
        // after 200 steps.
        save_load::loader attempt(0);
        for (int guard = 0; attempt.step() && guard < 200; ++guard) {
        }
        EXPECT_FALSE(attempt.succeeded());
        EXPECT_EQ(attempt.failure().rfind(r.tag, 0), 0u) << attempt.failure();
    }
}

TEST_F(LoadTest, ALoadRunsOnePhasePerFrameShowsProgressAndResumes) {
    int resumed = 0;
    root::register_call("testresume", [&](const root::callarg&) { ++resumed; });
    dns::ints.set("money", 9);
    root::savegame1("testresume", "");
    root::wait_for_save();
    // With the world emptied, the money of 9 checked below can come only from the files.
    world_builder::reset();
    platform::frame_loop& loop = stage.ui.loop;
    root::loadgame(0);
    EXPECT_EQ(save_load::shown_progress().status, "读取世界");
    ASSERT_TRUE(stage.ui.is_shown("Canvas/canvas4"));
    platform::ui::view& bar = stage.ui.find("Canvas/canvas4/savebar");
    EXPECT_EQ(bar.width(), 0.0f);
    int frames = 0;
    float widest = 0.0f;
    // The canvas is hidden by the time the loop ends, so the bar's growth is recorded on the way
    // as the widest value met.
    while (save_load::running() && frames < 100) {
        loop.step_frames(1);
        widest = std::max(widest, bar.width());
        ++frames;
    }
    EXPECT_GT(widest, 0.0f);
    EXPECT_EQ(bar.height(), 10.0f);
    EXPECT_FALSE(stage.ui.is_shown("Canvas/canvas4"));
    // 23 frames plus two for each dead-person file and each log file (one of each here).
    EXPECT_EQ(frames, 23 + 2 + 2 - 1);
    // The call named in the save is not made in the frame that ends the load but within the next
    // two.
    EXPECT_EQ(resumed, 0);
    loop.step_frames(2);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(dns::ints["money"], 9);
    EXPECT_EQ(save_load::shown_progress().status, "");
    root::unregister_call("testresume");
}

// The load canvas's two lines: the phase on the first, the failure of the damaged set on the second while the
// older set loads; the main canvas's diagnostic line is not theirs.
TEST_F(LoadTest, TheStatusLinesShowThePhaseAndTheFailureOfADamagedSet) {
    // The load makes "_backup1.sa" and the save after it "_backup.sa", so an older set is there to
    // fall back to once ".sa" is damaged.
    load();
    root::savegame1("", "");
    root::wait_for_save();
    damage("/ints_value.sa");
    world_builder::reset();
    platform::frame_loop& loop = stage.ui.loop;
    platform::ui::view& line1 = stage.ui.find("Canvas/canvas4/Text");
    platform::ui::view& line2 = stage.ui.find("Canvas/canvas4/text0");
    // A leftover text is planted to show that a new load clears the second line before it writes
    // its own failure there.
    line2.set_text("an earlier load's failure");
    root::loadgame(0);
    EXPECT_EQ(line1.text_value(), "读取世界");
    std::vector<std::string> seconds;
    bool phase_with_failure = false;
    for (int frames = 0; save_load::running() && frames < 200; ++frames) {
        loop.step_frames(1);
        if (!stage.ui.is_shown("Canvas/canvas4")) continue;
        // Only changes are kept, so the list holds each text in the order it appeared, not one
        // entry for every frame.
        if (seconds.empty() || seconds.back() != line2.text_value()) seconds.push_back(line2.text_value());
        phase_with_failure = phase_with_failure || (!line1.text_value().empty() && !line2.text_value().empty());
    }
    const auto told = [&](const std::string& start) {
        return std::any_of(seconds.begin(), seconds.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(told("load_ints_decry"));
    EXPECT_FALSE(told("an earlier")) << "a new load starts with the line empty";
    EXPECT_TRUE(phase_with_failure) << "both lines at once";
    EXPECT_EQ(line1.text_value(), "") << "cleared when the load ends";
    EXPECT_EQ(stage.panel("errtext").text_value(), "");
}

TEST_F(LoadTest, FacesLivingRecordsAndHistoriesFollowTheirRules) {
    world_builder::reset();
    // A later face replaces an earlier one only when at least as long and with element 1 set.
    root::savesetface("{\"re\":[7,4,1,1]}");
    // Three elements against the stored four: too short. The next record is long enough but has 0
    // at element 1, so it is refused too; the five-element one after them meets both conditions
    // and replaces the face.
    root::savesetface("{\"re\":[7,4,2]}");
    root::savesetface("{\"re\":[7,0,3,3]}");
    EXPECT_EQ(*dns::personsface.find(7), (facerecord{7, 4, 1, 1}));
    root::savesetface("{\"re\":[7,3,5,5,5]}");
    EXPECT_EQ(*dns::personsface.find(7), (facerecord{7, 3, 5, 5, 5}));
    EXPECT_THROW(root::savesetface("{\"re\":[]}"), game_error);
    // A living record replaces a dead one of the same id; a person without a face is dropped and reported.
    person p;
    // Id 7 has its face from the lines above, so its records are kept. Id 8 has none, which is why
    // faces must be read before persons.
    p.id(7);
    p.live(false);
    p.save();
    root::savesetperson(write_personjson(p));
    p.live(true);
    p.save();
    root::savesetperson(write_personjson(p));
    EXPECT_TRUE(dns::person_at(7).live());
    EXPECT_FALSE(dns::person_at(7).oc());
    p.id(8);
    p.save();
    root::savesetperson(write_personjson(p));
    EXPECT_EQ(dns::find_person(8), nullptr);
    EXPECT_NE(posted(log).find("noface1_8"), std::string::npos);
}

TEST_F(LoadTest, FromYearFiveOnlyLoggingPersonsGetTheirRecords) {
    // Person 12 died in year 1; in year 4 its records are attached, in year 6 not (dead for 3 years or more).
    for (int year : {4, 6}) {
        SCOPED_TRACE(year);
        dns::ints.set("year", year);
        root::savegame1("", "");
        root::wait_for_save();
        load();
        const person& dead = dns::person_at(12);
        ASSERT_FALSE(dead.live());
        // In year 4 the person has already been dead for 3 years, so only the year-five limit lets
        // its records in. In year 6 both conditions hold and the history stays empty.
        EXPECT_EQ(dead.history.empty(), year >= 5);
        EXPECT_FALSE(dns::person_at(3).history.empty());
    }
}

TEST_F(LoadTest, ADeadRecordChangedOnAnothersBehalfLoadsChanged) {
    // A child born after its father's death, and feelings toward him, land in the dead record through the living.
    int dead_father = -1, mother = -1;
    // Takes the first dead person of sex 3 and the first living one of sex 4 who is not the ruler;
    // -1 means none was found, and the assertions below stop the test.
    for (const auto& [id, holder] : dns::persons) {
        if (!holder->live() && holder->sex() == 3 && dead_father == -1) dead_father = id;
        if (holder->live() && holder->sex() == 4 && id != dns::kingid() && mother == -1) mother = id;
    }
    ASSERT_NE(dead_father, -1);
    ASSERT_NE(mother, -1);
    const int child = dns::creatson(dead_father, mother, 3, -1, -1);
    ASSERT_NE(child, -1);
    dns::person_at(mother).setlove(dead_father, 55);
    // Checks that the dead record changed before the save; otherwise the round trip could pass
    // with nothing to carry.
    ASSERT_TRUE(dns::person_at(dead_father).cds.contains(child));
    root::savegame1("", "");
    root::wait_for_save();
    const std::string before = save_world::digest();
    load();
    EXPECT_EQ(save_world::digest(), before);
    const person& father = dns::person_at(dead_father);
    EXPECT_TRUE(father.cds.contains(child));
    EXPECT_TRUE(father.cds0.contains(child));
    EXPECT_TRUE(father.reloyalty.contains(child));
    EXPECT_EQ(father.relove.get_or(mother, 0), 55);
}

TEST_F(LoadTest, DeadPersonFilesPastAGapAreNotRead) {
    person extra;
    extra.id(50);
    extra.live(false);
    extra.save();
    // A person without a face is dropped on loading, so the face is saved with the set. Without it
    // the first check below would pass for the wrong reason.
    dns::savenewface({50, 3, 1});
    root::savegame1("", "");
    root::wait_for_save();
    const auto item = save_set::compress_text(platform::dump_json(platform::json(write_personjson(extra))) + ",");
    // The saved set has only file 0, so file 2 lies behind a missing file 1 and reading ends at
    // the gap. Adding file 1 below closes the gap.
    f.files->write_bytes("/zdeadpersons_value2.sa", item);
    without_manifests();
    load();
    EXPECT_EQ(dns::find_person(50), nullptr);
    f.files->write_bytes("/zdeadpersons_value1.sa", item);
    without_manifests();
    load();
    EXPECT_NE(dns::find_person(50), nullptr);
}

TEST_F(LoadTest, TheHistoryOfOnePersonIsRebuiltFromTheLogFilesInFileOrder) {
    load();
    auto log_file = [&](int k) { return save_set::numbered_file(save_set::log_family, k, ".sa"); };
    f.files->write_bytes(log_file(1), save_set::compress_text("[3,5,1,900],[4,5,1,901],"));
    f.files->write_bytes(log_file(2), save_set::compress_text("[3,6,1,902],"));
    // File 3 does not exist, so record 903 must not appear. Of the others, 901 belongs to person
    // 4, which leaves the record of file 0, then 900 and 902.
    f.files->write_bytes(log_file(4), save_set::compress_text("[3,9,1,903],"));
    without_manifests();
    root::resetlog(3);
    const auto& h = dns::person_at(3).history;
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0][3], 1);  // the record of file 0 first
    EXPECT_EQ(h[1][3], 900);
    EXPECT_EQ(h[2][3], 902);
    // A damaged file is reported and skipped; the next one is still read.
    f.files->write_text(log_file(1), "bad");
    without_manifests();
    root::resetlog(3);
    // The records of files 0 and 2. A rebuild replaces the history, since appending to the earlier
    // three would give five.
    EXPECT_EQ(dns::person_at(3).history.size(), 2u);
    EXPECT_NE(posted(log).find("log1_"), std::string::npos);
    // No log file 0: reported, history left empty.
    f.files->remove(log_file(0));
    // File 2 is still readable, but without file 0 nothing is taken from it, and the two records
    // held before are cleared.
    root::resetlog(3);
    EXPECT_TRUE(dns::person_at(3).history.empty());
    EXPECT_NE(posted(log).find("nolog0"), std::string::npos);
}

}  // namespace

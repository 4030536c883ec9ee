// Saves damaged as an attacker or an unlucky player would: each case is a small fixture made here from a saved
// world, and each must end in a whole load of some set, the player told when it was not the newest.
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "persistence/load.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person_json.h"
#include "world/proposal.h"

namespace {

class RobustLoad : public ::testing::Test {
protected:
    scene_stage stage;
    save_fixture f;
    world_builder w;
    platform::log_capture log;
    std::string older, newer;  // the worlds of "_backup.sa" and ".sa"
    void SetUp() override {
        save_world::populate(w, 8, 3);
        root::savegame1("", "");
        older = save_world::digest();
        dns::ints.set("month", dns::ints["month"] % 12 + 1);
        dns::ints.set("money", 77);
        root::savegame1("", "");
        newer = save_world::digest();
        root::wait_for_save();  // the fixture's bytes are the committed set's
        for (const auto& n : f.files->names()) good[n] = f.files->read_bytes(n);
    }
    std::map<std::string, platform::byte_buffer> good;
    // The two saves as SetUp left them, for the next case.
    void restore() {
        f.files->read_only = false;
        f.files->capacity = SIZE_MAX;
        f.files->not_plain.clear();
        for (const auto& n : f.files->names()) f.files->remove(n);
        for (const auto& [n, b] : good) f.files->write_bytes(n, b);
    }
    void load() { ASSERT_TRUE(save_world::load_to_the_end(stage)) << "the load did not end"; }
    std::string told() { return stage.shown("enter") ? stage.panel("enter/Image/Text").text_value() : ""; }
    void expect_fell_back(const std::string& why) {
        EXPECT_EQ(save_world::digest(), older) << why;
        ASSERT_FALSE(save_load::start_failures().empty()) << why;
        EXPECT_NE(told().find(dns::af.at("load_older")), std::string::npos) << why;
        EXPECT_TRUE(f.files->exists("/ints_key_broken.sa")) << why << ": the failed set is kept aside";
    }
};

TEST_F(RobustLoad, DeepNestingFallsBackWithoutRecursion) {
    // The error message of a deep value must not render it: a million levels would overflow the stack.
    EXPECT_THROW(platform::parse_json(std::string(100000, '[') + std::string(100000, ']'), "t", 8), game_error);
    platform::json deep = platform::json::array();
    for (int k = 0; k < 3; ++k) deep = platform::json::array({deep});
    EXPECT_EQ(platform::json_brief(deep), "a array of 1");
    const struct {
        const char* file;
        platform::byte_buffer bytes;
    } cases[] = {
        {"/zpersons_log0.sa", save_world::deflated("", "[", 1000000 / 4096 * 4096, "1],")},
        {"/onstars.sa", platform::to_bytes(std::string(100000, '[') + std::string(100000, ']'))},
        {"/gossips.sa", platform::to_bytes("[[[[1]]]]")},
        {"/persons_value1.sa", save_set::compress_text("{\"re\":[" + std::string(50000, '[') + "]}")},
    };
    for (const auto& c : cases) {
        restore();
        f.files->write_bytes(c.file, c.bytes);
        save_world::before_manifests(*f.files, save_set::current);  // a crafted set leaves it out: the readers must hold by themselves
        load();
        expect_fell_back(c.file);
        EXPECT_EQ(save_load::start_failures()[0].find("load_manifest"), std::string::npos);
    }
}

TEST_F(RobustLoad, ADecompressionBombIsRefusedAndOneBelowTheBoundCostsLittle) {
    // 200 MiB of "[0]," is beyond what a log file can hold: refused before it is parsed.
    f.files->write_bytes("/zpersons_log0.sa", save_world::deflated("", "[0],", (size_t{200} << 20) / 4));
    save_world::before_manifests(*f.files, save_set::current);
    load();
    expect_fell_back("bomb");
    EXPECT_NE(save_load::start_failures()[0].find("plog_0_"), std::string::npos) << save_load::start_failures()[0];

    // 16 MiB of records for nobody: read one by one and dropped, the set loads.
    restore();
    f.files->write_bytes("/zpersons_log1.sa", save_world::deflated("", "[999999,1,1,1],", (size_t{16} << 20) / 15));
    save_world::before_manifests(*f.files, save_set::current);  // no manifest lists a file this test adds: an older save
    load();
    EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
    EXPECT_EQ(save_world::digest(), newer);
}

TEST_F(RobustLoad, FieldsBeyondWhatTheGameMakesAreRefusedAndWithinItHeldToTheSetters) {
    person& p = *dns::persons.begin()->second;
    p.save();
    for (const auto& [slot, value] : std::vector<std::pair<int, int>>{{person::slot::pjob, INT_MAX},
                                                                      {person::slot::blacknum, INT_MIN},
                                                                      {person::slot::isgen, 1 << 30},
                                                                      {person::slot::age, (1 << 24) + 1}}) {
        const int was = p.ni[slot];
        p.ni[slot] = value;
        EXPECT_THROW(read_personjson(write_personjson(p)), game_error) << slot;
        p.ni[slot] = was;
    }
    p.ni[person::slot::isgen] = 1000;
    p.ni[person::slot::pre] = 1 << 24;
    const auto back = read_personjson(write_personjson(p));
    EXPECT_EQ(back->ni[person::slot::isgen], 100);
    EXPECT_EQ(back->pre(), 100.0f);
    // An array longer than there can be persons is refused before it is taken in.
    std::string flags = "[0";
    for (size_t k = 0; k < max_saved_array; ++k) flags += ",1";
    EXPECT_THROW(read_personjson("{\"ni\":[],\"_f\":" + flags + "],\"_t\":[]}"), game_error);

    for (const auto& [time, held] : std::vector<std::pair<int, int>>{{INT_MIN, 0}, {INT_MAX, 999}, {12, 12}}) {
        pro pr;
        pr.time = time;
        pr.save();
        EXPECT_EQ(read_projson(write_projson(pr)).time, held) << time;
    }
    // An unsigned value above the int range is refused, not wrapped to -1.
    EXPECT_THROW(read_personjson("{\"ni\":[18446744073709551615],\"_f\":[],\"_t\":[]}"), game_error);
    EXPECT_THROW(save_set::read_int_list("[[18446744073709551615]]", "t", 0), game_error);
}

// The commit of the newer month cut off after its journal: the staged files wait beside the older set.
void cut_after_journal(platform::memory_file_store& files, const std::string& older_dir_of_staged) {
    (void)older_dir_of_staged;
    platform::json entry;
    std::vector<std::string> moves;
    for (const auto& name : files.names()) {
        const std::string n = "/" + name;
        if (save_set::suffix_of(n) != save_set::current) continue;
        files.write_bytes(n + save_set::staged_ending, files.read_bytes(n));
        files.write_bytes(n, files.read_bytes(n.substr(0, n.size() - 3) + "_backup.sa"));
        moves.push_back(n);
    }
    entry["move"] = moves;
    entry["remove"] = std::vector<std::string>{};
    files.write_text(save_set::journal, platform::dump_json(entry));
}

TEST_F(RobustLoad, AFullDiskFinishesTheCommitByRenames) {
    cut_after_journal(*f.files, "");
    size_t held = 0;
    for (const auto& name : f.files->names()) held += f.files->read_bytes(name).size();
    f.files->capacity = held;  // not a byte to spare
    load();
    EXPECT_EQ(save_world::digest(), newer);
    EXPECT_TRUE(save_load::start_failures().empty());
    EXPECT_FALSE(f.files->exists(save_set::journal));
}

TEST_F(RobustLoad, AFullDiskSaveTellsThePlayerWhichMonthIsKept) {
    load();
    size_t held = 0;
    for (const auto& name : f.files->names()) held += f.files->read_bytes(name).size();
    f.files->capacity = held + 100;
    dns::ints.set("money", 99);
    root::savegame1("", "");
    root::wait_for_save();  // the worker's failure is told when the save is collected
    // The month kept, as the top bar writes it.
    const std::string kept = dns::getyear(dns::ints["year"]) + dns::getmonth(dns::ints["month"]);
    EXPECT_EQ(told(), dns::af.at("savefull") + kept.substr(0, kept.size() - 1));
    f.files->capacity = SIZE_MAX;
    load();
    EXPECT_EQ(save_world::digest(), newer);  // the last good save is whole
}

TEST_F(RobustLoad, AReadOnlyFolderReadsTheSetItsJournalPointsTo) {
    cut_after_journal(*f.files, "");
    const auto before = f.files->names();
    f.files->read_only = true;
    load();
    EXPECT_EQ(save_world::digest(), newer);
    EXPECT_TRUE(save_load::saving_off());
    EXPECT_NE(told().find(dns::af.at("load_readonly")), std::string::npos) << told();
    EXPECT_EQ(f.files->names(), before);  // nothing written
}

TEST_F(RobustLoad, AJournalNamingAnythingButSetFilesIsNotFollowed) {
    for (const char* bad : {R"({"move":["/../prefs.json"],"remove":[]})", R"({"move":[],"remove":["/"]})",
                            R"({"move":[],"remove":["prefs.json"]})", R"({"move":[],"remove":["/ints_key.sa","/x/y.sa"]})"}) {
        restore();
        f.files->write_text(save_set::journal, bad);
        load();
        EXPECT_EQ(save_world::digest(), newer) << bad;
        EXPECT_TRUE(f.files->exists("prefs.json")) << bad;
        EXPECT_TRUE(f.files->exists(save_set::damaged_journal)) << bad;
        EXPECT_FALSE(f.files->exists(save_set::journal)) << bad;
    }
}

TEST_F(RobustLoad, TheManifestCatchesMissingOtherAndMixedParts) {
    EXPECT_EQ(save_set::manifest_fault(*f.files, save_set::current), "");
    EXPECT_EQ(save_set::commit_number(*f.files, save_set::current),
              save_set::commit_number(*f.files, save_set::backup) + 1);
    const struct {
        const char* what;
        std::function<void(platform::memory_file_store&)> damage;
    } cases[] = {
        {"an optional part deleted", [](auto& fs) { fs.remove("/gossips.sa"); }},
        {"the history log deleted", [](auto& fs) { fs.remove("/zpersons_log0.sa"); }},
        {"a part of last month", [](auto& fs) { fs.copy("/ints_value_backup.sa", "/ints_value.sa"); }},
        {"one byte flipped", [](auto& fs) {
             auto b = fs.read_bytes("/helps_value.sa");
             b[b.size() / 2] ^= 1;
             fs.write_bytes("/helps_value.sa", b);
         }},
        {"a part that is no plain file", [](auto& fs) { fs.not_plain.insert("pros.sa"); }},
    };
    for (const auto& c : cases) {
        restore();
        c.damage(*f.files);
        load();
        expect_fell_back(c.what);
    }
    // A set written before manifests loads as it is; once this folder has written manifests, a set of its game
    // without one is damaged.
    restore();
    f.files->remove("/manifest.sa");
    load();
    expect_fell_back("manifest gone");
    EXPECT_EQ(save_load::start_failures()[0], "load_manifest_missing");
    restore();
    save_world::before_manifests(*f.files, save_set::current);
    load();
    EXPECT_EQ(save_world::digest(), newer);
}

// The manifests alone lost: the newest set that passes every reader's own check loads, and the player hears
// which month it holds and that it went unchecked. A set damaged beyond its manifest is still refused.
TEST_F(RobustLoad, OnlyTheManifestsLostLoadsTheNewestSetUncheckedAndSaysSo) {
    const auto unchecked_month = [&] {
        const std::string month = dns::getyear(dns::ints["year"]) + dns::getmonth(dns::ints["month"]);
        return dns::af.at("load_unchecked") + month.substr(0, month.size() - 1);
    };
    const struct {
        const char* what;
        bool newest_cut;
        const std::string& world;
    } cases[] = {{"the manifests alone", false, newer}, {"and the newest set cut", true, older}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        for (const char* m : {"/manifest.sa", "/manifest_backup.sa", "/manifest_backup1.sa"}) f.files->remove(m);
        if (c.newest_cut) {
            auto bytes = f.files->read_bytes("/persons_value1.sa");
            bytes.resize(bytes.size() / 2);
            f.files->write_bytes("/persons_value1.sa", bytes);
        }
        load();
        EXPECT_EQ(save_world::digest(), c.world);
        ASSERT_FALSE(save_load::start_failures().empty());
        EXPECT_EQ(save_load::start_failures()[0], "load_manifest_missing");
        EXPECT_EQ(told(), unchecked_month());
        // The set loaded is the current set again, and the next save gives it its manifest.
        root::savegame1("", "");
        root::wait_for_save();
        EXPECT_TRUE(f.files->exists("/manifest.sa"));
        load();
        EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
        EXPECT_EQ(save_world::digest(), c.world);
    }
}

TEST_F(RobustLoad, ATruncatedMonthIsKeptAsideAndThePlayerTold) {
    const auto bytes = f.files->read_bytes("/persons_value1.sa");
    const platform::byte_buffer cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    f.files->write_bytes("/persons_value1.sa", cut);
    load();
    expect_fell_back("truncated");
    EXPECT_EQ(f.files->read_bytes("/persons_value1_broken.sa"), cut);
    // The next save overwrites ".sa", never the set kept aside.
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_EQ(f.files->read_bytes("/persons_value1_broken.sa"), cut);
}

TEST_F(RobustLoad, AnUnknownResumePointIsReportedAndTheGameGoesOn) {
    dns::helps.set("savefunc", "nosuchscreen");
    root::savegame1("nosuchscreen", "");
    load();
    EXPECT_EQ(dns::helps["savefunc"], "nosuchscreen");
    bool reported = false;
    for (const auto& line : log.lines()) reported |= line.find("load_resume_unknown_nosuchscreen") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(dns::persons.empty());
}

TEST(DataFolder, ReadsOnlyPlainFilesWithinTheirBoundAndIsMadeAgainWhenDeleted) {
    const std::string dir = ::testing::TempDir() + "/vyr-robust-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    platform::disk_file_store store(dir);
    store.write_text("/a.sa", "12345");
    EXPECT_THROW(store.read_limited("/a.sa", 4), game_error);
    EXPECT_EQ(store.read_text("/a.sa", 5), "12345");
    std::filesystem::create_symlink(dir + "/a.sa", dir + "/link.sa");
    ::mkfifo((dir + "/fifo.sa").c_str(), 0600);
    std::filesystem::create_directory(dir + "/folder.sa");
    for (const char* odd : {"/link.sa", "/fifo.sa", "/folder.sa"}) {
        EXPECT_TRUE(store.exists(odd)) << odd;
        try {
            store.read_bytes(odd);
            ADD_FAILURE() << odd << " was read";
        } catch (const game_error& e) {
            // Reports name the file within the folder, never the player's own path.
            EXPECT_EQ(std::string(e.what()).find(dir), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
    store.write_text("/b.sa", "x");
    EXPECT_EQ(store.read_text("/b.sa"), "x");
    store.move("/b.sa", "/c.sa");
    EXPECT_FALSE(store.exists("/b.sa"));
    EXPECT_EQ(store.read_text("/c.sa"), "x");
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(RobustLoad, ALostKeyMovesTheEarlierGameAsideAndItsFilesAreNeverContinued) {
    const std::string old_log = save_set::read_compressed_text(*f.files, "/zpersons_log0.sa");
    // Another key over this game's sets (the preferences were lost): its numbered files start afresh.
    root::_uuid = "ffffffff-0000-1111-2222-333333333333";
    EXPECT_TRUE(save_set::of_another_game(*f.files, save_set::current));
    dns::person_at(3).addhistory({13, 1});
    root::savegame1("", "");
    root::wait_for_save();
    const std::string new_log = save_set::read_compressed_text(*f.files, "/zpersons_log0.sa");
    EXPECT_EQ(new_log.find(old_log), std::string::npos) << "the new game continued the old game's log";
    EXPECT_FALSE(save_set::of_another_game(*f.files, save_set::current));

    restore();
    EXPECT_TRUE(root::keeplostsets());
    EXPECT_FALSE(f.files->exists("/ints_key.sa"));
    EXPECT_FALSE(f.files->exists("/ints_key_backup.sa"));
    int kept = 0;
    for (const auto& n : f.files->names()) kept += n.starts_with("ints_key_lost") ? 1 : 0;
    EXPECT_EQ(kept, 2);  // the current set and its backup, each under its own name
    EXPECT_FALSE(root::keeplostsets());
}

}  // namespace

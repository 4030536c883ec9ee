// Parts lost between two months, sets that hold more than the game writes, saves that fail at quit: the next
// start loads the whole last month or tells the player what it loaded instead.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "persistence/load.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/folder_worker.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "rules/world/faces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person_json.h"

namespace {

class LostParts : public ::testing::Test {
protected:
    scene_stage stage;
    save_fixture f;
    world_builder w;
    platform::log_capture log;
    void SetUp() override {
        save_world::populate(w, 8, 3);
        root::savegame1("", "");
        root::wait_for_save();
    }
    void TearDown() override {
        root::wait_for_save();
        save_probe::at_phase = nullptr;
    }
    // A month's play: a new face, a new death, history records.
    void play_a_month() {
        dns::ints.set("month", dns::ints["month"] % 12 + 1);
        person& born = w.add(3, 1);
        const facerecord face = dns::creatface(born.id(), 3, 0);
        dns::personsface.set(born.id(), face);
        dns::savenewface(face);
        born.addhistory({5, 1});
        dns::person_at(4).live(false);
        dns::person_at(3).addhistory({12, 7});
    }
    void load() { ASSERT_TRUE(save_world::load_to_the_end(stage)) << "the load did not end"; }
    std::string told() { return stage.shown("enter") ? stage.panel("enter/Image/Text").text_value() : ""; }
    std::string posted() { return save_world::posted(log); }
};

TEST_F(LostParts, AFolderOrAnAppendedPartDeletedBetweenTwoMonthsIsWrittenWholeAgain) {
    std::map<std::string, platform::byte_buffer> month_one;
    for (const auto& n : f.files->names()) month_one[n] = f.files->read_bytes(n);
    const struct {
        const char* what;
        std::function<void(platform::memory_file_store&)> lose;
    } cases[] = {
        {"the whole folder", [](auto& fs) { for (const auto& n : fs.names()) fs.remove(n); }},
        {"the faces", [](auto& fs) { fs.remove("/persons_face1.sa"); }},
        {"the history log", [](auto& fs) { fs.remove("/zpersons_log0.sa"); }},
        {"the dead persons", [](auto& fs) { fs.remove("/zdeadpersons_value0.sa"); }},
        {"the history log cut short", [](auto& fs) {
             auto b = fs.read_bytes("/zpersons_log0.sa");
             b.resize(b.size() / 2);
             fs.write_bytes("/zpersons_log0.sa", b);
         }},
    };
    const std::string start = save_world::digest();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& n : f.files->names()) f.files->remove(n);
        for (const auto& [n, b] : month_one) f.files->write_bytes(n, b);
        load();
        ASSERT_EQ(save_world::digest(), start);
        c.lose(*f.files);
        play_a_month();
        const std::string wanted = save_world::digest();
        log.clear();
        root::savegame1("", "");
        root::wait_for_save();
        EXPECT_EQ(posted(), "");
        load();
        EXPECT_EQ(save_world::digest(), wanted);
        EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
        EXPECT_EQ(told(), "");
    }
}

TEST_F(LostParts, ALostLogThatMemoryDoesNotHoldWholeFailsTheSaveAndKeepsTheBackup) {
    play_a_month();  // the backup the next save makes holds less of the log than the commit after it
    root::savegame1("", "");
    root::wait_for_save();
    const auto backup = f.files->read_bytes("/zpersons_log0_backup.sa");
    f.files->remove("/zpersons_log0.sa");
    root::history_held_whole = false;  // as after a load in year 5 or later
    play_a_month();
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_NE(posted().find("save, step 6: "), std::string::npos) << posted();
    EXPECT_EQ(told(), dns::af.at("saveerr"));
    EXPECT_FALSE(f.files->exists("/zpersons_log0.sa"));  // never a set shorter than the world
    EXPECT_EQ(f.files->read_bytes("/zpersons_log0_backup.sa"), backup);
}

TEST_F(LostParts, TheNewestSetMissingAsAWholeIsToldWithTheMonthLoaded) {
    play_a_month();
    root::savegame1("", "");
    root::wait_for_save();
    for (const auto& n : f.files->names())
        if (save_set::suffix_of("/" + n) == save_set::current) f.files->remove(n);
    load();
    EXPECT_TRUE(save_load::start_failures().empty());
    // The month loaded, as the top bar writes it.
    const std::string month = dns::getyear(dns::ints["year"]) + dns::getmonth(dns::ints["month"]);
    EXPECT_EQ(told(), dns::af.at("load_missing") + month.substr(0, month.size() - 1));
}

TEST_F(LostParts, AReadOnlyFolderWithoutAJournalIsToldAtStart) {
    f.files->read_only = true;
    load();
    EXPECT_TRUE(save_load::saving_off());
    EXPECT_NE(told().find(dns::af.at("load_readonly")), std::string::npos) << told();
    EXPECT_FALSE(dns::persons.empty());
}

TEST_F(LostParts, ValuesTheRulesNeverProduceAreRefusedNamingThePart) {
    const struct {
        const char* part;
        std::function<void()> damage;
        const char* tag;
    } cases[] = {
        {"a proposal without content",
         [&] {
             f.files->write_text("/pros.sa", "{\"re\":[\"{\\\"id\\\":1,\\\"pid\\\":2,\\\"content\\\":[],\\\"time\\\":3}\"]}");
         },
         "pros_"},
        {"a person's slot at the int limit",
         [&] {
             std::string text = save_set::read_compressed_text(*f.files, "/persons_value1.sa");
             const size_t at = text.find("ni\\\":[") + 6;
             text.replace(at, text.find(',', at) - at, "2147483647");
             f.files->write_bytes("/persons_value1.sa", save_set::compress_text(text));
         },
         "persons_"},
    };
    play_a_month();
    root::savegame1("", "");  // the month before, kept as the backup
    root::wait_for_save();
    std::map<std::string, platform::byte_buffer> good;
    for (const auto& n : f.files->names()) good[n] = f.files->read_bytes(n);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        for (const auto& n : f.files->names()) f.files->remove(n);
        for (const auto& [n, b] : good) f.files->write_bytes(n, b);
        save_world::before_manifests(*f.files, save_set::current);  // the readers meet it themselves
        c.damage();
        log.clear();
        load();
        ASSERT_FALSE(save_load::start_failures().empty());
        EXPECT_EQ(save_load::start_failures()[0].rfind(c.tag, 0), 0u) << save_load::start_failures()[0];
        EXPECT_NE(posted().find(c.tag), std::string::npos);
        EXPECT_NE(told().find(dns::af.at("load_older")), std::string::npos) << told();
    }
}

// A caller may ask for a kind to be written whole (a compaction, say): the next save rewrites that family from
// the world alone, and only that save.
TEST_F(LostParts, AKindAskedWholeIsRewrittenFromTheWorldByTheNextSaveOnly) {
    const std::string dead0 = "/zdeadpersons_value0.sa";
    const std::string text = save_set::read_compressed_text(*f.files, dead0);
    // As if the last commit had written it so, manifest and all: no loss to find.
    const auto write_stale = [&] {
        save_set::transaction tx(*f.files);
        tx.write_bytes(dead0, save_set::compress_text(text + "\"stale\","));
        tx.commit();
        root::note_committed_set(0);
    };
    write_stale();
    save_set::lost_appends dead;
    dead.dead = true;
    root::write_whole_at_next_save(dead);
    root::savegame1("", "");
    root::wait_for_save();
    ASSERT_EQ(posted(), "");
    EXPECT_EQ(save_set::read_compressed_text(*f.files, dead0), text);
    const auto rewritten = f.files->read_bytes(dead0);
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_EQ(f.files->read_bytes(dead0), rewritten);

    // Asked while a save runs that took its texts before: the save after it writes the kind whole.
    write_stale();
    platform::folder_worker::hold(true);
    root::savegame1("", "");
    root::write_whole_at_next_save(dead);
    platform::folder_worker::hold(false);
    root::wait_for_save();
    EXPECT_NE(save_set::read_compressed_text(*f.files, dead0), text);
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_EQ(save_set::read_compressed_text(*f.files, dead0), text);
}

// The data folder on disk, as the game keeps it.
class DeletedWhileSaving : public LostParts {
protected:
    // On a memory-backed folder where there is one: the disk's syncs would make the test slow, not sharper.
    std::string dir = (std::filesystem::is_directory("/dev/shm") ? std::string("/dev/shm/") : ::testing::TempDir()) +
                      "vyr-deleted-" + std::to_string(::getpid());
    void SetUp() override {
        std::filesystem::remove_all(dir);
        platform::install_data_files(std::make_shared<platform::disk_file_store>(dir));
        LostParts::SetUp();
    }
    void TearDown() override {
        LostParts::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::map<std::string, std::string> folder() {
        std::map<std::string, std::string> all;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            all[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }
    void restore(const std::map<std::string, std::string>& files) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& [name, bytes] : files) std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    void save() {
        log.clear();
        root::savegame1("", "");
        root::wait_for_save();
    }
    // The save told the player nothing, and the next start loads wanted, every set passing.
    void expect_loads(const std::string& wanted) {
        EXPECT_EQ(posted(), "");
        load();
        EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
        EXPECT_EQ(save_world::digest(), wanted);
    }
};

// A part, or the whole folder, deleted at each phase of a month's save, or between its commit and the moment
// the game collects it: nothing of the world is lost. A save in flight writes the kind whole at once; a loss
// after the commit is found by the next save, which compares with what the commit wrote.
TEST_F(DeletedWhileSaving, APartOrTheFolderDeletedAtAnyMomentOfASaveLosesNothing) {
    const auto month_one = folder();
    const struct {
        const char* what;
        const char* file;  // nullptr: the whole folder
    } losses[] = {
        {"the history log", "zpersons_log0.sa"},
        {"the dead persons", "zdeadpersons_value0.sa"},
        {"the faces", "persons_face1.sa"},
        {"the whole folder", nullptr},
    };
    constexpr int after_commit = 8;
    for (const auto& loss : losses)
        for (int moment = 0; moment <= after_commit; ++moment) {
            SCOPED_TRACE(std::string(loss.what) + " at " + (moment == after_commit ? "the collection" : "phase " + std::to_string(moment)));
            restore(month_one);
            load();
            play_a_month();
            const std::string month_two = save_world::digest();
            auto lose = [&] {
                if (loss.file) std::filesystem::remove(dir + "/" + loss.file);
                else std::filesystem::remove_all(dir);
            };
            log.clear();
            if (moment == after_commit) {
                root::savegame1("", "");
                platform::folder_worker::join();
                lose();
                root::wait_for_save();
            } else {
                bool lost = false;
                save_probe::at_phase = [&](int phase) {
                    if (phase != moment || lost) return;
                    lost = true;
                    lose();
                };
                root::savegame1("", "");
                root::wait_for_save();
                save_probe::at_phase = nullptr;
                ASSERT_TRUE(lost);
                EXPECT_EQ(posted(), "");
                load();
                EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
                EXPECT_EQ(save_world::digest(), month_two);
            }
            play_a_month();
            const std::string month_three = save_world::digest();
            root::savegame1("", "");
            root::wait_for_save();
            EXPECT_EQ(posted(), "");
            load();
            EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
            EXPECT_EQ(save_world::digest(), month_three);
        }
}

// After a load from year 5 on, memory holds only part of the log: a log file deleted under a save is taken
// again from the backup, which that save made of the last commit.
TEST_F(DeletedWhileSaving, ALogFileMemoryDoesNotHoldWholeComesBackFromTheBackup) {
    root::history_held_whole = false;
    play_a_month();
    const std::string wanted = save_world::digest();
    save_probe::at_phase = [this](int phase) {
        if (phase == 3) std::filesystem::remove(dir + "/zpersons_log0.sa");
    };
    log.clear();
    root::savegame1("", "");
    root::wait_for_save();
    save_probe::at_phase = nullptr;
    EXPECT_EQ(posted(), "");
    load();
    EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
    EXPECT_EQ(save_world::digest(), wanted);
}

// The disk folder, with a hook before each copy and each write: a file deleted just as the backup copy reaches
// it, or just before the journal.
class hooked_store final : public platform::file_store {
public:
    hooked_store(std::shared_ptr<platform::file_store> inner) : inner_(std::move(inner)) {}
    std::function<void(const std::string& from)> before_copy;
    std::function<void(const std::string& name)> before_write;
    bool exists(const std::string& name) const override { return inner_->exists(name); }
    long long size(const std::string& name) const override { return inner_->size(name); }
    platform::byte_buffer read_limited(const std::string& name, size_t max_bytes) const override {
        return inner_->read_limited(name, max_bytes);
    }
    void write_bytes(const std::string& name, platform::byte_view bytes, platform::file_access access) override {
        if (before_write) before_write(name);
        inner_->write_bytes(name, bytes, access);
    }
    void copy(const std::string& from, const std::string& to) override {
        if (before_copy) before_copy(from);
        inner_->copy(from, to);
    }
    void remove(const std::string& name) override { inner_->remove(name); }
    void move(const std::string& from, const std::string& to) override { inner_->move(from, to); }

private:
    std::shared_ptr<platform::file_store> inner_;
};

TEST_F(DeletedWhileSaving, AFileDeletedUnderTheBackupCopyIsWrittenWhole) {
    auto hooked = std::make_shared<hooked_store>(platform::shared_data_files());
    platform::install_data_files(hooked);
    play_a_month();
    const std::string wanted = save_world::digest();
    bool lost = false;
    hooked->before_copy = [&](const std::string& from) {
        if (from != "/zpersons_log0.sa" || lost) return;
        lost = true;
        std::filesystem::remove(dir + from);
    };
    save();
    hooked->before_copy = nullptr;
    ASSERT_TRUE(lost);
    expect_loads(wanted);
}

// A file the copy has not reached yet deleted as the backup copy starts: the copy skips it while the manifest it
// copies lists it. The copy fails instead, the backup keeps the month before, and the save runs again.
TEST_F(DeletedWhileSaving, AFileDeletedAheadOfTheBackupCopyLeavesBothSetsLoading) {
    auto hooked = std::make_shared<hooked_store>(platform::shared_data_files());
    platform::install_data_files(hooked);
    const std::string zero = save_world::digest();
    play_a_month();
    save();  // the month the backup holds from here on
    const auto month_one = folder();
    for (const char* file : {"pros.sa", "persons_face1.sa", "zdeadpersons_value0.sa"}) {
        SCOPED_TRACE(file);
        restore(month_one);
        load();
        play_a_month();
        const std::string two = save_world::digest();
        bool lost = false;
        hooked->before_copy = [&](const std::string& from) {
            if (from != "/ints_key.sa" || lost) return;
            lost = true;
            std::filesystem::remove(dir + "/" + file);
        };
        save();
        hooked->before_copy = nullptr;
        ASSERT_TRUE(lost);
        EXPECT_EQ(save_set::manifest_fault(*hooked, save_set::backup), "");
        expect_loads(two);
        // The backup alone: the set it held before the failed copy, whole.
        for (const auto& [name, bytes] : folder())
            if (save_set::suffix_of("/" + name) == save_set::current) std::filesystem::remove(dir + "/" + name);
        expect_loads(zero);
    }
}

// A file the save continues deleted after its last look at them and before the journal: the commit lists it,
// so the save runs again before it is done, and the next start loads the month.
TEST_F(DeletedWhileSaving, AContinuedFileDeletedJustBeforeTheJournalIsWrittenAgain) {
    auto hooked = std::make_shared<hooked_store>(platform::shared_data_files());
    platform::install_data_files(hooked);
    const auto month_one = folder();
    for (const char* file : {"persons_face1.sa", "zdeadpersons_value0.sa"}) {
        SCOPED_TRACE(file);
        restore(month_one);
        load();
        // History only: the faces and the dead persons are continued as the last commit left them.
        dns::person_at(3).addhistory({12, 7});
        const std::string two = save_world::digest();
        // The journal of the commit, not the backup copy's.
        bool committing = false, lost = false;
        save_probe::at_phase = [&](int phase) { committing = phase == 7; };
        hooked->before_write = [&](const std::string& name) {
            if (name != save_set::journal || !committing || lost) return;
            lost = true;
            std::filesystem::remove(dir + "/" + file);
        };
        save();
        hooked->before_write = nullptr;
        save_probe::at_phase = nullptr;
        ASSERT_TRUE(lost);
        EXPECT_EQ(save_set::manifest_fault(*hooked, save_set::current), "");
        expect_loads(two);
    }
}

// A century's reign gives its ruler about 550,000 records; more than that still saves and loads whole.
TEST_F(LostParts, ARulerWithMoreRecordsThanTheLongestReignSavesAndLoads) {
    dns::ints.set("year", 101);
    person& ruler = dns::person_at(dns::kingid());
    for (int k = 0; k < 600000; ++k) ruler.addhistory({12 + k % 400, k, k / 7});
    const std::string wanted = save_world::digest(true);
    log.clear();
    root::savegame1("", "");
    root::wait_for_save();
    ASSERT_EQ(posted(), "");
    load();
    EXPECT_TRUE(save_load::start_failures().empty()) << save_load::start_failures()[0];
    EXPECT_TRUE(save_world::digest(true) == wanted);  // not printed: the ruler's history alone is megabytes
    EXPECT_GT(dns::person_at(dns::kingid()).history.size(), 600000u);
}

// The save that would take the history log past what a load takes fails before writing: the set stays.
TEST_F(LostParts, ASaveThatWouldPassTheLogBoundFailsAndKeepsTheSet) {
    const auto kept = f.files->read_bytes("/zpersons_log0.sa");
    root::note_committed_set(save_set::max_log_text - 8);  // as a load of a log that long leaves it
    play_a_month();
    root::savegame1("", "");
    root::wait_for_save();
    EXPECT_NE(posted().find("save, step 6: zpersons_log: more text"), std::string::npos) << posted();
    EXPECT_EQ(told(), dns::af.at("saveerr"));
    EXPECT_EQ(f.files->read_bytes("/zpersons_log0.sa"), kept);
}

// A failing save collected by a quit: the window stays until its dialog is answered; a program that ends
// before that is told of at the next start.
class QuitDuringFailingSave : public LostParts {
protected:
    void start_failing_save() {
        root::register_save_calls();
        platform::folder_worker::hold(true);
        save_probe::at_phase = [](int p) {
            if (p == 3) throw game_error("disk full");
        };
        play_a_month();
        root::savegame1("", "");
    }
    void TearDown() override {
        platform::folder_worker::hold(false);
        LostParts::TearDown();
    }
};

TEST_F(QuitDuringFailingSave, TheDialogIsAnsweredBeforeTheWindowCloses) {
    start_failing_save();
    ASSERT_TRUE(root::save_running()) << posted();
    EXPECT_FALSE(root::quit_ready());  // still writing
    platform::folder_worker::hold(false);
    root::wait_for_save();
    EXPECT_EQ(told(), dns::af.at("saveerr"));
    EXPECT_FALSE(root::quit_ready());  // the error first
    EXPECT_FALSE(root::quit_ready());
    stage.click("enter/Image/bt");
    EXPECT_TRUE(root::quit_ready());
    EXPECT_FALSE(root::failed_save_unseen());
}

TEST_F(QuitDuringFailingSave, AProgramEndedBeforeTheDialogTellsTheNextStart) {
    const std::string kept = save_world::digest();
    start_failing_save();
    platform::folder_worker::hold(false);
    root::wait_for_save();
    ASSERT_TRUE(root::failed_save_unseen());
    // The program ends here; the next start loads the month the failed save left.
    load();
    EXPECT_EQ(save_world::digest(), kept);
    EXPECT_EQ(told().rfind(dns::af.at("load_savefailed"), 0), 0u) << told();
    EXPECT_FALSE(root::failed_save_unseen());  // told once
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Lets the process use `room` bytes of address space beyond what it maps now, as a phone would.
void limit_memory(size_t room) {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room;
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_AS, &r);
}

using BoundedReadingDeathTest = LostParts;

// Each set holds more than the game writes of one kind; under a memory limit each is refused while read, the
// set before it loads, the player is told, and nothing aborts.
TEST_F(BoundedReadingDeathTest, EveryBoundIsCheckedWhileReadingUnderAMemoryLimit) {
    if (sanitized) GTEST_SKIP() << "an address-space limit and the sanitizers' shadow memory do not mix";
    play_a_month();
    root::savegame1("", "");
    root::wait_for_save();
    // Three log files of records of no one: more text than the log may hold, though each file is within its
    // own bound and no record is kept.
    const size_t log_file_records = (size_t{180} << 20) / 15;
    platform::byte_buffer one_number_gossips;
    {
        std::string text = "[";
        text.reserve(size_t{60} << 20);
        while (text.size() < (size_t{60} << 20)) text += "[0],";
        text += "[0]]";
        one_number_gossips = platform::byte_buffer(text.begin(), text.end());
    }
    const struct {
        const char* what;
        std::vector<const char*> files;
        platform::byte_buffer bytes;
    } cases[] = {
        // 250 MiB of empty person texts: more persons than a set holds.
        {"persons", {"/persons_value1.sa"}, save_world::deflated("{\"re\":[", "\"{}\",", (size_t{250} << 20) / 5, "\"{}\"]}")},
        {"one person text too long", {"/persons_value1.sa"},
         save_world::deflated("{\"re\":[\"{\\\"ni\\\":[", "0,", (size_t{17} << 20) / 2, "0]}\"]}")},
        {"a person array too long", {"/zdeadpersons_value0.sa"},
         save_world::deflated("\"{\\\"ni\\\":[],\\\"_t\\\":[],\\\"_f\\\":[0", ",1", max_saved_array + 1, "]}\",")},
        {"a history log longer than the game writes", {"/zpersons_log0.sa", "/zpersons_log1.sa", "/zpersons_log2.sa"},
         save_world::deflated("", "[999999,1,1,1],", log_file_records, "")},
        // Shapes the game never writes: gossips and history records of one number.
        {"gossips of one number", {"/gossips.sa"}, one_number_gossips},
        {"history records of one number", {"/zpersons_log0.sa"}, save_world::deflated("", "[0],", (size_t{190} << 20) / 4, "")},
        {"a record too long", {"/zpersons_log0.sa"}, save_world::deflated("[1,1,1", ",1", save_set::max_record_ints, "],")},
        {"too many faces", {"/persons_face1.sa"}, save_world::deflated("", "\"{\\\"re\\\":[1,3]}\",", save_set::face_items.items + 1, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                limit_memory(size_t{1536} << 20);
                for (const char* file : c.files) f.files->write_bytes(file, c.bytes);
                save_world::before_manifests(*f.files, save_set::current);
                if (!save_world::load_to_the_end(stage)) std::exit(2);
                const bool told_older = told().find(dns::af.at("load_older")) != std::string::npos;
                const bool refused = !save_load::start_failures().empty();
                if (!refused || !told_older || dns::persons.empty())
                    std::fprintf(stderr, "refused %d told %s\n", refused, told().c_str());
                std::exit(refused && told_older && !dns::persons.empty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace

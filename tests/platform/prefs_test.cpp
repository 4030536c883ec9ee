/*
 * Checks how the text preferences in prefs.json survive being saved, cut short, damaged, oversized
 * or blocked. A typical test puts a file into a store, in memory or in a temporary folder, opens
 * json_preferences on it and looks at the values it gives, the files left behind and the lines
 * logged. Recovery happens while the object is being opened: readable pairs are taken back, the
 * damaged text goes to prefs.json.bad and a sound file takes its place. Several tests open a
 * second object on the same store, since that one can know only what was really written.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {
using platform::file_access;

TEST(Preferences, EveryWriteIsSavedOwnerOnlyAndReadBack) {
    auto store = std::make_shared<platform::memory_file_store>();
    auto& files = *store;
    {
        platform::json_preferences prefs(store);
        EXPECT_EQ(prefs.get("uuid0"), "");
        EXPECT_EQ(prefs.get("uuid1", "none"), "none");
        EXPECT_FALSE(files.exists("prefs.json")) << "nothing written before the first write";
        // No flush follows: the file has to be there as soon as set returns, while the object is
        // still alive.
        prefs.set("uuid0", "6f9619ff-8b86-d011-b42d-00c04fc964ff");
        EXPECT_TRUE(files.exists("prefs.json"));
        EXPECT_EQ(files.access_of("prefs.json"), file_access::owner_only);
        prefs.set("username", "李白");
        prefs.set("pw", "d41d8cd98f00b204e9800998ecf8427e");
        // The last change is a removal, so the second object finding no pw shows that removing
        // reaches the file as setting does.
        prefs.remove("pw");
    }
    platform::json_preferences again(store);
    EXPECT_EQ(again.get("uuid0"), "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(again.get("username"), "李白");
    EXPECT_FALSE(again.has("pw"));
}

TEST(Preferences, AFileCutShortKeepsItsWholePairsAndSoTheSaveKey) {
    // The number is how many leading pairs are whole. In the first text the cut falls inside the
    // value of username, so uuid0 and uuid1 count and username does not; in the second it falls
    // inside the next key, after one pair; in the third uuid0 has no value, so nothing is kept.
    for (const auto& [text, kept] : std::vector<std::pair<std::string, size_t>>{
             {"{\"uuid0\":\"6f9619ff-8b86\",\"uuid1\":\"42\",\"username\":\"李", 2},
             {"{\"uuid0\":\"a\\\"b\",\"uu", 1},
             {"{\"uuid0\"", 0}}) {
        auto store = std::make_shared<platform::memory_file_store>();
        store->write_text("prefs.json", text);
        platform::log_capture log;
        platform::json_preferences prefs(store);
        EXPECT_EQ(prefs.has("uuid0"), kept > 0) << text;
        EXPECT_EQ(prefs.has("uuid1"), kept > 1) << text;
        EXPECT_FALSE(prefs.has("username")) << text;
        // Nothing has been set yet, so the copy was made by opening the preferences alone.
        EXPECT_EQ(store->read_text("prefs.json.bad"), text);
    }
    auto store = std::make_shared<platform::memory_file_store>();
    store->write_text("prefs.json", "{\"uuid0\":\"a\\\"b\",\"uu");
    // The loop above only asks whether the key is there. This checks its value: the escaped quote
    // neither ends the text early nor keeps its backslash.
    EXPECT_EQ(platform::json_preferences(store).get("uuid0"), "a\"b");
}

TEST(Preferences, ADamagedFileIsKeptAsideAndTheGameStartsWithoutIt) {
    // The flag readable marks the text that is valid JSON with one value of the wrong type; only
    // there can uuid1 be expected back.
    struct row { const char* text; bool readable; };
    for (const row r : {row{"{\"uuid0\": 7, \"abc", false}, row{"[1, 2]", false}, row{"{\"uuid0\": 5, \"uuid1\": \"7\"}", true}}) {
        auto store = std::make_shared<platform::memory_file_store>();
        auto& files = *store;
        files.write_text("prefs.json", r.text);
        platform::log_capture log;
        platform::json_preferences prefs(store);
        // The 7 and the 5 are numbers and are not turned into text, so the key counts as absent;
        // the array has no keys at all.
        EXPECT_FALSE(prefs.has("uuid0")) << r.text;
        EXPECT_EQ(files.read_text("prefs.json.bad"), r.text) << "a value of the wrong type is kept aside too";
        EXPECT_TRUE(log.contains("prefs")) << r.text;
        if (r.readable) {
            EXPECT_EQ(prefs.get("uuid1"), "7") << "text values of a readable file survive";
        }
    }
}

// A file grown past any size the game writes (a runaway write, a damaged disk) is read only at its head: the key
// there is kept, the file itself kept aside whole by its name, and a sound file written in its place.
TEST(Preferences, AHugeFileKeepsTheKeyInItsHeadAndIsKeptAsideWhole) {
    // The process id keeps runs going on at the same time out of each other's folder, and the
    // removal clears what an aborted run with the same id left.
    const auto folder = std::filesystem::temp_directory_path() / ("vyr-hugeprefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string key = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
    // The value of username is left open, so the zeros added below run on inside it and it never
    // closes. The temporary stream closes at the end of this statement, which puts the text on
    // disk before the file is resized.
    std::ofstream(folder / "prefs.json") << "{\"uuid0\":\"" << key << "\",\"uuid1\":\"8797740\",\"username\":\"";
    const std::uintmax_t huge = std::uintmax_t{2} << 30;  // sparse: the zeros after the head take no disk
    std::filesystem::resize_file(folder / "prefs.json", huge);
    auto store = std::make_shared<platform::disk_file_store>(folder.string());
    {
        platform::log_capture log;
        platform::json_preferences prefs(store);
        EXPECT_EQ(prefs.get("uuid0"), key);
        EXPECT_EQ(prefs.get("uuid1"), "8797740");
        EXPECT_FALSE(prefs.has("username"));
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "prefs.json.bad"), huge);
    // Two short pairs fit well within 200 bytes, so the new file carries none of the zeros.
    EXPECT_LT(std::filesystem::file_size(folder / "prefs.json"), 200u);
    EXPECT_EQ(platform::json_preferences(store).get("uuid0"), key) << "the next start reads the sound file";
    std::filesystem::remove_all(folder);
}

// A file past the bound is scanned whole, a part at a time: a large value written before the key (the writer's
// order puts "server" first) or pairs of junk past the head do not cost the key.
TEST(Preferences, TheKeyPastTheHeadOfALargeFileIsFound) {
    const std::string key = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
    // Ten bytes more than the bound, so that a single value or a run of spaces of this length
    // already pushes uuid0 past it.
    const size_t big = platform::json_preferences::max_file_bytes + 10;
    // The second head ends its long value with an escaped quote right before the closing one;
    // taking the escaped one for the end would put the scan out of step before it reaches uuid0.
    // The third has no long value, but blanks and then a pair whose value is an array, which must
    // be passed over.
    for (const std::string& head : {"{\"server\":\"" + std::string(big, 'h') + "\",",
                                    "{\"server\":\"" + std::string(3 * big, 'h') + "\\\"\",",
                                    "{" + std::string(big, ' ') + "\"a\":[1,\"2\"],"}) {
        auto store = std::make_shared<platform::memory_file_store>();
        const std::string text = head + "\"uuid0\":\"" + key + "\",\"uuid1\":\"7\"}";
        store->write_text("prefs.json", text);
        platform::log_capture log;
        platform::json_preferences prefs(store);
        // The size stands in for the text in the message, as the text itself is longer than the
        // bound.
        EXPECT_EQ(prefs.get("uuid0"), key) << head.size();
        EXPECT_EQ(prefs.get("uuid1"), "7");
        EXPECT_FALSE(prefs.has("server")) << "a value past the bound cannot be written back";
        EXPECT_EQ(store->read_text("prefs.json.bad"), text);
        EXPECT_EQ(platform::json_preferences(store).get("uuid0"), key) << "written back";
    }
}

// Only a file that was read and found damaged is damage: one that cannot be read at all stays as it is, and
// nothing is written over it.
TEST(Preferences, AFileThatCannotBeReadIsLeftAsItIsAndNeverWritten) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyr-unreadprefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The target of the links made below is sound and holds uuid0, so a missing key there means
    // that the link itself was refused, not its content.
    std::ofstream(folder / "real.json") << "{\"uuid0\":\"k\"}";
    auto disk = std::make_shared<platform::disk_file_store>(folder.string());
    auto memory = std::make_shared<platform::memory_file_store>();
    // Makes the memory store report the name as something other than a plain file, the counterpart
    // of the link and the directory on disk.
    memory->not_plain = {"prefs.json"};
    struct row { std::shared_ptr<platform::file_store> store; std::function<void()> make; };
    for (const row& r : {row{disk, [&] { std::filesystem::create_symlink("real.json", folder / "prefs.json"); }},
                         row{disk, [&] { std::filesystem::create_directory(folder / "prefs.json"); }},
                         row{memory, [] {}}}) {
        // Clears the link or directory of the row before. For a link, remove_all takes away the
        // link and leaves real.json alone.
        std::filesystem::remove_all(folder / "prefs.json");
        r.make();
        platform::log_capture log;
        platform::json_preferences prefs(r.store);
        EXPECT_TRUE(prefs.unreadable());
        EXPECT_FALSE(prefs.has("uuid0"));
        prefs.set("uuid0", "new");
        prefs.flush();
        EXPECT_EQ(prefs.get("uuid0"), "new") << "kept for this run";
        EXPECT_FALSE(r.store->exists("prefs.json.bad"));
        EXPECT_TRUE(log.contains("cannot be read"));
        if (r.store == disk) {
            // symlink_status looks at the link itself; status would follow it and report the plain
            // file behind it.
            const auto left = std::filesystem::symlink_status(folder / "prefs.json");
            EXPECT_TRUE(std::filesystem::is_symlink(left) || std::filesystem::is_directory(left)) << "not replaced";
        }
    }
    EXPECT_TRUE(memory->not_plain.count("prefs.json")) << "the memory store's odd file is still there";
    // Once more with a link, now opened and closed without any set, so that neither opening nor
    // destruction may replace it.
    std::filesystem::remove_all(folder / "prefs.json");
    std::filesystem::create_symlink("real.json", folder / "prefs.json");
    { platform::json_preferences prefs(disk); }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "prefs.json"));
    // A write that followed the link would leave the link in place and change its target, so the
    // target is read as well.
    std::ifstream in(folder / "real.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"uuid0\":\"k\"}");
    std::filesystem::remove_all(folder);
}

// Past a pair that does not read the scan goes on; a zeroed byte inside a text is kept in it; the first value of
// a key holds.
TEST(Preferences, TheKeyIsTakenBackWhereverTheDamageLetsItBeRead) {
    using namespace std::string_literals;
    // The texts are std::string because one holds a zero byte, where a plain C string would end.
    // Its literal is split after \0, since the digit 1 following directly would be read as part of
    // the octal escape.
    struct row { std::string text, uuid0; };
    for (const row& r : {row{"{\"uuid1\":[1, \"2\"],\"uuid0\":\"k-1\",\"x", "k-1"},
                         row{"\x01\x02 garbage \"uuid0\" : \"k-2\"}}", "k-2"},
                         row{"abc\",\"uuid0\":\"k-5\"}", "k-5"},  // the file starts inside a text
                         row{"{\"uuid0\":\"6f96\0" "19ff\",\"uuid1\":\"7\"}"s, "6f96\0" "19ff"s},
                         row{"{\"uuid0\":\"k-3\",\"uuid0\":\"k-4\",", "k-3"}}) {
        auto store = std::make_shared<platform::memory_file_store>();
        store->write_text("prefs.json", r.text);
        platform::log_capture log;
        // The first object recovers the key from the damaged text and is gone at the end of the
        // statement; the next line opens another, which reads what the first wrote back.
        EXPECT_EQ(platform::json_preferences(store).get("uuid0"), r.uuid0) << r.text;
        EXPECT_EQ(platform::json_preferences(store).get("uuid0"), r.uuid0) << "written back: " << r.text;
        EXPECT_EQ(store->read_text("prefs.json.bad"), r.text);
    }
}

// Where the sound file cannot be written, the damaged one comes back: the next start recovers from it again.
TEST(Preferences, ADamagedFileStaysWhenNothingCanBeWrittenInItsPlace) {
    auto store = std::make_shared<platform::memory_file_store>();
    store->write_text("prefs.json", "{\"uuid0\":\"k\",");
    // Set after the damaged text is stored, or that write would fail too. Only this name fails, so
    // moving the text to prefs.json.bad is not what is blocked.
    store->failing_writes = {"prefs.json"};
    platform::log_capture log;
    EXPECT_EQ(platform::json_preferences(store).get("uuid0"), "k");
    EXPECT_EQ(store->read_text("prefs.json"), "{\"uuid0\":\"k\",");
    EXPECT_FALSE(store->exists("prefs.json.bad"));
}

// The writer keeps to the bound the reader holds the file to: a value past it stays for this run, and the file
// on storage keeps the key.
TEST(Preferences, ValuesTooLargeForTheFileAreKeptForThisRunOnly) {
    auto store = std::make_shared<platform::memory_file_store>();
    platform::json_preferences prefs(store);
    prefs.set("uuid0", "k");
    platform::log_capture log;
    // The value alone fills the bound, so with its key, the quotes and uuid0 the file would exceed
    // it.
    prefs.set("username", std::string(platform::json_preferences::max_file_bytes, 'a'));
    EXPECT_EQ(prefs.get("username").size(), platform::json_preferences::max_file_bytes);
    EXPECT_TRUE(log.contains("larger than preferences can be"));
    platform::json_preferences again(store);
    EXPECT_EQ(again.get("uuid0"), "k");
    EXPECT_FALSE(again.has("username"));
    EXPECT_FALSE(store->exists("prefs.json.bad"));
}

TEST(Preferences, EachCorruptionKeepsItsOwnCopyAndNoneIsOverwritten) {
    auto store = std::make_shared<platform::memory_file_store>();
    auto& files = *store;
    platform::log_capture log;
    // One round more than there are copies. With five names, .bad and .bad.1 to .bad.4, rounds 0
    // to 4 fill them and "broken 5" finds none free: it is logged, and the older copies stay.
    for (int n = 0; n < platform::json_preferences::kept_copies + 1; ++n) {
        files.write_text("prefs.json", "broken " + std::to_string(n));
        platform::json_preferences prefs(store);
        prefs.set("uuid0", "x");  // the game writes over the damaged file once it runs
    }
    EXPECT_EQ(files.read_text("prefs.json.bad"), "broken 0");
    EXPECT_EQ(files.read_text("prefs.json.bad.1"), "broken 1");
    EXPECT_EQ(files.read_text("prefs.json.bad.4"), "broken 4");
    EXPECT_FALSE(files.exists("prefs.json.bad.5"));
    EXPECT_TRUE(log.contains("not"));
    // Saving still works after the round whose damaged text could not be kept.
    EXPECT_EQ(platform::json_preferences(store).get("uuid0"), "x");
}

TEST(Preferences, AReadOnlyFolderWithADamagedFileStartsWithDefaultsAndOneWarning) {
    auto store = std::make_shared<platform::memory_file_store>();
    store->write_text("prefs.json", "{\"uuid0\": ");
    store->read_only = true;
    platform::log_capture log;
    platform::json_preferences prefs(store);
    EXPECT_FALSE(prefs.has("uuid0"));
    // Drops the lines logged while opening, so the count below covers only the two sets and the
    // flush, which together may warn once.
    log.clear();
    prefs.set("uuid0", "a");
    prefs.set("uuid1", "b");
    prefs.flush();
    EXPECT_EQ(prefs.get("uuid0"), "a") << "kept for this run";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(store->read_text("prefs.json"), "{\"uuid0\": ");
}

TEST(Preferences, StartUpPutsThemOwnerOnlyInTheDataFolder) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyr-prefs-" + std::to_string(::getpid()));
    platform::use_data_folder(folder.string());
    platform::prefs().set("pw", "digest");
    // An exact match: any permission for group or others, or execute for the owner, fails it.
    EXPECT_EQ(std::filesystem::status(folder / "prefs.json").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Preferences keep their store even when a test swaps the data folder under them.
    platform::install_data_files(std::make_shared<platform::memory_file_store>());
    platform::prefs().set("username", "李白");
    platform::use_data_folder(folder.string());
    EXPECT_EQ(platform::prefs().get("pw"), "digest");
    EXPECT_EQ(platform::prefs().get("username"), "李白");
    // Both are global, so they are taken out again for the tests that run later; without an
    // installed object prefs() throws instead of making one.
    platform::install_prefs(nullptr);
    platform::install_data_files(nullptr);
    EXPECT_THROW(platform::prefs(), game_error);
    std::filesystem::remove_all(folder);
}

}  // namespace

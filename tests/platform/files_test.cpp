/*
 * Holds the file stores to one contract, then checks what belongs to each alone. The parameterised
 * tests run once on disk and once in memory, each with a fresh store. Separate tests cover the
 * disk store's temporary files and permissions, the memory store's recorded access and chosen
 * failures, and the program-wide store behind data_files().
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/error.h"

namespace {
namespace fs = std::filesystem;
using platform::file_access;

// A fresh folder under the system temp folder, removed again after the test.
struct temp_folder {
    fs::path path;
    temp_folder() {
        std::random_device seed;
        // Only picks a name, with two random numbers to keep simultaneous runs apart; the disk
        // store creates the folder itself.
        path = fs::temp_directory_path() / ("vyr-files-" + std::to_string(seed()) + std::to_string(seed()));
    }
    ~temp_folder() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which matters in a
        // destructor, and a folder that was never created is no error.
        fs::remove_all(path, ec);
    }
};

// The same contract holds for the disk store and the memory double.
struct store_case {
    const char* name;
    // Builds a new store for each test; the memory version ignores the path.
    std::function<std::unique_ptr<platform::file_store>(const fs::path&)> make;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const store_case& c, std::ostream* out) { *out << c.name; }

class FileStore : public testing::TestWithParam<store_case> {
protected:
    // Must stay declared before the store: members are built in order and destroyed in reverse, so
    // the path exists when the store is made and the store is gone before the folder is removed.
    temp_folder folder;
    std::unique_ptr<platform::file_store> store = GetParam().make(folder.path / "data");
};

TEST_P(FileStore, WritesReadsSizesAndReplacesWholeFiles) {
    EXPECT_FALSE(store->exists("/ints_key.sa"));
    store->write_text("/ints_key.sa", "第一次写入");
    EXPECT_TRUE(store->exists("/ints_key.sa"));
    EXPECT_TRUE(store->exists("ints_key.sa")) << "a leading slash names the same file";
    EXPECT_EQ(store->read_text("/ints_key.sa"), "第一次写入");
    // Size counts bytes, not characters: five Chinese characters of three UTF-8 bytes each make
    // 15.
    EXPECT_EQ(store->size("/ints_key.sa"), 15);

    // The shorter text must leave no tail of the longer one behind.
    store->write_text("/ints_key.sa", "x");
    EXPECT_EQ(store->read_text("/ints_key.sa"), "x");

    const platform::byte_buffer bytes{0, 1, 0xff, 0, 7};
    store->write_bytes("/persons_value1.sa", bytes);
    EXPECT_EQ(store->read_bytes("/persons_value1.sa"), bytes);
    platform::byte_buffer large(300000);
    // The first term alone repeats every 256 bytes; the second shifts the pattern every 977, so a
    // lost or swapped block would show.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31 + i / 977);
    store->write_bytes("/zpersons_log0.sa", large);
    EXPECT_EQ(store->read_bytes("/zpersons_log0.sa"), large);
    store->write_bytes("/empty.sa", {});
    EXPECT_TRUE(store->exists("/empty.sa"));
    EXPECT_EQ(store->size("/empty.sa"), 0);
}

TEST_P(FileStore, CopyOverwritesAndDeleteOfAMissingFileIsNoError) {
    store->write_text("/a.sa", "new");
    store->write_text("/b.sa", "old and longer");
    store->copy("/a.sa", "/b.sa");
    EXPECT_EQ(store->read_text("/b.sa"), "new");
    EXPECT_EQ(store->read_text("/a.sa"), "new");

    store->remove("/a.sa");
    EXPECT_FALSE(store->exists("/a.sa"));
    EXPECT_NO_THROW(store->remove("/a.sa"));
}

TEST_P(FileStore, MissingFilesAndEscapingNamesAreGameErrors) {
    EXPECT_THROW(store->read_bytes("/missing.sa"), game_error);
    EXPECT_THROW(store->size("/missing.sa"), game_error);
    EXPECT_THROW(store->copy("/missing.sa", "/b.sa"), game_error);
    // A copy that fails for want of a source must not create its target.
    EXPECT_FALSE(store->exists("/b.sa"));
    // Names may not climb out of the folder, directly or through a subfolder, nor stand for the
    // folder itself.
    for (const char* bad : {"../outside", "/../outside", "a/../../outside", "..", "", "/"})
        EXPECT_THROW(store->write_text(bad, "x"), game_error) << bad;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, FileStore,
    testing::Values(store_case{"disk", [](const fs::path& p) { return std::make_unique<platform::disk_file_store>(p.string()); }},
                    store_case{"memory", [](const fs::path&) { return std::make_unique<platform::memory_file_store>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

mode_t mode_of(const fs::path& p) {
    // Starts zeroed, so a failed stat reports the failure and returns mode 0 instead of garbage.
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

TEST(DiskFileStore, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    temp_folder folder;
    platform::disk_file_store store(folder.path.string());
    store.write_text("/ints_key.sa", "good save");
    EXPECT_EQ(fs::directory_iterator(folder.path)->path().filename(), "ints_key.sa") << "no temporary is left";

    // Something in the way of the temporary: the write fails before the target is touched.
    fs::create_directory(folder.path / "ints_key.sa.tmp");
    // The text goes first to the target's name plus .tmp; a directory of that name cannot be
    // opened for writing, so the old file is never reached.
    EXPECT_THROW(store.write_text("/ints_key.sa", "half a save"), game_error);
    EXPECT_EQ(store.read_text("/ints_key.sa"), "good save");
}

TEST(DiskFileStore, OwnerOnlyFilesStayPrivateThroughWritesAndCopies) {
    temp_folder folder;
    platform::disk_file_store store((folder.path / "new" / "data").string());
    EXPECT_EQ(mode_of(folder.path / "new" / "data"), 0700u) << "the data folder is created owner-only";

    // A temporary left by a crash with a wide mode does not widen the account file.
    std::ofstream(folder.path / "new" / "data" / "prefs.json.tmp") << "stale";
    // Set explicitly, since the umask may have narrowed the mode when the file was created.
    fs::permissions(folder.path / "new" / "data" / "prefs.json.tmp", fs::perms(0666));
    store.write_text("prefs.json", "{}", file_access::owner_only);
    EXPECT_EQ(mode_of(store.path_of("prefs.json")), 0600u);

    // No access is passed here: the copy has to take the owner-only mode from its source.
    store.copy("prefs.json", "prefs.json.bad");
    EXPECT_EQ(mode_of(store.path_of("prefs.json.bad")), 0600u);
}

TEST(MemoryFileStore, RecordsAccessAndFailsChosenWrites) {
    platform::memory_file_store store;
    store.write_text("prefs.json", "{}", file_access::owner_only);
    EXPECT_EQ(store.access_of("/prefs.json"), file_access::owner_only);
    // Names match with or without the leading slash, here as in access_of, and the refused write
    // adds no file.
    store.failing_writes.insert("/persons_face1.sa");
    EXPECT_THROW(store.write_text("/persons_face1.sa", "x"), game_error);
    EXPECT_EQ(store.names(), (std::set<std::string>{"prefs.json"}));
}

TEST(DataFiles, AskingBeforeAStoreIsInstalledIsAGameError) {
    platform::install_data_files(nullptr);
    EXPECT_THROW(platform::data_files(), game_error);
    platform::install_data_files(std::make_shared<platform::memory_file_store>());
    platform::data_files().write_text("/x", "y");
    EXPECT_EQ(platform::data_files().read_text("x"), "y");
    // The installed store outlives the test, so it is removed to leave later tests none.
    platform::install_data_files(nullptr);
}

}  // namespace

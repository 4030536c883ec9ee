#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {
using platform::file_access;

TEST(Preferences, EveryWriteIsSavedOwnerOnlyAndReadBack) {
    platform::memory_file_store files;
    {
        platform::json_preferences prefs(files);
        EXPECT_EQ(prefs.get("uuid0"), "");
        EXPECT_EQ(prefs.get("uuid1", "none"), "none");
        EXPECT_FALSE(files.exists("prefs.json")) << "nothing written before the first write";
        prefs.set("uuid0", "6f9619ff-8b86-d011-b42d-00c04fc964ff");
        EXPECT_TRUE(files.exists("prefs.json"));
        EXPECT_EQ(files.access_of("prefs.json"), file_access::owner_only);
        prefs.set("username", "李白");
        prefs.set("pw", "d41d8cd98f00b204e9800998ecf8427e");
        prefs.remove("pw");
    }
    platform::json_preferences again(files);
    EXPECT_EQ(again.get("uuid0"), "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(again.get("username"), "李白");
    EXPECT_FALSE(again.has("pw"));
}

TEST(Preferences, ADamagedFileIsKeptAsideAndTheGameStartsWithoutIt) {
    struct row { const char* text; bool damaged; };
    for (const row r : {row{"{\"uuid0\": \"abc", true}, row{"[1, 2]", true}, row{"{\"uuid0\": 5, \"uuid1\": \"7\"}", false}}) {
        platform::memory_file_store files;
        files.write_text("prefs.json", r.text);
        platform::log_capture log;
        platform::json_preferences prefs(files);
        EXPECT_FALSE(prefs.has("uuid0")) << r.text;
        EXPECT_EQ(files.exists("prefs.json.bad"), r.damaged) << r.text;
        EXPECT_TRUE(log.contains("prefs")) << r.text;
        if (r.damaged) {
            EXPECT_EQ(files.read_text("prefs.json.bad"), r.text);
        } else {
            EXPECT_EQ(prefs.get("uuid1"), "7") << "text values of a readable file survive";
        }
    }
}

TEST(Preferences, DiskFileIsOwnerOnly) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyr-prefs-" + std::to_string(::getpid()));
    {
        platform::disk_file_store files(folder.string());
        platform::json_preferences prefs(files);
        prefs.set("pw", "digest");
        EXPECT_EQ(std::filesystem::status(files.path_of("prefs.json")).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        platform::json_preferences again(files);
        EXPECT_EQ(again.get("pw"), "digest");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

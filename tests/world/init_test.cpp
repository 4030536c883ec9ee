/*
 * Exercises the launch step that settles the language, loads the texts and name lists for it and
 * fills the fixed tables for posts, head-dresses and clothes. init does the whole run, and
 * load_texts can be called alone for the text part. Both write to tables shared through dns, so
 * the fixture empties the settings store around each test. The failure cases point the assets root
 * at a temporary folder with hand-written files.
 */
#include "world/init.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "fixtures/world_builder.h"
#include "platform/assets.h"
#include "platform/error.h"
#include "world/dns.h"

namespace {

namespace fs = std::filesystem;

// Fixture for tests that change the settings store or the assets root. TearDown resets the root
// before it deletes the temporary folder, so the root never names a folder that is gone.
class LaunchInit : public ::testing::Test {
protected:
    void SetUp() override { dns::sf.clear(); }
    void TearDown() override {
        platform::set_assets_root({});
        dns::sf.clear();
        if (!temp_.empty()) fs::remove_all(temp_);
    }

    // An assets folder of our own holding the given text files (name -> content).
    void use_assets(const std::vector<std::pair<std::string, std::string>>& files) {
        // The process id keeps test programs running side by side out of each other's folder.
        // Removing the folder first also matters within one test: a second call must not find
        // files of the previous case.
        temp_ = fs::temp_directory_path() / ("vyr_init_test_" + std::to_string(::getpid()));
        fs::remove_all(temp_);
        for (const auto& [name, content] : files) {
            // Names such as text/chstext/af.json contain folders, and ofstream does not create
            // them.
            fs::create_directories((temp_ / name).parent_path());
            // The stream is a temporary that closes at the end of this statement, so the content
            // is written out before the root is switched.
            std::ofstream(temp_ / name) << content;
        }
        platform::set_assets_root(temp_);
    }

    world_builder world_;
    fs::path temp_;
};

TEST_F(LaunchInit, FirstLaunchChoosesSimplifiedAndLaterSettingsChooseTheirTable) {
    struct launch {
        const char* setting;  // nullptr: the settings store has no "lan" yet
        const char* stored;
        const char* left_minister;  // post 12 in the table loaded
    };
    // Only "1" selects the second table. With no setting, or an unknown one such as "2", init
    // falls back to the first table and stores "0" in its place.
    for (const launch& l : {launch{nullptr, "0", "左仆射"}, launch{"2", "0", "左仆射"}, launch{"", "0", "左仆射"},
                            launch{"0", "0", "左仆射"}, launch{"1", "1", "左僕射"}}) {
        SCOPED_TRACE(l.setting ? l.setting : "(none)");
        // init stores its choice under "lan", so without this clear a launch would start from the
        // value the previous one left.
        dns::sf.clear();
        if (l.setting) dns::sf.set("lan", l.setting);
        dns::init();
        EXPECT_EQ(dns::sf["lan"], l.stored);
        EXPECT_EQ(dns::af.at("job12"), l.left_minister);
        EXPECT_EQ(dns::lf.at("lan0"), "简体中文");
        EXPECT_EQ(dns::lf.at("lan1"), "繁體中文");
        EXPECT_TRUE(dns::root0);
    }
}

TEST_F(LaunchInit, NameListsHoldTheReservedFamilyNamesAtTheEnd) {
    for (const char* setting : {"0", "1"}) {
        dns::sf.set("lan", setting);
        dns::load_texts();
        // Native persons draw family names 0 to size - 4; the noble clan at 503 must be among them, and the
        // last three (two foreign kingdoms and the nation-11 look) never are.
        ASSERT_GE(dns::namel.size(), 507u);
        EXPECT_LE(503u, dns::namel.size() - 4);
        // A set drops repeats, so equal sizes mean that no family name occurs twice.
        EXPECT_EQ(std::set<std::string>(dns::namel.begin(), dns::namel.end()).size(), dns::namel.size());
        for (const auto* list : {&dns::namel, &dns::namef3, &dns::namef4, &dns::soulname})
            for (const std::string& name : *list) EXPECT_FALSE(name.empty()) << setting;
        EXPECT_GE(dns::namef3.size(), 100u);
        EXPECT_GE(dns::namef4.size(), 100u);
        EXPECT_GE(dns::soulname.size(), 30u);
    }
    dns::sf.set("lan", "0");
    dns::load_texts();
    // Family names are addressed by position, so a name inserted earlier in the list would shift
    // these two and be noticed here.
    EXPECT_EQ(dns::namel[166], "卢");
    EXPECT_EQ(dns::namel[503], "崔");
}

TEST_F(LaunchInit, EmptyPiecesOfANameListStayAsEmptyNames) {
    EXPECT_EQ(dns::split_names("赵,钱,"), (std::vector<std::string>{"赵", "钱", ""}));
    EXPECT_EQ(dns::split_names("赵,,孙"), (std::vector<std::string>{"赵", "", "孙"}));
    EXPECT_EQ(dns::split_names(""), (std::vector<std::string>{""}));

    // Each list has its gap in a different spot, at the end or at the start. No language is
    // stored, and load_texts then reads the table under chstext.
    use_assets({{"text/lan.json", R"({"lan0": "a"})"},
                {"text/chstext/af.json",
                 R"({"allnamel": "赵,钱,", "allnamef": "甲", "allnamef1": "乙,", "soulname": ",永"})"}});
    dns::load_texts();
    EXPECT_EQ(dns::namel, (std::vector<std::string>{"赵", "钱", ""}));
    EXPECT_EQ(dns::namef4, (std::vector<std::string>{"乙", ""}));
    EXPECT_EQ(dns::soulname, (std::vector<std::string>{"", "永"}));
}

TEST_F(LaunchInit, BadTextAssetsFailAtTheirStep) {
    // A complete set of name lists, so that the cases using it have just one defect, for instance
    // the number under "n1".
    const std::string names = R"("allnamel": "a", "allnamef": "b", "allnamef1": "c", "soulname": "d")";
    struct bad {
        const char* what;
        std::string lan, table;
    };
    for (const bad& b : {bad{"table missing", R"({"lan0": "x"})", ""},
                         bad{"not an object", R"({"lan0": "x"})", "[1, 2]"},
                         bad{"not JSON", R"({"lan0": "x"})", "{\"a\": "},
                         bad{"a value not a string", R"({"lan0": "x"})", "{" + names + ", \"n1\": 1}"},
                         bad{"a name list missing", R"({"lan0": "x"})", R"({"allnamel": "a"})"},
                         bad{"language names not strings", R"({"lan0": 3})", "{" + names + "}"}}) {
        SCOPED_TRACE(b.what);
        std::vector<std::pair<std::string, std::string>> files{{"text/lan.json", b.lan}};
        // The first case writes no table file at all, which tests a missing file apart from a
        // malformed one.
        if (!b.table.empty()) files.push_back({"text/chstext/af.json", b.table});
        use_assets(files);
        EXPECT_THROW(dns::load_texts(), game_error);
    }
}

TEST_F(LaunchInit, RunningTwiceLeavesTheSameTables) {
    dns::init();
    const auto jobstate = dns::jobstate.keys();
    const auto pjobstate = dns::pjobstate.keys();
    const auto hair3 = dns::hair3h.keys();
    // auto makes a copy here, so the second init cannot change the value it is compared with.
    const auto first_jobc = dns::jobc;
    dns::init();
    EXPECT_EQ(dns::jobstate.keys(), jobstate);
    EXPECT_EQ(dns::pjobstate.keys(), pjobstate);
    EXPECT_EQ(dns::hair3h.keys(), hair3);
    EXPECT_EQ(dns::jobc, first_jobc);
    // Fixed sizes as well, because comparing two runs would not notice an entry missing from both.
    EXPECT_EQ(dns::jobstate.size(), 180u);
    EXPECT_EQ(dns::pjobstate.size(), 35u);
}

TEST_F(LaunchInit, HeadDressAndClothTables) {
    dns::init();
    EXPECT_EQ(dns::hair3h.size(), 47u);
    EXPECT_EQ(dns::hair4h.size(), 33u);
    EXPECT_EQ(dns::cloth3h.size(), 51u);
    EXPECT_EQ(dns::cloth4h.size(), 41u);
    // Key 24: layers 0, 1, 4 and 5 for sex code 4, layer 1 alone for sex code 3.
    EXPECT_EQ(dns::hair4h.at(24), (std::array<int, 6>{1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(dns::hair3h.at(24), (std::array<int, 6>{0, 1, 0, 0, 0, 0}));
    // The position in the array is the layer: key 105 has layers 2 and 4 for sex code 3.
    EXPECT_EQ(dns::hair3h.at(105), (std::array<int, 6>{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(dns::hair4h.at(110), (std::array<int, 6>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(dns::cloth3h.at(13), (std::array<int, 2>{0, 1}));
    EXPECT_EQ(dns::cloth4h.at(61), (std::array<int, 2>{1, 1}));
    EXPECT_EQ(dns::cloth4h.at(110), (std::array<int, 2>{1, 0}));
    // A key without any layer has no entry, rather than an entry full of zeros, so callers must
    // test for it.
    EXPECT_FALSE(dns::hair3h.contains(2));
    EXPECT_FALSE(dns::cloth4h.contains(1));
}

TEST(AssetNames, StayInsideTheAssetsFolder) {
    EXPECT_EQ(platform::asset_path("text/lan", ".json"), platform::assets_root() / "text/lan.json");
    EXPECT_TRUE(platform::asset_exists("text/chstext/af", ".json"));
    EXPECT_FALSE(platform::asset_exists("text/none", ".json"));
    // Refused are an empty name, an absolute path and names that climb out with "..", even when
    // they begin inside the folder as text/../../x does.
    for (const char* bad : {"", "../secret", "text/../../x", "/etc/passwd"})
        EXPECT_THROW(platform::asset_path(bad, ".json"), game_error) << bad;
    EXPECT_THROW(platform::read_asset_text("text/none", ".json"), game_error);
}

}  // namespace

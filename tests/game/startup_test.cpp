#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "fixtures/scripted_random.h"
#include "fixtures/shell_scene.h"
#include "game/game_reset.h"
#include "game/install_id.h"
#include "game/new_game.h"
#include "game/startup.h"
#include "persistence/cipher.h"
#include "persistence/load.h"
#include "persistence/save_set.h"
#include "platform/folder_lock.h"
#include "platform/guid.h"
#include "platform/log.h"
#include "shell/namedcall.h"
#include "shell/notices.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/stores.h"

namespace {

const std::regex guid_form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

constexpr const char* chooser = "Canvas/canvas3/lanchoose";

// The current set as far as the key is concerned: its counters under the cipher of id, and a manifest naming
// id's game. The other parts are missing, so a load fails past the key.
void write_keyed_set(platform::memory_file_store& files, const std::string& id) {
    mydicint ints;
    ints.set("year", 3);
    files.write_text("/ints_key.sa", dns::EncryptDES(ints.keytojson(), id));
    files.write_text("/ints_value.sa", dns::EncryptDES(ints.valuetojson(), id));
    files.write_text(save_set::manifest_part + save_set::current,
                     "{\"commit\":1,\"game\":\"" + save_set::game_identity(id) + "\",\"files\":{}}");
}

bool any_named(const platform::memory_file_store& files, const std::string& part) {
    for (const auto& name : files.names())
        if (name.find(part) != std::string::npos) return true;
    return false;
}

// Steps the load until it tells its end.
std::string told_after_load(shell_scene& scene) {
    for (int i = 0; i < 200 && !scene.shown("enter"); ++i) scene.ui.step_frames(1);
    return scene.shown("enter") ? scene.ui.text_of(scene.in_this1("enter/Image/Text")) : "";
}

TEST(guid, new_identifiers_are_random_version_4_in_the_hyphenated_lower_case_form) {
    const std::string a = platform::new_guid();
    const std::string b = platform::new_guid();
    EXPECT_TRUE(std::regex_match(a, guid_form)) << a;
    EXPECT_NE(a, b);
    std::array<std::uint8_t, 16> ones;
    ones.fill(0xff);
    EXPECT_EQ(platform::guid_text(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
}

TEST(start, a_first_launch_stores_both_identifiers_before_the_language_chooser_shows) {
    shell_scene scene;
    scene.use_cast(small_cast());
    root::start();

    const std::string uuid = scene.prefs().get("uuid0");
    EXPECT_TRUE(std::regex_match(uuid, guid_form)) << uuid;
    EXPECT_EQ(root::_uuid, uuid);
    const std::string number = scene.prefs().get("uuid1");
    ASSERT_FALSE(number.empty());
    EXPECT_LT(std::stoll(number), 10000000);
    EXPECT_EQ(root::_uuidnum, number);
    // Saved at once: a fresh reader of the file sees them.
    platform::json_preferences reread(scene.files);
    EXPECT_EQ(reread.get("uuid0"), uuid);

    EXPECT_TRUE(scene.ui.is_shown(chooser));
    EXPECT_FALSE(scene.ui.find(std::string(chooser) + "/bg").button()->interactable());
    EXPECT_EQ(scene.ui.text_of(std::string(chooser) + "/Image/bt1/Text"), dns::lf.at("lan1"));
    EXPECT_EQ(screen_calls::count("loadgame"), 0);

    // The choice reloads the texts of that language, then the new game opens the creation panel.
    scene.ui.click(std::string(chooser) + "/Image/bt1");
    EXPECT_EQ(dns::sf["lan"], "1");
    EXPECT_FALSE(scene.ui.is_shown("Canvas/canvas3"));
    EXPECT_NE(dns::af.at("nonamed").find("國號"), std::string::npos) << dns::af.at("nonamed");
    EXPECT_EQ(scene.ui.find("Canvas/canvas2/mask").animation_player()->current_state(), "mask");
    EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/startgame"));
    EXPECT_EQ(dns::kingid(), 1);
}

TEST(start, later_launches_read_the_identifiers_and_load_the_save) {
    struct launch {
        const char* uuid1;  // "" when missing
        const char* expected_uuid1;
    };
    for (launch l : {launch{"42", "42"}, launch{"", "0"}}) {
        shell_scene scene;
        scene.prefs().set("uuid0", "0e1f2a3b-0000-4000-8000-000000000001");
        if (*l.uuid1) scene.prefs().set("uuid1", l.uuid1);
        scene.prefs().set("username", "lan");
        scene.files->write_text("/ints_key.sa", "not a save");
        scripted_random draws{};
        if (!*l.uuid1) draws.push(0.0);
        platform::log_capture log;
        root::start();
        for (int i = 0; i < 100 && !log.contains("loadbreak"); ++i) scene.ui.step_frames(1);
        EXPECT_EQ(root::_uuid, "0e1f2a3b-0000-4000-8000-000000000001");
        EXPECT_EQ(scene.prefs().get("uuid0"), "0e1f2a3b-0000-4000-8000-000000000001");
        EXPECT_EQ(scene.prefs().get("uuid1"), l.expected_uuid1);
        EXPECT_EQ(root::_username, "lan");
        // The load was started: with nothing readable it falls back through the sets.
        EXPECT_TRUE(log.contains("loadbreak"));
        // The notice ticker runs: a queued notice is shown within half a second.
        root::lotexts = {{41, 0, 1}};
        scene.ui.advance_seconds(0.5);
        EXPECT_TRUE(root::lotexts.empty());
        EXPECT_FALSE(scene.ui.is_shown("Canvas/canvas3"));
    }
}

TEST(start, a_later_launch_with_no_save_to_read_offers_a_new_game) {
    shell_scene scene;
    scene.use_cast(small_cast());
    scene.prefs().set("uuid0", "0e1f2a3b-0000-4000-8000-000000000001");
    scene.prefs().set("uuid1", "7");
    scene.files->write_text("/ints_key.sa", "not a save");
    root::start();
    for (int i = 0; i < 100 && !scene.shown("enter"); ++i) scene.ui.step_frames(1);
    ASSERT_TRUE(scene.shown("enter"));
    EXPECT_EQ(scene.ui.text_of(scene.in_this1("enter/Image/Text")).rfind(dns::af.at("nosavedate"), 0), 0u);
    scene.click("enter/Image/bt");
    EXPECT_TRUE(scene.shown("startgame"));
    EXPECT_EQ(dns::kingid(), 1);
}

// The first start quit at the language choice: only the preferences are in the folder, and no save was lost.
TEST(start, a_later_launch_that_never_began_a_game_starts_as_the_first_did) {
    shell_scene scene;
    scene.use_cast(small_cast());
    scene.prefs().set("uuid0", "0e1f2a3b-0000-4000-8000-000000000001");
    scene.prefs().set("uuid1", "7");
    platform::log_capture log;
    root::start();
    EXPECT_TRUE(scene.ui.is_shown(chooser));
    EXPECT_FALSE(scene.shown("enter"));
    EXPECT_FALSE(log.contains("loadbreak"));
    EXPECT_EQ(root::_uuid, "0e1f2a3b-0000-4000-8000-000000000001");
    scene.ui.click(std::string(chooser) + "/Image/bt0");
    EXPECT_TRUE(scene.shown("startgame"));
    EXPECT_FALSE(scene.shown("enter"));
}

// A damaged preferences file can leave a zeroed byte in the install id, inserted or in place of a character;
// the sets' manifests tell which reading is their key. An id they do not name, or none (a value that is not
// text), is a lost key: the sets are moved aside, never continued, before a new key is stored.
TEST(start, a_damaged_install_id_is_taken_back_as_the_sets_name_it_or_their_sets_kept_aside) {
    using namespace std::string_literals;
    const std::string id = "0e1f2a3b-0000-4000-8000-000000000001";
    const std::string zeroed = "0e1f2a3b-0000-4000-8000-00000000000\0"s;
    struct row {
        std::string prefs;  // the file as the damage left it
        std::string named;  // the install id the sets' manifest names the game of
        std::string kept;   // the key the start takes; "" for a lost one
    };
    for (const row& r : {row{"{\"uuid0\":\"0e1f2a3b-0000-4000-8000-0000\0" "00000001\",\"uuid1\":\"7\"}"s, id, id},
                         row{"{\"uuid0\":\"" + zeroed + "\",\"uuid1\":\"7\"}", zeroed, zeroed},
                         row{"{\"uuid0\":\"" + zeroed + "\",\"uuid1\":\"7\"}", id, id},  // one character off
                         row{"{\"uuid0\":12345,\"uuid1\":\"7\"}", id, ""}}) {
        shell_scene scene;
        scene.use_cast(small_cast());
        scene.files->write_text("prefs.json", r.prefs);
        write_keyed_set(*scene.files, r.named);
        platform::log_capture log;
        platform::install_prefs(std::make_unique<platform::json_preferences>(scene.files));
        root::start();
        EXPECT_TRUE(scene.files->exists("prefs.json.bad")) << "the damaged file is kept";
        EXPECT_EQ(platform::json_preferences(scene.files).get("uuid0"), root::_uuid) << "stored whole";
        bool moved_aside = false;
        for (const auto& name : scene.files->names()) moved_aside = moved_aside || name.find("_lost") != std::string::npos;
        if (!r.kept.empty()) {
            EXPECT_EQ(root::_uuid, r.kept);
            EXPECT_FALSE(moved_aside);
            EXPECT_FALSE(scene.ui.is_shown(chooser)) << "a later launch: the load, no new game";
        } else {
            EXPECT_TRUE(std::regex_match(root::_uuid, guid_form)) << root::_uuid;
            EXPECT_TRUE(moved_aside);
            EXPECT_FALSE(scene.files->exists("/ints_key.sa"));
            EXPECT_TRUE(scene.ui.is_shown(chooser));
        }
    }
}

// An install id changed by a flipped bit or a hand edit, the file still sound: the id that names the sets' game
// and opens them is taken back (from the copy kept beside the sets, or one character away) and the player told;
// failing that the sets are kept aside whole, not called damaged. An id changed where the cipher does not look
// still opens them, and they load as they always did.
TEST(start, a_changed_install_id_is_taken_back_or_the_sets_are_kept_aside_whole) {
    const std::string id = "0e1f2a3b-0000-4000-8000-000000000001";
    struct row {
        std::string stored;  // uuid0 as the file holds it
        bool copy;           // the id kept beside the sets
        std::string taken;   // the id the start takes ("" for a new one)
        const char* told;    // the notice
    };
    for (const row& r : {row{"0e1f2X3b-0000-4000-8000-000000000001", false, id, "load_keyrecovered"},
                         row{"0eXY2a3b-0000-4000-8000-000000000001", true, id, "load_keyrecovered"},
                         row{"0eXY2a3b-0000-4000-8000-000000000001", false, "", "load_keymismatch"},
                         row{"0e1f2a3b-0000-4000-8000-0000000000YZ", false, "0e1f2a3b-0000-4000-8000-0000000000YZ", ""}}) {
        shell_scene scene;
        scene.use_cast(small_cast());
        write_keyed_set(*scene.files, id);
        if (r.copy) scene.files->write_text(root::kept_install_id, id);
        const platform::byte_buffer set_key = scene.files->read_bytes("/ints_key.sa");
        scene.prefs().set("uuid0", r.stored);
        scene.prefs().set("uuid1", "7");
        platform::log_capture log;
        root::start();
        if (r.taken.empty()) {
            EXPECT_FALSE(any_named(*scene.files, "_broken")) << r.stored << ": whole sets are never called damaged";
            EXPECT_TRUE(std::regex_match(root::_uuid, guid_form)) << r.stored;
            EXPECT_FALSE(scene.files->exists("/ints_key.sa"));
            std::string kept;
            for (const auto& name : scene.files->names())
                if (name.starts_with("ints_key_lost")) kept = name;
            ASSERT_FALSE(kept.empty()) << r.stored;
            EXPECT_EQ(scene.files->read_bytes(kept), set_key) << "kept aside whole";
            scene.ui.click(std::string(chooser) + "/Image/bt0");
            ASSERT_TRUE(scene.shown("enter"));
            EXPECT_EQ(scene.ui.text_of(scene.in_this1("enter/Image/Text")), dns::af.at(r.told));
        } else {
            EXPECT_EQ(root::_uuid, r.taken) << r.stored;
            EXPECT_EQ(platform::json_preferences(scene.files).get("uuid0"), r.taken) << "taken back in the file";
            EXPECT_FALSE(any_named(*scene.files, "_lost")) << r.stored;
            EXPECT_FALSE(scene.ui.is_shown(chooser));
            const std::string told = told_after_load(scene);
            EXPECT_EQ(told.find(dns::af.at("load_keyrecovered")) != std::string::npos, *r.told != 0) << told;
        }
        EXPECT_EQ(scene.files->read_text(root::kept_install_id), root::_uuid) << "the key in use is kept beside the sets";
    }
}

// Two losses of the key in one second each keep their own sets.
TEST(start, two_lost_keys_in_one_second_keep_both_earlier_games) {
    shell_scene scene;
    for (const std::string id : {"0e1f2a3b-0000-4000-8000-00000000000a", "9e9f9a9b-0000-4000-8000-00000000000b"}) {
        write_keyed_set(*scene.files, id);
        ASSERT_TRUE(root::keeplostsets());
    }
    std::set<std::string> kept;
    for (const auto& name : scene.files->names())
        if (name.starts_with("ints_key_lost")) kept.insert(scene.files->read_text(name));
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_FALSE(scene.files->exists("/ints_key.sa"));
}

// Another running game holds the folder: nothing is read or written, and the player is told why.
TEST(start, a_folder_in_use_by_another_game_is_left_alone_and_said_so) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyr-inuse-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json") << "{\"uuid0\":\"0e1f2a3b-0000-4000-8000-000000000001\"}";
    const int other = ::open((folder / platform::folder_lock_file).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        shell_scene scene;
        const std::string before = root::_uuid;
        platform::use_data_folder(folder.string());
        EXPECT_EQ(platform::data_folder_state(), platform::folder_state::in_use);
        EXPECT_FALSE(platform::data_files().writable());
        root::start();
        ASSERT_TRUE(scene.shown("fatalerror"));
        EXPECT_EQ(scene.ui.text_of(scene.in_this1("fatalerror/Text")), dns::af.at("folder_in_use"));
        EXPECT_FALSE(scene.ui.is_shown(chooser));
        EXPECT_EQ(root::_uuid, before) << "the preferences were not read";
    }
    ::close(other);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"prefs.json", platform::folder_lock_file}));
    platform::release_folder_lock();
    std::filesystem::remove_all(folder);
}

// A preferences file the game cannot read (another account's, a link) is no lost key: it and the saves stay as
// they are, no key is written, and the player is told this run does not save.
TEST(start, unreadable_settings_touch_nothing_and_the_run_does_not_save) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyr-unreadable-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "prefs.json") << "{\"uuid0\":\"0e1f2a3b-0000-4000-8000-000000000001\"}";
    std::filesystem::create_symlink("elsewhere/prefs.json", folder / "prefs.json");
    std::ofstream(folder / "ints_key.sa") << "a set";
    {
        shell_scene scene;
        scene.use_cast(small_cast());
        platform::use_data_folder(folder.string());
        EXPECT_EQ(platform::data_folder_state(), platform::folder_state::prefs_unreadable);
        root::start();
        scene.ui.click(std::string(chooser) + "/Image/bt0");
        ASSERT_TRUE(scene.shown("enter"));
        EXPECT_EQ(scene.ui.text_of(scene.in_this1("enter/Image/Text")), dns::af.at("prefs_unreadable"));
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"elsewhere", "prefs.json", "ints_key.sa", platform::folder_lock_file}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "prefs.json"));
    platform::release_folder_lock();
    std::filesystem::remove_all(folder);
}

// A folder the game may not write is announced on the first launch as on every later one: once the language is
// chosen (the chooser would cover the notice), in that language, over the new game.
TEST(start, a_first_launch_on_a_read_only_folder_says_the_game_cannot_be_saved) {
    for (const bool read_only : {true, false}) {
        shell_scene scene;
        scene.use_cast(small_cast());
        scene.files->read_only = read_only;
        root::start();
        EXPECT_TRUE(scene.ui.is_shown(chooser));
        EXPECT_FALSE(scene.shown("enter"));
        scene.ui.click(std::string(chooser) + "/Image/bt1");
        EXPECT_TRUE(scene.shown("startgame"));
        ASSERT_EQ(scene.shown("enter"), read_only);
        if (!read_only) continue;
        EXPECT_EQ(scene.ui.text_of(scene.in_this1("enter/Image/Text")), dns::af.at("load_readonly"));
        EXPECT_NE(dns::af.at("load_readonly").find("檔"), std::string::npos);  // the chosen language
        scene.click("enter/Image/bt");
        EXPECT_FALSE(scene.shown("enter"));
    }
}

TEST(start, the_install_number_stays_below_ten_million) {
    for (auto [draw, expected] : {std::pair{0.0, "0"}, std::pair{0.5, "5000000"}, std::pair{0.99999994, "9999999"}}) {
        shell_scene scene;
        scene.prefs().set("uuid0", "x");
        scripted_random draws{draw};
        root::start();
        EXPECT_EQ(scene.prefs().get("uuid1"), expected) << draw;
    }
}

TEST(start, the_chooser_from_the_settings_changes_the_language_without_a_new_game) {
    shell_scene scene;
    platform::log_capture log;
    root::showsetlan(0);
    EXPECT_TRUE(scene.ui.find(std::string(chooser) + "/bg").button()->interactable());
    scene.ui.click(std::string(chooser) + "/Image/bt1");
    EXPECT_EQ(dns::sf["lan"], "1");
    EXPECT_NE(dns::af.at("nonamed").find("國號"), std::string::npos);  // the texts reloaded for the main screen
    EXPECT_FALSE(scene.ui.is_shown("Canvas/this1/startgame"));
    EXPECT_TRUE(dns::persons.empty());
}

TEST(reset, keeps_the_device_settings_and_texts_and_empties_the_game) {
    shell_scene scene;
    scene.use_cast(small_cast());
    dns::sf.set("lan", "1");
    dns::sf.set("music", "1");
    root::varinit();  // nothing to dispose yet
    root::startgame();
    ASSERT_FALSE(dns::persons.empty());
    root::addchangelo({16, 1, 2, 5});
    const std::size_t texts = dns::af.size();

    root::varinit();
    EXPECT_EQ(dns::sf["lan"], "1");
    EXPECT_EQ(dns::sf["music"], "1");
    EXPECT_EQ(dns::af.size(), texts);
    EXPECT_TRUE(dns::persons.empty());
    EXPECT_TRUE(dns::personsface.empty());
    EXPECT_TRUE(dns::saveface.empty());
    EXPECT_TRUE(dns::saveinfohistory.empty());
    EXPECT_TRUE(dns::pros.empty());
    EXPECT_TRUE(dns::ints.re.empty());
    EXPECT_TRUE(root::lotexts.empty());
}

TEST(reset, clearing_the_screen_keeps_the_notice_and_error_lines_and_shows_the_background) {
    shell_scene scene;
    auto& this1 = *root::this1;
    this1.at("startgame").show();
    this1.at("blackevent").show();
    this1.at("errtext").show();
    this1.at("lotexta").hide();
    root::self->at("Image").hide();
    root::self->add_child("panel");

    root::clearscreen();
    EXPECT_FALSE(this1.at("startgame").active());
    EXPECT_FALSE(this1.at("blackevent").active());
    EXPECT_TRUE(this1.at("errtext").active());
    EXPECT_FALSE(this1.at("lotexta").active());
    EXPECT_FALSE(root::self->at("panel").active());
    EXPECT_TRUE(root::self->at("Image").active());
}

TEST(reset, a_new_game_by_name_deletes_only_the_current_save_set_and_builds_the_world) {
    shell_scene scene;
    scene.use_cast(small_cast());
    const std::string current = save_set::part_file(dns::files[0], save_set::current);
    const std::string backup = save_set::part_file(dns::files[0], save_set::backup);
    for (const std::string& name : {current, backup}) scene.files->write_bytes(name, platform::as_bytes("x"));
    root::namedcall("newgame");
    EXPECT_FALSE(scene.files->exists(current));
    EXPECT_TRUE(scene.files->exists(backup));
    EXPECT_EQ(dns::kingid(), 1);
    EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/startgame"));
}

}  // namespace

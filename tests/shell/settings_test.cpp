/*
 * Checks the settings panel from the click to its effect. preconfig fills the rows from the stored
 * values and showconfig opens the panel; a click on a row's bt0 or bt1 stores the choice in
 * dns::sf or dns::flags and applies it at once to sound, window mode or materials. Device settings
 * also go to the preferences, from which start1 brings them back over the values of a loaded save.
 * The last tests play such a restart by hand.
 */
#include "screen_fixture.h"

#include <functional>
#include <map>

#include "platform/ui/view.h"

namespace {

using settings_test = main_screen_test;

// A phone: the same services with another platform kind.
class phone_services : public platform::recording_app_services {
public:
    // Only the platform kind differs; the rest still records what was asked of it, such as the
    // window mode.
    std::string platform_kind() const override { return "android"; }
};

TEST_F(settings_test, each_row_stores_its_setting_and_shows_its_value) {
    struct row_case {
        const char* row;
        std::function<bool()> is_on;
    };
    // The stored values do not all point the same way. For music, se and bgani "1" means off, so a
    // missing key counts as on; for filterlog and fulls "1" means on, so a missing key counts as
    // off. The rm row is kept in dns::flags instead of dns::sf.
    const row_case rows[] = {
        {"bg0/text0", [] { return dns::sf["music"] != "1"; }},
        {"bg5/text5", [] { return dns::sf["se"] != "1"; }},
        {"bg6/text6", [] { return dns::flags["rm"]; }},
        {"bg12/text12", [] { return dns::sf["filterlog"] == "1"; }},
        {"bg7/text0", [] { return dns::sf["bgani"] != "1"; }},
        {"bg3/text3", [] { return dns::sf["fulls"] == "1"; }},
    };
    root::preconfig();
    root::showconfig();
    for (const auto& r : rows) {
        const std::string base = std::string("config/content/") + r.row;
        // Off comes first and on second, so each row ends turned on; the volume and window checks
        // after the loop rely on that.
        for (bool on : {false, true}) {
            s.click(base + (on ? "/bt0" : "/bt1"));
            EXPECT_EQ(r.is_on(), on) << r.row;
            // The button of the chosen value is in the state Normal and the other one in Disabled,
            // so the pair swaps with each click.
            EXPECT_EQ(s.panel(base + "/bt0").animation_player()->current_state(), on ? "Normal" : "Disabled") << r.row;
            EXPECT_EQ(s.panel(base + "/bt1").animation_player()->current_state(), on ? "Disabled" : "Normal") << r.row;
        }
    }
    // What the rows turned on took effect.
    EXPECT_FLOAT_EQ(s.audio.volume("bgm"), 0.5f);
    EXPECT_FLOAT_EQ(s.audio.volume("se1"), 0.5f);
    EXPECT_EQ(s.app.mode, platform::full_screen_mode);
    s.click("config/content/bg3/text3/bt1");
    EXPECT_EQ(s.app.mode, platform::windowed_mode);
    s.click("config/content/bg0/text0/bt1");
    EXPECT_FLOAT_EQ(s.audio.volume("bgm"), 0.0f);
    s.click("config/bts/backbt");
    EXPECT_FALSE(s.shown("config"));
}

TEST_F(settings_test, a_fresh_install_plays_music) {
    // The fixture has cleared dns::sf, so there is no music key at all, and that must read as on.
    root::preconfig();
    EXPECT_FLOAT_EQ(s.audio.volume("bgm"), 0.5f);
    EXPECT_EQ(s.panel("config/content/bg0/text0/bt0").animation_player()->current_state(), "Normal");
}

TEST_F(settings_test, the_background_animation_moves_all_panels_at_once) {
    root::preconfig();
    root::showconfig();
    // Looks the material up again at each call, so the same helper serves before and after the
    // click.
    const auto material_of = [this](const std::string& path) { return s.ui.find(path).image()->material.name; };
    EXPECT_EQ(material_of("Canvas/Image"), "hairhh");
    EXPECT_EQ(material_of(s.in_this1("config")), "hairhh");
    EXPECT_EQ(material_of(s.in_this1("startgame")), "hairhh");
    s.click("config/content/bg7/text0/bt1");
    EXPECT_EQ(material_of("Canvas/Image"), "");
    EXPECT_EQ(material_of(s.in_this1("config")), "");
    EXPECT_EQ(material_of(s.in_this1("startgame")), "");
}

TEST_F(settings_test, a_phone_has_no_full_screen_row) {
    phone_services phone;
    // The services are installed as a plain pointer to a local object, so the stage's own must be
    // put back before phone goes out of scope.
    platform::install_app_services(&phone);
    // The setting asks for full screen, so an unchanged window mode shows that the platform
    // decided, not the stored value.
    dns::sf.set("fulls", "1");
    root::preconfig();
    root::refreshfulls();
    EXPECT_FALSE(s.panel("config/content/bg3").active());
    EXPECT_EQ(phone.mode, platform::windowed_mode);  // never set
    platform::install_app_services(&s.app);
}

TEST_F(settings_test, the_account_row_never_shows_the_install_key) {
    root::_uuid = "0f5e2c9a-secret-key";
    root::_uuidnum = "4711";
    // Without an account name the row falls back to the number in _uuidnum and shows bt0; with a
    // name it shows the name and bt2 instead.
    root::_username.clear();
    root::preconfig();
    EXPECT_EQ(s.ui.text_of(s.in_this1("config/content/bg10/text10/text0")), "4711");
    EXPECT_TRUE(s.panel("config/content/bg10/bt0").active());
    EXPECT_FALSE(s.panel("config/content/bg10/bt2").active());
    root::_username = "empress@example.com";
    root::preconfig();
    EXPECT_EQ(s.ui.text_of(s.in_this1("config/content/bg10/text10/text0")), "empress@example.com");
    EXPECT_FALSE(s.panel("config/content/bg10/bt0").active());
    EXPECT_TRUE(s.panel("config/content/bg10/bt2").active());
    // These are globals that the fixture does not reset, so the test empties them itself.
    root::_username.clear();
    root::_uuid.clear();
    root::_uuidnum.reset();
}

TEST_F(settings_test, restart_asks_first_and_links_open_their_pages) {
    root::preconfig();
    root::showconfig();
    s.click("config/content/bg1/restartbt");
    // The number is set as soon as the question opens, before any answer, and answering no leaves
    // it at 4. That is why the test puts it back to 0 at the end.
    EXPECT_EQ(root::gameovernum, 4);
    EXPECT_EQ(question(), dns::af.at("askrestart"));
    s.click("yesorno/Image/nobt");
    EXPECT_EQ(root::gameovernum, 4);
    // The shipped texts hold no address: each link says so and opens nothing.
    for (const char* link : {"bg9/textbt", "bg2/text2/text0", "bg2/text2/text1", "bg2/text2/text2"}) {
        SCOPED_TRACE(link);
        s.click(std::string("config/content/") + link);
        EXPECT_EQ(s.ui.text_of(s.in_this1("helps/Image/Text")), dns::af.at("nolink"));
        s.click("helps");
    }
    EXPECT_TRUE(s.app.opened_urls.empty());
    // With an address filled in, the same link that showed the tip above opens its page;
    // staff1url1 belongs to text1.
    dns::af.set("staff1url1", "https://vyr.test/staff/code");
    s.click("config/content/bg2/text2/text1");
    EXPECT_EQ(s.app.opened_urls, std::vector<std::string>{"https://vyr.test/staff/code"});
    root::gameovernum = 0;
}

}  // namespace

namespace {

// The device's settings hold across a restart: the next program's preferences are read from the same files, and a
// save written before the changes (older values in its settings) does not bring them back.
TEST_F(settings_test, every_device_setting_is_kept_across_a_restart) {
    root::preconfig();
    root::showconfig();
    // Each click picks the button that stores "1": bt1 turns music, se and bgani off, while bt0
    // turns filterlog and fulls on.
    for (const char* bt : {"bg0/text0/bt1", "bg5/text5/bt1", "bg12/text12/bt0", "bg7/text0/bt1", "bg3/text3/bt0"})
        s.click(std::string("config/content/") + bt);
    const std::map<std::string, std::string> chosen{
        {"music", "1"}, {"se", "1"}, {"filterlog", "1"}, {"bgani", "1"}, {"fulls", "1"}};

    // A new preferences object over the same store knows only what the old one wrote to its files,
    // so a choice held just in memory would be lost here.
    platform::install_prefs(std::make_unique<platform::json_preferences>(prefs_files));  // the next start
    dns::sf.clear();
    // The save holds the opposite of each choice. A "1" found after start1 can therefore come only
    // from the preferences.
    for (const auto& [key, value] : chosen) dns::sf.set(key, value == "1" ? "0" : "1");  // the older save's
    // Back to a window, so that full screen below is the work of start1 and not left from the
    // clicks.
    s.app.mode = platform::windowed_mode;
    root::start1();
    for (const auto& [key, value] : chosen) EXPECT_EQ(dns::sf[key], value) << key;
    EXPECT_FLOAT_EQ(s.audio.volume("bgm"), 0.0f);
    EXPECT_FLOAT_EQ(s.audio.volume("se"), 0.0f);
    EXPECT_EQ(s.app.mode, platform::full_screen_mode);
    // The stored value alone is not enough: start1 must also take the material off the panels and
    // set the row's buttons to match.
    EXPECT_TRUE(s.panel("config").image()->material.name.empty());  // the animation stayed off
    EXPECT_EQ(s.panel("config/content/bg7/text0/bt1").animation_player()->current_state(), "Normal");
}

// Switching the script redraws every word of the top bar at once, the treasury included, and the choice is kept.
TEST_F(settings_test, the_script_switch_changes_the_top_bar_at_once) {
    w.ruler();
    // Written straight to the counter, past setmoney, so the treasury text is redrawn by
    // refreshlan alone.
    dns::ints.set("money", 500000);
    dns::sf.set("lan", "0");
    root::refreshlan();
    const std::string treasury = text("top/Image/text3");
    // rfind with position 0 asks whether the text starts with these words. The label is checked
    // before the switch too, so that the change below is a real one.
    ASSERT_EQ(treasury.rfind("国库", 0), 0u);

    dns::sf.set("lan", "1");
    root::refreshlan();
    // 500000 is above 100000 and not above ten million, so it is shortened to 50 in units of ten
    // thousand. The unit words are looked up after the switch and so are in the new script.
    EXPECT_EQ(text("top/Image/text3"), dns::af.at("storage") + "50" + dns::af.at("wan") + dns::af.at("jin"));
    EXPECT_EQ(text("top/Image/text3").rfind("國庫", 0), 0u);

    dns::sf.set("lan", "0");  // a save from the other script, loaded on this device
    root::start1();
    // The device's own choice wins over the script named in the save, and the top bar is redrawn
    // with it.
    EXPECT_EQ(dns::sf["lan"], "1");
    EXPECT_EQ(text("top/Image/text3").rfind("國庫", 0), 0u);
}

}  // namespace

/*
 * Opens the realm map from the court menu and compares its labels, figures, markers and info panel
 * with the world's state. Each test writes that state first, through dns::ints, dns::flags and
 * rank holders, and then opens the map. Later changes are checked by closing and opening it again.
 * Expected figures mostly come from the same dns functions the game offers, so the tests pin what
 * is shown where rather than the formulas.
 */
#include "screens/court/realm_map.h"

#include <string>

#include "faces/face_camera.h"
#include "platform/ui/view.h"
#include "rules/world/realm.h"
#include "screens/character/info_panel.h"
#include "screens/court/yearly_accounts.h"
#include "shell/back_key.h"
#include "shell/screen_fixture.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// Slots are numbered by what they stand for: 3 is province 3, 10 and 11 are armies 0 and 1, 20 and
// 21 are kingdoms 0 and 1, and 30 and 31 are the spare places for armies 0 and 1.
class realm_map : public main_screen_test {
protected:
    // The calls are registered and the ruler exists before the main screen is drawn.
    realm_map() {
        root::register_court_calls();
        w.ruler();
        root::showrect();
    }
    // The face camera and the registered call are global and would otherwise outlast the test.
    ~realm_map() override {
        root::facecamera0.clear();
        root::unregister_call("showmap");
    }
    static std::string n(int v) { return std::to_string(v); }
    std::string af(const std::string& key) { return dns::af.at(key); }
    // The court menu's map button, as a player opens it.
    void open() {
        s.ui.click(own("sysbt/bt0"));
        s.ui.click(own("sysbt0/bt04"));
        ASSERT_TRUE(s.shown("map"));
    }
    // Path of slot k, or of a part inside it when rest is given, such as "/Text" for its label.
    std::string slot(int k, const std::string& rest = "") { return s.in_this1("map/content/bt" + n(k) + rest); }
    std::string label(int k) { return s.ui.text_of(slot(k, "/Text")); }
    std::string figures(int k) { return s.ui.text_of(slot(k, "/Image0/Text")); }
    bool marker(int i) { return s.shown("map/content/m" + n(i)); }
    std::string info(const std::string& part) { return s.ui.text_of(s.in_this1("map/info/" + part)); }
    // Rebel army a in the field with a leader of rank 20 + a.
    person& rebels(int a, int troops) {
        // The leader is tied to the army twice, by the rank 20 + a and by the id in rarmyleader;
        // the flag is what puts the army in the field.
        person& leader = w.add(3, 40);
        leader.skill1(60.0f);
        world_builder::hold_rank(leader, 20 + a);
        dns::ints.set("rarmyleader" + n(a), leader.id());
        dns::ints.set("rarmy" + n(a), troops);
        dns::flags.set("rarmy" + n(a), true);
        return leader;
    }
};

TEST_F(realm_map, TheBarGrowsWithTheGreatProjectAndTheBackButtonCloses) {
    // The full bar is 256 wide and the width is cut to a whole number: 33 gives 33 * 256 / 100 =
    // 84.48, shown as 84. Going from 50 to 0 also shows that an earlier width does not linger.
    for (const auto& [ocex, width] : {std::pair{50, 128.0f}, std::pair{0, 0.0f}, std::pair{100, 256.0f}, std::pair{33, 84.0f}}) {
        dns::ints.set("ocex", ocex);
        open();
        const auto& bar = s.panel("map/content/Image0/bar");
        EXPECT_FLOAT_EQ(bar.width(), width) << ocex;
        EXPECT_FLOAT_EQ(bar.height(), 15.85f);
        EXPECT_EQ(s.ui.text_of(s.in_this1("map/content/Image0/Text")), af("mapbar"));
        s.click("map/bts/backbt");
        EXPECT_FALSE(s.shown("map"));
    }
}

TEST_F(realm_map, ARebelArmyTakesItsArmysSlotAndTheArmyMovesToTheSpareOne) {
    // Army 0 has troops of its own, so both it and the rebels have something to show at once.
    dns::ints.set("army0", 20000);
    rebels(0, 8000);
    open();
    EXPECT_EQ(label(10), af("rarmy0") + af("rarmy"));
    EXPECT_EQ(figures(10), af("mapbt3") + " " + n(dns::getrarmypow(0)));
    ASSERT_TRUE(s.ui.is_shown(slot(30)));
    EXPECT_EQ(label(30), af("army0") + af("army"));
    // Army 1 has no rebels against it, so it keeps slot 11 and its spare slot stays hidden.
    EXPECT_FALSE(s.ui.is_shown(slot(31)));
    EXPECT_EQ(label(11), af("army1") + af("army"));

    s.ui.click(slot(10));
    EXPECT_EQ(info("text1"), af("rarmy0") + af("rarmy"));
    EXPECT_EQ(info("text0"), af("skill1") + " 60\n" + af("mapbt6") + "\n8000" + af("ren") + "\n" + af("mapbt3") + "\n" +
                                 n(dns::getrarmypow(0)));
    // The spare slot must open the army's own details, not those of the rebels who took its usual
    // place.
    s.ui.click(slot(30));
    EXPECT_EQ(info("text1"), af("army0") + af("army"));

    // Rebels 0 and the war with kingdom 0 share marker 2; once both are over the next opening hides them.
    dns::flags.set("onwar0", true);
    // This flag stays set to the end of the test, which is why marker 5 outlives the war and the
    // rebels.
    dns::flags.set("prov5t1", true);
    s.click("map/bts/backbt");
    open();
    for (int i : {2, 3, 5, 20}) EXPECT_TRUE(marker(i)) << i;
    for (int i : {1, 4, 6, 7, 8, 9, 21}) EXPECT_FALSE(marker(i)) << i;
    // Both flags are cleared before the next opening, because either of them alone would keep
    // marker 2 up.
    dns::flags.set("onwar0", false);
    dns::flags.set("rarmy0", false);
    s.click("map/bts/backbt");
    open();
    for (int i : {2, 3, 20}) EXPECT_FALSE(marker(i)) << i;
    EXPECT_TRUE(marker(5));
    EXPECT_FALSE(s.ui.is_shown(slot(30)));
    EXPECT_EQ(label(10), af("army0") + af("army"));
}

TEST_F(realm_map, ARebelArmyWithoutALeaderLeavesTheFieldWhenTheMapOpens) {
    person& leader = rebels(1, 5000);
    // Rank 21 is 20 + 1, the one rebels(1, ...) gave the leader. Emptying its holder list leaves
    // the army flag set with nobody in command.
    dns::pjobp.obtain(21).clear();
    (void)leader;
    open();
    EXPECT_FALSE(dns::flags["rarmy1"]);
    EXPECT_EQ(label(11), af("army1") + af("army"));
    EXPECT_FALSE(s.ui.is_shown(slot(31)));
    EXPECT_FALSE(marker(7));
}

TEST_F(realm_map, HidingLoyaltyLeavesArmiesThePowerButKingdomsTheirRulersLoyalty) {
    // Office 2000 commands army 0, whose details open from slot 10.
    person& general = w.official(2000, 3);
    general.skill1(70.0f);
    person& khan = w.add(3, 50);
    // Rank 80 makes him the ruler of kingdom 0, whose name slot 20 shows.
    world_builder::hold_rank(khan, 80);
    dns::flags.set("rm", true);
    open();
    EXPECT_EQ(figures(10), af("mapbt3") + " " + n(dns::getarmypow(0)));
    EXPECT_EQ(figures(20), af("mapbt4") + " " + n(dns::getkingdomlo(0)) + "\n" + af("mapbt3") + " " + n(dns::getkingdompow(0)));
    s.ui.click(slot(10));
    EXPECT_EQ(info("text0").find(af("loyalty")), std::string::npos);
    // An rfind that starts at 0 can match only at the beginning, so this checks that the skill is
    // the first line.
    EXPECT_EQ(info("text0").rfind(af("skill1") + " 70\n", 0), 0u);
    s.ui.click(slot(20));
    EXPECT_EQ(info("namebt/Text"), dns::rename(khan.id()));
    EXPECT_EQ(info("text0"), af("mapbt4") + "\n" + n(dns::getkingdomlo(0)) + "\n" + af("mapbt3") + "\n" + n(dns::getkingdompow(0)));

    dns::flags.set("rm", false);
    s.click("map/bts/backbt");
    // The figures are compared on a fresh opening after rm is cleared.
    open();
    EXPECT_EQ(figures(10), af("loyalty") + " " + n(dns::getarmylo(0)) + "\n" + af("mapbt3") + " " + n(dns::getarmypow(0)));
}

TEST_F(realm_map, AVacantCommandShowsTheBlankPortraitAndANameThatCannotBePressed) {
    dns::ints.set("army1", 12000);
    open();
    s.ui.click(slot(11));
    ASSERT_TRUE(s.shown("map/info"));
    EXPECT_EQ(info("text1"), af("army1") + af("army"));
    EXPECT_EQ(info("namebt/Text"), af("peoblank"));
    EXPECT_FALSE(s.panel("map/info/namebt").button()->interactable());
    // The placeholder portrait is checked by its resource name, since no person is there to draw.
    EXPECT_EQ(s.panel("map/info/face").image()->sprite.resource, "ui_blank");
    EXPECT_EQ(info("text0"), af("mapbt6") + "\n12000" + af("ren") + "\n" + af("mapbt3") + "\n" + n(dns::getarmypow(1)));
    s.ui.click(slot(21));
    EXPECT_EQ(info("namebt/Text"), af("pblank0"));
    // Pressing the panel itself closes it; the back key closes it too, then the map.
    s.click("map/info");
    EXPECT_FALSE(s.shown("map/info"));
    s.ui.click(slot(21));
    // One press closes one layer, so the info panel has to go before the map does.
    root::onbackkey();
    EXPECT_FALSE(s.shown("map/info"));
    ASSERT_TRUE(s.shown("map"));
    root::onbackkey();
    EXPECT_FALSE(s.shown("map"));
}

TEST_F(realm_map, AFallingProvinceShowsANegativePerMilleAndItsGovernorsNameOpensThePanel) {
    // The office number is 3 * 100 + 200 = 500, the governorship of province 3.
    person& governor = w.official(3 * 100 + 200, 4);
    governor.skill0(20.0f);  // (20 - 50) / 5 = -6 a month
    dns::ints.set("provpopu3", 123456);
    open();
    // Asserted before the texts, so that a changed growth rule fails here and not as a puzzling
    // mismatch of strings.
    ASSERT_EQ(dns::getpropeoadd(3), -6);
    EXPECT_EQ(figures(3), af("mapbt0") + " " + n(dns::getprovmoney(3)) + "\n" + af("mapbt1") + " -6‰");
    s.ui.click(slot(3));
    EXPECT_EQ(info("text1"), af("province3"));
    // The details give the governor's skill and loyalty first, then people, money and growth, each
    // figure on a line below its caption.
    EXPECT_EQ(info("text0"), af("skill0") + " 20\n" + af("loyalty") + " " + n(governor.getshowloyalty(dns::kingid())) +
                                 "\n" + af("mapbt5") + "\n" + n(dns::getpropeo(3)) + af("hu") + "\n" + af("mapbt0") + "\n" +
                                 n(dns::getprovmoney(3)) + af("jin") + "\n" + af("mapbt1") + "\n-6‰");
    EXPECT_TRUE(s.panel("map/info/namebt").button()->interactable());
    s.click("map/info/namebt");
    EXPECT_TRUE(s.shown("info"));
    // The panel must be about the governor himself, not merely open.
    EXPECT_EQ(root::infoid, governor.id());
}

}  // namespace

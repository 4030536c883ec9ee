/*
 * Pins the line root::repartytalk picks for a person at a banquet, by text-table number and by the
 * random draws it takes on the way. The tests build a small world, describe the gathering in the
 * global dns::partycontent (kind first, then the host or -1, then the other principals) and call
 * repartytalk under scripted draws. A line reached without chance runs under an empty script.
 * Because partycontent is global and the fixture's constructor writes it, a test that names its
 * own guests there must do so after building the fixture.
 */
#include "screens/banquets/banquet_talk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/names.h"

namespace {

std::string ptalk(int n) { return dns::af.at("ptalk" + std::to_string(n)); }

// The ruler at a banquet of the given content, with guests loyal unless said.
struct banquet {
    // The members are initialised before this body runs, so the ruler already exists when the text
    // tables are loaded and the gathering is set.
    explicit banquet(std::vector<int> content = {2, -1}) {
        load_text_tables();
        dns::partycontent = std::move(content);
    }
    // The loyalty is written directly under the ruler's id, so a test sets the stored number
    // itself and not a change to it.
    person& guest(int cha, int age = 30, int stored_loyalty = 0) {
        person& p = w.add(3, age);
        p.cha(cha);
        p.loyalty.set(king.id(), stored_loyalty);
        return p;
    }
    // Must stay declared before king, whose initialiser calls into it.
    world_builder w;
    person& king = w.ruler(4, 30);
};

TEST(BanquetTalk, ASpeechDefectAndSmallChildrenComeFirst) {
    for (int kind : {0, 4, 7, 11}) {
        banquet t({kind, -1, -1, -1});
        person& p = t.guest(1);
        p.tags.add(16);
        scripted_random none({});
        EXPECT_EQ(root::repartytalk(p.id()), ptalk(1107)) << kind;
    }
    banquet t;
    person& deceased = t.guest(0, 70);
    // Set again here because the deceased's id goes into the third place and is known only once
    // the guest exists.
    dns::partycontent = {11, -1, deceased.id()};
    person& three = t.guest(2, 3);
    person& four = t.guest(2, 4);
    {
        // At age three a draw picks the small child's line; at age four no draw is taken and the
        // funeral decides.
        scripted_random draws({4});
        EXPECT_EQ(root::repartytalk(three.id()), ptalk(499));
    }
    scripted_random none({});
    EXPECT_EQ(root::repartytalk(four.id()), ptalk(2));  // a child at a funeral, character 2
}

TEST(BanquetTalk, TheDisloyalChildOfTheRulerIsSilentButTheDisloyalIllMayComplain) {
    banquet t;
    person& father = t.w.spouse(t.king);
    person& prince = t.w.child(t.king, &father, 20);
    prince.loyalty.set(t.king.id(), -40);
    prince.tags.add(17);
    person& ill = t.guest(0, 30, -40);
    // The same tag and the same stored loyalty as the prince, so that descent from the ruler is
    // what separates silence from the complaint.
    ill.tags.add(17);
    {
        scripted_random none({});
        EXPECT_EQ(root::repartytalk(prince.id()), ptalk(3));
    }
    {
        scripted_random draws({0.2, 1});
        EXPECT_EQ(root::repartytalk(ill.id()), ptalk(490));
    }
    scripted_random draws({0.3});
    EXPECT_EQ(root::repartytalk(ill.id()), ptalk(3));
}

TEST(BanquetTalk, AtAFuneralOneWhoLovesTheRulerButIsNotOfTheFamilyTakesTheDraw) {
    banquet t;
    person& deceased = t.guest(0, 70);
    person& son = t.w.child(deceased, nullptr, 40);
    dns::partycontent = {11, son.id(), deceased.id()};
    person& courtier = t.guest(0);
    courtier.setlove(t.king.id(), 80);
    son.setlove(t.king.id(), 80);
    {
        scripted_random none({});
        EXPECT_EQ(root::repartytalk(son.id()), ptalk(123));
    }
    {
        scripted_random draws({0.2, 1});
        EXPECT_EQ(root::repartytalk(courtier.id()), ptalk(40));
    }
    scripted_random draws({0.3});
    EXPECT_EQ(root::repartytalk(courtier.id()), ptalk(3));
}

TEST(BanquetTalk, IntimacyNeedsTheBedOrThePartnerAndNeverAnAttendant) {
    banquet t({4, -1});
    person& partner = t.guest(3);
    partner.par(t.king.id());
    partner.setlove(t.king.id(), 80);
    person& admirer = t.guest(3);
    admirer.setlove(t.king.id(), 80);
    person& attendant = t.guest(3);
    world_builder::hold_post(attendant, 9, 0);
    attendant.setlove(t.king.id(), 80);
    attendant.flags.add(5);
    // Character 3's second intimate line; the admirer's line takes no draw; the attendant, no intimate, takes the
    // guests' courtesy chance (failing) before the co-hosted gathering's own line.
    scripted_random draws({1, 0.5});
    // The three calls share one script, so their order matters: the partner uses up the 1, the
    // admirer takes nothing and the 0.5 is left for the attendant.
    EXPECT_EQ(root::repartytalk(partner.id()), ptalk(129));
    EXPECT_EQ(root::repartytalk(admirer.id()), ptalk(14));  // loves the ruler, never shared the bed
    dns::partycontent = {5, -1, -1};
    EXPECT_EQ(root::repartytalk(attendant.id()), ptalk(63));
}

TEST(BanquetTalk, AGatheringWithoutAWinnerHasNoWinnerLines) {
    banquet t({4, -1});
    person& p = t.guest(1);
    {
        scripted_random draws({0.5, 10});  // the courtesy chance fails; character 1's eleventh gathering line
        EXPECT_EQ(root::repartytalk(p.id()), ptalk(202));
    }
    person& winner = t.guest(0);
    dns::partywiner = winner.id();
    {
        scripted_random draws({0.5, 0.05, 0});  // the courtesy fails, then the line about the winner
        EXPECT_EQ(root::repartytalk(p.id()), dns::rename(winner.id()) + ptalk(189));
        // The same script goes on with a last draw of 1 instead of 0, which picks the form with
        // the name after the text.
        draws.push(0.5);
        draws.push(0.05);
        draws.push(1);
        EXPECT_EQ(root::repartytalk(p.id()), ptalk(190) + dns::rename(winner.id()));
    }
    scripted_random draws({0.5});
    EXPECT_EQ(root::repartytalk(winner.id()), ptalk(185));
}

TEST(BanquetTalk, HostsOfTheFamilyBanquetsSpeakAsHosts) {
    for (int kind : {2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        banquet t;
        person& host = t.guest(2);
        person& other = t.guest(0);
        // The other guest fills both remaining places, so that kinds with two principals besides
        // the host find a real person in each.
        dns::partycontent = {kind, host.id(), other.id(), other.id()};
        steady_random draws({}, 0.9f);  // every chance fails, every pick the first
        const std::string said = root::repartytalk(host.id());
        const bool host_line = kind == 2 || kind >= 7;
        EXPECT_EQ(said == ptalk(311), host_line) << kind;
    }
}

TEST(BanquetTalk, ACoolSpouseAtTheWeddingIsSilentUnlessEasilyInLove) {
    banquet t;
    person& a = t.guest(0, 20);
    person& b = t.w.add(4, 20);
    b.loyalty.set(t.king.id(), 0);
    dns::partycontent = {7, -1, a.id(), b.id()};
    a.setlove(b.id(), 20);
    scripted_random draws({0.5, 0.5});
    EXPECT_EQ(root::repartytalk(a.id()), ptalk(3));
    a.tags.add(12);
    EXPECT_EQ(root::repartytalk(a.id()), ptalk(284));
}

TEST(BanquetTalk, EveryKeyTheRowsCanReadIsInBothTables) {
    for (text_script script : {text_script::simplified, text_script::traditional}) {
        // Loaded anew for each script, since a key may be present in one table and absent from the
        // other.
        load_text_tables(script);
        for (const std::string& key : talk::keys_of(talk::banquet_talk_rows()))
            EXPECT_TRUE(dns::af.contains(key)) << key;
    }
}

}  // namespace

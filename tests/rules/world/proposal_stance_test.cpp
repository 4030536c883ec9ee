/*
 * Fixes how strongly an official opposes a proposal and which lines he speaks. A proposal is a
 * list of numbers whose first is the kind and whose others are its arguments, and
 * proposal_opposition turns it into a figure from the official's loyalty, skill, character and
 * likings and from the state of the realm. mission_score feeds two of the kinds and is also tested
 * on its own, while opposition_keys chooses text keys from the kind and the speaker. The fixture
 * gives each case the same court, so that a changed figure can be traced to the one thing the case
 * alters.
 */
#include "rules/world/proposal_stance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "rules/world/offices.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/office_chart.h"

namespace {

// An official of the debate with loyalty 40 toward the ruler, first skill 50 and character 2, and the people
// proposals name: a candidate x, a province's governor whom he likes (20) and a palace mistress (25). The year's
// income is above its expenses unless a case says otherwise.
struct court {
    // The numbers set here are the ones behind the figures in the table: loyalty 40, skill 50, and
    // likings of 20 and 25. Changing one moves many rows at once.
    court() {
        dns::setjobstate();
        ruler = &w.ruler();
        o = &w.official(12, 2);
        o->setloyalty(ruler->id(), 40, true, false);
        o->skill0(50.0f);
        o->cha(2);
        x = &w.add(4, 18);
        governor = &w.official(500, 4);  // province 3
        o->setloyalty(governor->id(), 20, true, false);
        mistress = &w.add(4, 30);
        world_builder::hold_rank(*mistress, 3);
        o->setloyalty(mistress->id(), 25, true, false);
        dns::ints.set("yearin", 1000000);
        dns::ints.set("yearout", 500);
    }
    // The content is passed on unchecked, so the bad-data test can use it too. The cast drops a
    // fraction, which is how 235.8 is expected as 235.
    int stance(const std::vector<int>& content) {
        return static_cast<int>(dns::proposal_opposition(*o, content));
    }
    world_builder w;
    person* ruler;
    person* o;
    person* x;
    person* governor;
    person* mistress;
};

TEST(ProposalStance, OneFigurePerKind) {
    // The columns are functions because ids, and figures taken from the realm, exist only after a
    // court has been built and set up.
    struct row {
        const char* what;
        std::function<std::vector<int>(court&)> content;
        std::function<void(court&)> setup;
        std::function<int(court&)> want;
    };
    auto fixed = [](int v) { return [v](court&) { return v; }; };
    auto none = [](court&) {};
    // In the labels L is the loyalty of 40, S the skill of 50 and F the liking for the governor.
    // Row 8 in trouble gives 150 - 40 - 50 - 20 = 40. For kind 2, W(x) comes to -80, hence 100 +
    // 80 = 180; a mistress who scores 90 + 25 - 80 = 35 is above 0 and adds her score, which makes
    // 215.
    const std::vector<row> rows{
        {"0: (100 - L) / 100 x 20", [](court&) { return std::vector<int>{0}; }, none, fixed(12)},
        {"1: nobody backed and no first princess", [](court& c) { return std::vector<int>{1, c.x->id()}; }, none,
         fixed(1000)},
        {"2: no consort of ranks 2 to 5 scores above 0: 100 - W(x)", [](court& c) { return std::vector<int>{2, c.x->id()}; },
         none, fixed(180)},
        {"2: the mistress of rank 3 is x herself", [](court& c) { return std::vector<int>{2, c.mistress->id()}; },
         [](court& c) { c.mistress->pre(90.0f); }, fixed(0)},
        {"2: a better-liked mistress of rank 3", [](court& c) { return std::vector<int>{2, c.x->id()}; },
         [](court& c) { c.mistress->pre(90.0f); }, fixed(90 + 25 - 80 + 180)},
        {"3: 200 - L - S", [](court&) { return std::vector<int>{3}; }, none, fixed(110)},
        {"3: expenses above income add 100", [](court&) { return std::vector<int>{3}; },
         [](court&) { dns::ints.set("yearout", 2000000); }, fixed(210)},
        {"4: at war: 100 - L", [](court&) { return std::vector<int>{4, 0, 1000}; },
         [](court&) { dns::flags.set("onwar0", true); }, fixed(60)},
        {"4: expenses above income: 200 - L", [](court&) { return std::vector<int>{4, 0, 1000}; },
         [](court&) { dns::ints.set("yearout", 2000000); }, fixed(160)},
        {"5: income above expenses: 100 - L + R", [](court&) { return std::vector<int>{5, 1, 1000}; },
         [](court& c) {
             // The holder of rank 90 rules kingdom 1, which is the first argument. Liking for that
             // ruler raises the opposition: 100 - 40 + 15.
             person& k = c.w.add(3, 50);
             world_builder::hold_rank(k, 90);
             c.o->setlove(k.id(), 15);
         },
         fixed(75)},
        {"6: 100 - L", [](court&) { return std::vector<int>{6}; }, none, fixed(60)},
        {"7: the palace's mistress liked 25", [](court&) { return std::vector<int>{7, 3}; }, none, fixed(35)},
        {"7: an empty palace", [](court&) { return std::vector<int>{7, 4}; }, none, fixed(60)},
        {"8: a province in trouble: 150 - L - S - F(governor)", [](court&) { return std::vector<int>{8, 3, 100}; },
         [](court&) { dns::flags.set("prov3t0", true); }, fixed(40)},
        {"8: a quiet province: L + S + 50 - F(governor)", [](court&) { return std::vector<int>{8, 3, 100}; }, none,
         fixed(120)},
        {"8: a vacant governorship subtracts nothing", [](court&) { return std::vector<int>{8, 4, 100}; }, none,
         fixed(140)},
        {"9: 100 - L - F(governor)", [](court&) { return std::vector<int>{9, 3, 24}; }, none, fixed(40)},
        {"10: as 9", [](court&) { return std::vector<int>{10, 3, 24}; }, none, fixed(40)},
        {"11: bandits: 150 - S - L - F", [](court&) { return std::vector<int>{11, 3, 100}; },
         [](court&) { dns::flags.set("prov3t1", true); }, fixed(40)},
        {"11: no bandits: 150 + S - L - F", [](court&) { return std::vector<int>{11, 3, 100}; }, none, fixed(140)},
        {"12: character 2 changes nothing", [](court&) { return std::vector<int>{12, 0}; }, none,
         [](court&) {
             // Both powers come from the built world, so the expectation repeats the comparison
             // instead of fixing a number. The figure is 60 when one and a half times the
             // kingdom's power is below the army's, and 110 otherwise.
             const bool weak = static_cast<float>(dns::getkingdompow(0)) * 1.5f < static_cast<float>(dns::getarmypow(0));
             return (weak ? 100 : 150) - 40;
         }},
        {"12: character 0 is bolder by 30", [](court&) { return std::vector<int>{12, 0}; },
         [](court& c) { c.o->cha(0); },
         [](court&) {
             // The comparison is the same as for character 2; the 30 comes off afterwards, which
             // leaves 30 or 80.
             const bool weak = static_cast<float>(dns::getkingdompow(0)) * 1.5f < static_cast<float>(dns::getarmypow(0));
             return std::max(0, (weak ? 100 : 150) - 40 - 30);
         }},
        {"13: 200 - L - the mission's score", [](court&) { return std::vector<int>{13, 1}; }, none,
         [](court&) { return 160 - dns::mission_score(1, 0); }},
        {"16: type 3", [](court&) { return std::vector<int>{16, 1}; }, none,
         [](court&) { return 160 - dns::mission_score(1, 3); }},
        {"17: the envoy's skill against the foreign ruler's", [](court& c) { return std::vector<int>{17, 0, c.x->id()}; },
         [](court& c) {
             c.x->skill0(0.5f);
             person& k = c.w.add(3, 50);
             k.skill0(0.2f);
             world_builder::hold_rank(k, 80);
         },
         [](court&) {
             // The lead of 0.5 over 0.2 is worth about 21 points and the office adds its share. M
             // is cut to a whole number before it is taken from 110, and a very good mission stops
             // at 0 instead of turning negative.
             const int M = static_cast<int>((dns::getofficeeffforuse(9) * 0.7f + (0.5f - 0.2f) * 0.7f) * 100.0f);
             return std::max(0, 200 - 40 - 50 - M);
         }},
        {"18, 19 and 20: 100 - L", [](court&) { return std::vector<int>{19}; }, none, fixed(60)},
        {"21: 70 - L for character 2", [](court&) { return std::vector<int>{21, 0}; }, none, fixed(30)},
        {"22: 80 - L for character 3", [](court&) { return std::vector<int>{22, 0}; },
         [](court& c) { c.o->cha(3); }, fixed(40)},
        {"24: expenses above income", [](court&) { return std::vector<int>{24}; },
         [](court&) { dns::ints.set("yearout", 2000000); }, fixed(100)},
        {"an unknown kind agrees", [](court&) { return std::vector<int>{31, 4}; }, none, fixed(0)},
    };
    for (const row& r : rows) {
        // A fresh court for each row, because the setups change flags, yearly sums and persons
        // that would otherwise carry over.
        court c;
        r.setup(c);
        EXPECT_EQ(c.stance(r.content(c)), r.want(c)) << r.what;
    }
}

TEST(ProposalStance, AGreatFamilyFavoursTheExamination) {
    court c;
    // With loyalty 20 the formula below uses its square, 400, and the loyalty itself. The ordinary
    // rule for kind 0 would give just 16, so the two cannot be confused.
    c.o->setloyalty(c.ruler->id(), 20, true, false);
    ASSERT_FALSE(dns::shijianamel.empty());
    c.o->namel(dns::shijianamel[0]);
    // Name and province are taken at the same index; the assertion below confirms that the pair
    // makes a great family before the figure is tested.
    c.o->prov(dns::shijiaprov[0]);
    ASSERT_TRUE(c.o->checkshijia());
    // 0.032 x 400 - 6.85 x 20 + 360 = 235.8
    EXPECT_EQ(c.stance({0}), 235);
}

// Too few arguments throw, whereas an unknown kind in the table above simply gives 0. Kind 17
// needs two arguments, so one is still too short.
TEST(ProposalStance, AContentTooShortForItsKindIsBadData) {
    court c;
    EXPECT_THROW(c.stance({}), game_error);
    EXPECT_THROW(c.stance({8}), game_error);
    EXPECT_THROW(c.stance({17, 0}), game_error);
}

// In the ordinary keys the last digit is the character and the digits before it depend on the
// kind: kind 5 with character 0 gives 50 and 40. Tag 13 replaces the mild line alone, by 110 or
// 111, and tag 16 replaces both. An unknown kind yields empty keys.
TEST(ProposalStance, OpposersSpeakTheirKindsLines) {
    struct row {
        int kind, cha;
        int tag;  // -1 none
        int age;
        const char* mild;
        const char* strong;
    };
    const std::vector<row> rows{
        {6, 2, -1, 40, "talkdisagree12", "talkdisagree02"},
        {0, 1, 13, 40, "talkdisagree110", "talkdisagree01"},
        {0, 1, 13, 41, "talkdisagree111", "talkdisagree01"},  // over ten years older than the ruler of 30
        {6, 1, 13, 41, "talkdisagree110", "talkdisagree01"},  // the elder's line belongs to the examination
        {0, 1, 16, 41, "talkdisagreed1", "talkdisagreed0"},
        {1, 3, -1, 40, "talkdisagree33", "talkdisagree23"},
        {5, 0, -1, 40, "talkdisagree50", "talkdisagree40"},
        {8, 2, -1, 40, "talkdisagree12", "talkdisagree62"},
        {11, 2, 16, 40, "talkdisagreed1", "talkdisagreed0"},
        {12, 1, -1, 40, "talkdisagree81", "talkdisagree71"},
        {17, 0, -1, 40, "talkdisagree100", "talkdisagree90"},
        {23, 2, -1, 40, "talkdisagree32", "talkdisagree42"},
        {22, 2, 16, 40, "talkdisagreed1", "talkdisagreed1"},
        {40, 2, -1, 40, "", ""},
    };
    for (const row& r : rows) {
        court c;
        c.o->cha(r.cha);
        // 40 is exactly ten years above the ruler and does not yet count as older; 41 does.
        c.o->age(r.age);
        if (r.tag != -1) c.o->tags.add(r.tag);
        const dns::opposition_lines lines = dns::opposition_keys(*c.o, r.kind);
        EXPECT_EQ(lines.mild, r.mild) << r.kind << " " << r.cha;
        EXPECT_EQ(lines.strong, r.strong) << r.kind << " " << r.cha;
    }
}

TEST(ProposalStance, TheMissionScoreByType) {
    court c;
    person& k = c.w.add(3, 50);
    world_builder::hold_rank(k, 90);
    // Gives the foreign ruler a loyalty to build on. If the kingdom's value were 0, the score
    // would shrink to the offsets and the factors would go untested, which the assertion below
    // prevents.
    k.setloyalty(c.ruler->id(), 50, true, false);
    const float e = dns::getofficeeffforuse(9);
    const float l = static_cast<float>(dns::getkingdomlo(1));
    ASSERT_GT(l, 0.0f);
    // For example, l = 50 and e = 0.5 give s = 25 + 20 = 45, and so 25 for type 0, 15 for type 2
    // and 50 for type 3, where 50.5 is cut.
    const float s = l * 0.5f + e * (l * 0.8f);
    // The limit of 100 applies before the fraction is cut. There is no lower limit, as the last
    // check shows with a negative score.
    auto capped = [](float v) { return static_cast<int>(std::min(v, 100.0f)); };
    EXPECT_EQ(dns::mission_score(1, 0), capped(s - 20.0f));
    EXPECT_EQ(dns::mission_score(1, 2), capped(s - 30.0f));
    EXPECT_EQ(dns::mission_score(1, 3), capped(s * 0.9f + 10.0f));
    EXPECT_EQ(dns::mission_score(1, 7), capped(s));  // outside 0 to 3 the plain score
    // An empty throne scores nothing but the type's offset.
    EXPECT_EQ(dns::mission_score(0, 1), -25);
}

}  // namespace

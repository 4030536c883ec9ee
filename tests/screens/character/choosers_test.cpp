/*
 * Opens the mentor, companion and partner choosers from a child's panel and checks who is offered,
 * what a pick stores and what confirming applies. People are added before the chooser opens,
 * because opening gathers the candidates. Picks are held as pending ids in the root::tempinfo
 * globals, where -1 is an empty slot. A changed choice raises a question, and the child's own
 * fields change on yes.
 */
#include "screens/character/choosers.h"

#include <string>
#include <vector>

#include "fixtures/records.h"
#include "screens/character/panel_bar_test.h"
#include "screens/court/post_chooser.h"
#include "rules/world/marriages.h"
#include "world/kinship.h"
#include "world/names.h"

namespace {

// The mentor, companion and partner choosers of a child of the ruler, from the character panel's bar.
class choosers : public panel_bar_test {
protected:
    choosers() : child(w.child(ruler, nullptr, 12)) {}
    ~choosers() override {
        // Both are global, so a partner still pending here would carry over into the next test.
        root::tempinfoppar = -1;
        dns::flags.set("rm", false);
    }
    static std::string list(const std::string& rest) { return "Canvas/chooselist1/" + rest; }
    bool chooser_open() { return s.ui.is_shown("Canvas/chooselist1"); }
    // Opens the child's panel and clicks the bar button bt. If the button is missing, the ASSERT
    // leaves only this helper and the calling test goes on.
    void choose(const char* bt) {
        open(child);
        ASSERT_TRUE(in_bar(bt)) << bt;
        s.ui.click(bar(bt));
        s.ui.step_frames(1);
    }
    // The ids carded in tab k once it is opened.
    std::vector<int> tab(int k) {
        s.ui.click(list("content/bt" + std::to_string(k)));
        std::vector<int> ids;
        // A refilled tab can still hold destroyed cards, so those are skipped. The id follows the
        // four letters of "face": face12 gives 12.
        for (const auto& card : s.ui.find(list("content/bg" + std::to_string(k))).children())
            if (!card->destroyed()) ids.push_back(std::stoi(card->name().substr(4)));
        return ids;
    }
    void pick(int k, int id) {
        s.ui.click(list("content/bg" + std::to_string(k) + "/face" + std::to_string(id) + "/namebt"));
    }
    std::string row(const char* bt) { return s.ui.text_of(list(std::string(bt) + "/Text")); }
    std::string question() { return s.ui.text_of(s.in_this1("yesornowithrect/Image/Text/content")); }
    void yes() { s.click("yesornowithrect/Image/yesbt"); }

    person& child;
};

TEST_F(choosers, MentorsAreOlderOfficialsByPrestigeThePost199AndTheStarredButNoneOfTheRulersLine) {
    // Created before the official with prestige 50, so the expected order cannot come from
    // creation order.
    person& low = w.official(40, 5);
    low.pre(10);
    person& high = w.official(41, 2);
    high.pre(50);
    w.official(42, 6);                           // rank 6: not offered
    person& young = w.official(43, 3, 3, 11);    // not older than the child
    // With an age of 30 and a rank 3 post this one would qualify, and is left out for descent
    // alone.
    person& grown = w.child(ruler, nullptr, 30);  // the ruler's own line
    world_builder::hold_post(grown, 44, 3);
    person& scholar = w.official(199, 0);
    person& starred = w.add(4, 50);
    starred.onstar(true);
    person& foreign = w.add(3, 50);
    foreign.onstar(true);
    world_builder::hold_rank(foreign, 81);
    choose("bt8");
    EXPECT_EQ(tab(0), (std::vector<int>{high.id(), low.id()}));
    EXPECT_EQ(tab(1), std::vector<int>{scholar.id()});
    EXPECT_EQ(tab(2), std::vector<int>{starred.id()});
    (void)young;
}

TEST_F(choosers, ADeadMentorOfRecordStartsEmptyAndAnEmptySlotCannotBeClicked) {
    person& old = w.official(40, 3, 3, 60);
    child.ma(old.id());
    // The child keeps the id of a dead person, so opening has to look at the person and start with
    // an empty slot.
    old.live(false);
    choose("bt8");
    EXPECT_EQ(root::tempinfopma, -1);
    EXPECT_EQ(row("bt0"), dns::af.at("srela5") + " " + dns::af.at("pblank1"));
    EXPECT_FALSE(s.ui.find(list("bt0")).button()->interactable());
    EXPECT_FALSE(s.ui.is_shown(list("bt1")));

    // A pick fills the slot, the slot row empties it again.
    person& m = w.official(41, 2, 3, 50);
    choose("bt8");  // reopened, with the new official among the candidates
    EXPECT_EQ(tab(0), std::vector<int>{m.id()});
    pick(0, m.id());
    EXPECT_EQ(root::tempinfopma, m.id());
    EXPECT_TRUE(s.ui.find(list("bt0")).button()->interactable());
    s.ui.click(list("bt0"));
    EXPECT_EQ(root::tempinfopma, -1);

    // Confirming the mentor chosen, after the question.
    pick(0, m.id());
    // Confirms, but only as far as the question. On yes the choice is applied, the chooser closes
    // and the character panel is back.
    s.ui.click(list("bts/backbt"));
    ASSERT_TRUE(s.shown("yesornowithrect"));
    yes();
    EXPECT_EQ(child.ma(), m.id());
    EXPECT_FALSE(chooser_open());
    EXPECT_TRUE(s.shown("info"));
}

TEST_F(choosers, CompanionsFillTheFreeSlotAndATakenPairRefusesAThird) {
    person& a = w.add(3, 12);
    person& b = w.add(3, 13);
    person& c = w.add(4, 11);
    for (person* p : {&a, &b, &c}) p->onstar(true);
    person& baby = w.add(3, 4);  // under five
    baby.onstar(true);
    choose("bt9");
    EXPECT_EQ(tab(2), (std::vector<int>{a.id(), b.id(), c.id()}));
    pick(2, a.id());
    pick(2, a.id());  // the same again changes nothing
    EXPECT_EQ(root::tempinfopfr0, a.id());
    EXPECT_EQ(root::tempinfopfr1, -1);
    pick(2, b.id());
    EXPECT_EQ(root::tempinfopfr1, b.id());
    pick(2, c.id());
    // With both slots taken, a third pick raises the tip and changes neither slot.
    EXPECT_EQ(tip(), dns::af.at("hasfr"));
    EXPECT_EQ(root::tempinfopfr0, a.id());
    EXPECT_EQ(root::tempinfopfr1, b.id());
    s.click("helps");
    // Cancel forgets the pending companions.
    s.ui.click(list("bts/bt0"));
    EXPECT_EQ(root::tempinfopfr0, -1);
    EXPECT_EQ(root::tempinfopfr1, -1);
}

TEST_F(choosers, ACompanionChangeIsPreviewedAndKeptCompanionsKeepTheirSlots) {
    person& a = w.add(3, 12);
    person& b = w.add(3, 13);
    person& c = w.add(4, 11);
    struct pair_case {
        const char* what;
        int p0, p1;  // pending slots
        int f0, f1;  // applied
    };
    // A kept companion stays in the old slot and the newcomer takes the one left free. From (A,
    // B), pending (B, C) keeps B in slot 1 and puts C in slot 0.
    const pair_case cases[] = {
        {"(A, B) to (A, C)", a.id(), c.id(), a.id(), c.id()},
        {"(A, B) to (B, A)", b.id(), a.id(), a.id(), b.id()},
        {"(A, B) to (B, C)", b.id(), c.id(), c.id(), b.id()},
    };
    for (const pair_case& k : cases) {
        // Each row starts again from (A, B), since confirming a row changes the applied slots.
        child.setfr(0, a.id());
        child.setfr(1, b.id());
        choose("bt9");
        // Set after choose, because opening loads the slots anew, and set directly, because a pick
        // of C is refused while both slots are full.
        root::tempinfopfr0 = k.p0;
        root::tempinfopfr1 = k.p1;
        s.ui.click(list("bts/backbt"));
        // True for the second row alone, where only the order of the pending pair differs.
        if (k.f0 == a.id() && k.f1 == b.id()) {
            // The same pair in another order: a question, previewing nobody.
            ASSERT_TRUE(s.shown("yesornowithrect")) << k.what;
            EXPECT_NE(question().find(dns::af.at("noeff")), std::string::npos) << k.what;
        }
        // True for the first row alone: A is kept, B dropped and C new.
        if (k.p1 == c.id() && k.p0 == a.id()) {
            // Previewed only: the new companion gains, the dropped one loses, the kept one is not listed.
            EXPECT_GT(c.temployalty(), 0) << k.what;
            EXPECT_LT(b.temployalty(), 0) << k.what;
            EXPECT_EQ(a.temployalty(), 0) << k.what;
            EXPECT_EQ(question().find(dns::af.at("noeff")), std::string::npos) << k.what;
        }
        yes();
        EXPECT_EQ(child.fr0(), k.f0) << k.what;
        EXPECT_EQ(child.fr1(), k.f1) << k.what;
    }

    // Confirming the companions already kept closes without a question.
    choose("bt9");
    s.ui.click(list("bts/backbt"));
    EXPECT_FALSE(s.shown("yesornowithrect"));
    EXPECT_FALSE(chooser_open());
}

TEST_F(choosers, APartnerWhoRefusesStopsTheConfirmation) {
    person& proud = w.add(4, 14);
    proud.onstar(true);
    proud.isbahu = true;
    proud.setlove(child.id(), -5);
    choose("bt11");
    EXPECT_EQ(tab(2), std::vector<int>{proud.id()});
    pick(2, proud.id());
    // The refusal comes at confirmation: proud is listed in tab 2 and can be picked.
    s.ui.click(list("bts/backbt"));
    EXPECT_EQ(tip(), dns::rename(proud.id()) + dns::af.at("refusepar"));
    EXPECT_FALSE(s.shown("yesornowithrect"));
    EXPECT_TRUE(chooser_open());  // still open for another choice
}

TEST_F(choosers, AMatchBreaksTheChosensBetrothalAndEmptyingTheSlotEndsTheChildsOwn) {
    person& chosen = w.add(4, 14);
    chosen.onstar(true);
    person& fiance = w.add(3, 15);
    dns::premarry(chosen.id(), fiance.id(), false);
    // The rest of the test means nothing unless chosen is already betrothed, with a wait of at
    // least 1.
    ASSERT_EQ(chosen.par(), fiance.id());
    ASSERT_GE(chosen.waitm(), 1);

    choose("bt11");
    // Set directly, so this covers the confirmation and not whether a betrothed person is listed.
    root::tempinfoppar = chosen.id();
    s.ui.click(list("bts/backbt"));
    EXPECT_NE(question().find(dns::rename(fiance.id())), std::string::npos);  // the abandoned one's -50
    yes();
    // Record 287 goes to the one who is abandoned: fiance here, chosen in the second half.
    EXPECT_TRUE(has_record_of_type(fiance, 287));
    EXPECT_TRUE(has_record_of_type(ruler, 288));
    EXPECT_TRUE(has_record_of_type(ruler, 291));
    EXPECT_TRUE(has_record_of_type(child, 89));
    EXPECT_EQ(child.par(), chosen.id());
    EXPECT_EQ(chosen.par(), child.id());

    // The slot emptied and confirmed: the betrothal ends, no new match.
    choose("bt11");
    // Clicking the filled slot empties it. Confirming -1 over an existing partner is still a
    // change, so the question comes up again.
    s.ui.click(list("bt0"));
    EXPECT_EQ(root::tempinfoppar, -1);
    s.ui.click(list("bts/backbt"));
    yes();
    EXPECT_EQ(child.par(), -1);
    EXPECT_TRUE(has_record_of_type(chosen, 287));
}

TEST_F(choosers, PartnersAreNeverTheRulersLineNorMarried) {
    person& single = w.add(4, 14);
    person& married = w.add(4, 16);
    person& husband = w.add(3, 18);
    married.par(husband.id());
    husband.par(married.id());
    person& niece = w.child(w.child(ruler, nullptr, 30), nullptr, 13, 4);
    for (person* p : {&single, &married, &niece}) p->onstar(true);
    dns::cliveperson(false);
    // If the ruler had no children on record here, leaving out niece would prove nothing about
    // descent.
    ASSERT_NE(dns::getchild(ruler.id()).size(), 0u);
    choose("bt11");
    EXPECT_EQ(tab(2), std::vector<int>{single.id()});
}

}  // namespace

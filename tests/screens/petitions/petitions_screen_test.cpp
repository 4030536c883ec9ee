/*
 * Plays the petitions screen as the player does, from the court menu to the answer, and checks
 * what each answer changes. Petitions wait in dns::apply, one list per category; opening the
 * screen purges the lists and shows a line for each entry left. Tapping a line opens the detail,
 * whose buttons refuse, delegate, grant or try. An answered entry is emptied in place, so the
 * others keep their index until the next opening removes it. Answers may also spend the ruler's
 * points, open a trial in dns::cases or start a banquet or an audience.
 */
#include "screens/petitions/petitions_screen.h"

#include <string>
#include <vector>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "rules/banquets/banquets.h"
#include "platform/ui/view.h"
#include "rules/justice/apply_texts.h"
#include "screens/character/audience.h"
#include "screens/character/info_panel.h"
#include "shell/back_key.h"
#include "shell/people_list.h"
#include "shell/screen_calls.h"
#include "shell/screen_fixture.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// In the entries used here the first number is the kind of petition and the second the filer's id,
// with -1 for none. A third, where present, is the person concerned or, in a gift report, an
// amount.
class petitions_screen : public main_screen_test {
protected:
    // The ruler must exist before the main screen is drawn. Five points are enough for a banquet
    // at 3 or for several answers at 1.
    petitions_screen() {
        root::register_petition_calls();
        king = &w.ruler();
        root::showrect();
        root::sethp(5);
    }
    // Audience, banquet and panel state is global, and some tests end with a banquet running or an
    // audience waiting, so all of it is put back for the next test.
    ~petitions_screen() override {
        root::unregister_call("showapply");
        root::toface.clear();
        root::infoid = -1;
        root::onparty = false;
        root::inpartytime = 0;
        dns::partycontent.clear();
        dns::partyp.clear();
        dns::partype.clear();
        dns::partyevent = -1;
    }
    // The player's way in: the court menu, then its petitions button.
    void open() {
        s.ui.click(own("sysbt/bt0"));
        s.ui.click(own("sysbt0/bt03"));
    }
    static std::string n(int v) { return std::to_string(v); }
    static std::string line(int cat, int j) { return "apply/content/bg" + n(cat) + "/bt" + n(j); }
    // Opens petition j of category cat as a player does: unfold the category, tap the line.
    void detail(int cat, int j) {
        // The card is tapped only while its category is folded, since tapping the card of an open
        // one would fold it again and hide the line.
        if (!shown("apply/content/bg" + n(cat))) s.ui.click(own("apply/content/bt" + n(cat)));
        s.ui.click(own(line(cat, j)));
    }
    bool clickable(const std::string& bt) {
        // A button can be visible and still refuse presses, so both are checked; the lookup runs
        // only once the button is known to be shown.
        return shown("applydetail/" + bt) && s.ui.find(own("applydetail/" + bt)).button()->interactable();
    }
    bool line_gone(int cat, int j) {
        // A removed line may still be in the tree until a frame has passed. try_find then answers
        // null for a missing path.
        s.ui.step_frames(1);
        return s.ui.try_find(own(line(cat, j))) == nullptr;
    }
    std::vector<std::string> names_in(const std::string& path) {
        std::vector<std::string> out;
        // Children already destroyed can still be listed by their parent, so they are skipped.
        for (const auto& c : s.ui.find(own(path)).children())
            if (!c->destroyed()) out.push_back(c->name());
        return out;
    }
    person* king = nullptr;
};

TEST_F(petitions_screen, OpensPurgedAndFoldedAndUnfoldsOneCategoryAtATime) {
    person& accuser = w.official(133, 4);
    person& accused = w.official(24, 3);
    person& dead = w.add(3, 60);
    dead.live(false);
    // The three entries are one already answered, one whose accused is dead and one still valid;
    // the last alone should survive the opening.
    dns::apply[0] = {{}, {2, accuser.id(), dead.id()}, {2, accuser.id(), accused.id()}};
    open();

    EXPECT_TRUE(shown("apply"));
    EXPECT_FALSE(shown("sysbt"));
    EXPECT_FALSE(shown("applydetail"));
    // The purge ran first: the answered and the void entries are gone, the accusation is now entry 0.
    ASSERT_EQ(dns::apply[0], (std::vector<applyrecord>{{2, accuser.id(), accused.id()}}));
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(text("apply/content/bt" + n(k) + "/Text"), dns::af.at("apply" + n(k)));
        EXPECT_FALSE(shown("apply/content/bg" + n(k))) << k;
    }
    // The line's texts must follow the index after the purge, 0, not the 2 the entry was filed
    // under.
    EXPECT_EQ(text(line(0, 0) + "/Text"), dns::reapplys(0, 0));
    EXPECT_EQ(text(line(0, 0) + "/text0"), dns::af.at("applypp0") + accuser.rejobints(false) + dns::rename(accuser.id()));

    s.ui.click(own("apply/content/bt0"));
    EXPECT_TRUE(shown(line(0, 0)));
    EXPECT_TRUE(shown("apply/content/bt0/add/subtext"));
    EXPECT_FALSE(shown("apply/content/bt0/add/addtext"));
    s.ui.click(own("apply/content/bt1"));  // another category folds this one; an empty one still opens
    EXPECT_FALSE(shown("apply/content/bg0"));
    EXPECT_TRUE(shown("apply/content/bg1"));
    EXPECT_TRUE(names_in("apply/content/bg1").empty());
    s.ui.click(own("apply/content/bt1"));  // the open category's card folds all
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(shown("apply/content/bg" + n(k))) << k;

    // The back key closes the detail first, then the screen.
    detail(0, 0);
    // The first press may take away the detail alone; the list below has to stay open.
    root::onbackkey();
    EXPECT_FALSE(shown("applydetail"));
    EXPECT_TRUE(shown("apply"));

    s.ui.click(own("apply/content/bt3/helpbt"));
    EXPECT_EQ(tip(), dns::af.at("helpapply3"));
    s.click("helps");
    s.ui.click(own("apply/bts/backbt"));
    EXPECT_FALSE(shown("apply"));
    EXPECT_TRUE(shown("sysbt"));
}

TEST_F(petitions_screen, TheHeirTakesADelegatedChargeFromSixteenAndNeverHisOwn) {
    struct row {
        int age;
        bool accused;
        bool can;
    };
    person& accuser = w.official(133, 4);
    person& other = w.official(24, 3);
    // The rows are the age limit from both sides, 15 and 16, and an heir old enough who is himself
    // the accused.
    for (const row r : {row{15, false, false}, row{16, false, true}, row{30, true, false}}) {
        person& heir = w.child(*king, nullptr, r.age);
        // Rank 9 is what makes the child the heir the charge can be handed to.
        world_builder::hold_rank(heir, 9);
        dns::apply[0] = {{2, accuser.id(), r.accused ? heir.id() : other.id()}};
        open();
        detail(0, 0);
        EXPECT_EQ(text("applydetail/bt1/Text"), dns::af.at("applybt2"));
        EXPECT_EQ(clickable("bt1"), r.can) << r.age;
        if (r.can) {
            s.ui.click(own("applydetail/bt1"));
            // Exactly one, as this is the single row of the three that delegates; the heir's
            // trials gather in list 2.
            EXPECT_EQ(dns::cases[2].size(), 1u);
            EXPECT_TRUE(dns::apply[0][0].empty());
            EXPECT_TRUE(line_gone(0, 0));
            EXPECT_FALSE(shown("applydetail"));
        }
        s.ui.click(own("apply/bts/backbt"));
        // The heir dies and leaves rank 9 so that the next row's child is its one living holder.
        heir.live(false);
        dns::pjobp.obtain(9).clear();
    }
}

TEST_F(petitions_screen, ARemonstranceCannotBeDelegatedAndIsHeededNotTried) {
    person& censor = w.official(133, 4);
    person& consort = w.spouse(*king, 2);
    // A grown heir is present and is not the one accused, so the missing delegate button is due to
    // the kind of petition and not to a lack of someone to take it.
    world_builder::hold_rank(w.child(*king, &consort, 20), 9);
    dns::apply[0] = {{26, censor.id(), consort.id()}};
    open();
    detail(0, 0);
    EXPECT_FALSE(shown("applydetail/bt1"));
    EXPECT_EQ(text("applydetail/bt2/Text"), dns::af.at("applybt7"));
    // The price on the button: heeding costs one point.
    EXPECT_EQ(text("applydetail/bt2/text0"), "-1");
    EXPECT_EQ(text("applydetail/text0"), dns::af.at("applyp0"));
    EXPECT_EQ(text("applydetail/text1"), dns::af.at("applyc0"));
}

TEST_F(petitions_screen, ATrialTheAnswerOpensIsToldWithTheMonthsToItsVerdict) {
    person& accuser = w.official(133, 4);
    person& accused = w.official(37, 3);
    w.spouse(*king, 1);  // the principal consort, who may take a palace charge
    person& consort = w.spouse(*king, 2);
    dns::apply[0] = {{2, accuser.id(), accused.id()}, {26, accuser.id(), consort.id()}};
    dns::apply[1] = {{11, accuser.id(), consort.id()}};
    auto told = [](int list) {
        // Reads the months from the newest case of the list, so it has to be called after the
        // answer; on an empty list back() would be undefined.
        return dns::af.at("trialopen" + n(list)) + n(dns::cases[list].back()[0]) + dns::af.at("trialopenm");
    };
    open();
    detail(0, 0);
    s.ui.click(own("applydetail/bt2"));
    // Asserted because told(0) on the next line needs a case to read.
    ASSERT_EQ(dns::cases[0].size(), 1u);
    EXPECT_EQ(tip(), told(0));
    EXPECT_NE(tip().find(dns::af.at("applybt1")), std::string::npos) << "the ruler tries it: " << tip();
    s.click("helps");
    // A remonstrance heeded opens no trial and tells of none.
    detail(0, 1);
    s.ui.click(own("applydetail/bt2"));
    // The count is still the one from the first trial, so heeding added none.
    EXPECT_EQ(dns::cases[0].size(), 1u);
    EXPECT_FALSE(s.ui.is_shown(s.in_this1("helps")));
    // Handed to the principal consort, the trial is hers and the tip says so.
    detail(1, 0);
    s.ui.click(own("applydetail/bt1"));
    // The trial lands in list 3, the principal consort's, and not in the ruler's list 0.
    ASSERT_EQ(dns::cases[3].size(), 1u);
    EXPECT_EQ(tip(), told(3));
}

TEST_F(petitions_screen, AnswersThatCostMoreThanTheRulerHasChangeNothing) {
    person& host = w.official(24, 3);
    dns::apply[2] = {{4, host.id()}};
    person& accuser = w.official(133, 4);
    person& accused = w.official(37, 3);
    dns::apply[0] = {{2, accuser.id(), accused.id()}};
    // Two points are one short of the banquet's price of 3.
    root::sethp(2);
    open();
    detail(2, 0);
    EXPECT_EQ(text("applydetail/bt2/text0"), "-3");
    s.ui.click(own("applydetail/bt2"));
    EXPECT_EQ(tip(), dns::af.at("nohp"));
    s.click("helps");
    EXPECT_EQ(root::hp(), 2);
    // The refusal for want of points has to come before anything is written: the request, the
    // points, the records and the banquet state all stay as they were.
    EXPECT_EQ(dns::apply[2], (std::vector<applyrecord>{{4, host.id()}}));
    EXPECT_FALSE(root::onparty);
    EXPECT_FALSE(has_record_of_type(*king, 59));
    EXPECT_TRUE(shown("apply"));

    // With no points left a trial is refused too; refusing costs nothing.
    root::sethp(0);
    s.ui.click(own("applydetail"));  // a touch on the panel closes the detail
    EXPECT_FALSE(shown("applydetail"));
    detail(0, 0);
    s.ui.click(own("applydetail/bt2"));
    EXPECT_EQ(tip(), dns::af.at("nohp"));
    s.click("helps");
    EXPECT_TRUE(dns::cases[0].empty());
    s.ui.click(own("applydetail/bt0"));
    // The answer reached the accused: refusing leaves him one record of type 54 even with no
    // points left.
    EXPECT_EQ(count_records_of_type(accused, 54), 1);
    EXPECT_TRUE(dns::apply[0][0].empty());

    // Three points: the banquet is granted, the screen closes and the banquet opens with a copy of the request.
    root::sethp(3);
    // Category 0 is unfolded at this point, so detail first taps the card of category 2.
    detail(2, 0);
    s.ui.click(own("applydetail/bt2"));
    EXPECT_EQ(root::hp(), 0);
    EXPECT_TRUE(dns::apply[2][0].empty());
    EXPECT_EQ(history_of_type(*king, 59).size(), 1u);
    EXPECT_TRUE(root::onparty);
    // The banquet needs its own copy, because the petition it came from has just been emptied.
    EXPECT_EQ(dns::partycontent, (std::vector<int>{4, host.id()}));
    EXPECT_TRUE(shown("move/bts/bt1"));
    EXPECT_FALSE(shown("apply"));
    EXPECT_FALSE(shown("applydetail"));
}

TEST_F(petitions_screen, TwoAnswersInOneCategoryEachReachTheirOwnPetition) {
    person& accuser = w.official(133, 4);
    person& first = w.official(24, 3);
    person& second = w.official(37, 3);
    dns::apply[0] = {{2, accuser.id(), first.id()}, {6, accuser.id(), second.id()}};
    open();
    // The later entry is answered first, with the earlier one still open, to show that each button
    // acts on the entry its detail was opened for.
    detail(0, 1);
    s.ui.click(own("applydetail/bt0"));  // refuse the second
    EXPECT_TRUE(line_gone(0, 1));
    EXPECT_FALSE(line_gone(0, 0));
    detail(0, 0);
    s.ui.click(own("applydetail/bt2"));  // try the first
    // Refusing was free and the trial cost one, so 5 becomes 4.
    EXPECT_EQ(root::hp(), 4);
    ASSERT_EQ(dns::cases[0].size(), 1u);
    // Field 3 of a case is the accused. This tells the two answers apart, which the records below
    // cannot: being tried and being cleared both leave one of type 54.
    EXPECT_EQ(dns::cases[0][0][3], first.id());
    EXPECT_EQ(count_records_of_type(second, 54), 1);
    EXPECT_EQ(count_records_of_type(first, 54), 1);
    EXPECT_EQ(dns::apply[0], (std::vector<applyrecord>{{}, {}}));
    // Closed, the answered entries stay empty until the next purge.
    s.ui.click(own("apply/bts/backbt"));
    // Closing does not purge; both empty entries are still there until open runs again.
    EXPECT_EQ(dns::apply[0].size(), 2u);
    open();
    EXPECT_TRUE(dns::apply[0].empty());
}

TEST_F(petitions_screen, AReportsSenderIsReceivedOnlyWhileAlive) {
    person& giver = w.official(24, 3);
    person& dead = w.official(37, 3);
    dead.live(false);
    // The dead sender's report survives the purge, unlike an accusation of a dead person, so entry
    // 1 is still there to be opened.
    dns::apply[4] = {{0, giver.id(), 500}, {3, dead.id()}};
    open();
    EXPECT_EQ(text(line(4, 0) + "/text0"), "");
    detail(4, 1);
    EXPECT_TRUE(shown("applydetail/bt2"));
    // The button to receive him stays in view but cannot be pressed, and a report has no button
    // for refusing.
    EXPECT_FALSE(clickable("bt2"));
    EXPECT_FALSE(shown("applydetail/bt0"));
    s.ui.click(own("applydetail"));
    detail(4, 0);
    EXPECT_TRUE(clickable("bt2"));
    {
        // The fixed draw lasts for this block alone, so that just the click sees it.
        scripted_random draws({3});  // the giver's loyalty rises by 3
        s.ui.click(own("applydetail/bt2"));
    }
    // The same record goes to both sides: the type, the giver's office, the giver and the king.
    const std::vector<int> received{60, giver.rejobint(false), giver.id(), king->id()};
    EXPECT_EQ(history_of_type(giver, 60), std::vector<std::vector<int>>{received});
    EXPECT_EQ(history_of_type(*king, 60), std::vector<std::vector<int>>{received});
    // No loyalty was stored before, so the draw of 3 is the whole value.
    EXPECT_EQ(giver.loyalty.get_or(king->id(), 0), 3);
    EXPECT_EQ(root::hp(), 4);
    EXPECT_TRUE(line_gone(4, 0));
}

TEST_F(petitions_screen, AGrantVoidsTheRequestsItAnswersAndTheCourtsBanquetHasNoFiler) {
    person& filer = w.official(24, 3);
    person& bride = w.add(4, 20);
    person& other = w.add(4, 21);
    dns::apply[3] = {{2, filer.id(), bride.id()}, {2, filer.id(), other.id()}};
    // The filer -1 stands for nobody, which is why the name shown is a fixed text and its button
    // leads nowhere.
    dns::apply[2] = {{0, -1}};
    open();
    detail(2, 0);
    EXPECT_EQ(text("applydetail/text0/namebt/Text"), dns::af.at("applypal"));
    EXPECT_FALSE(s.ui.find(own("applydetail/text0/namebt")).button()->interactable());
    s.ui.click(own("applydetail"));
    EXPECT_EQ(text(line(2, 0) + "/text0"), dns::af.at("applypp2") + dns::af.at("applypal"));

    detail(3, 0);
    EXPECT_EQ(text("applydetail/bt1/Text"), dns::af.at("applybt5"));
    // A marriage request is granted with bt1; bt2 has no use here and stays hidden.
    EXPECT_FALSE(shown("applydetail/bt2"));
    s.ui.click(own("applydetail/bt1"));
    // The grant betroths the filer to the bride of the entry that was opened, not to the one in
    // the second request.
    EXPECT_EQ(filer.par(), bride.id());
    // Betrothed now, the filer's other marriage request no longer applies: refused by nobody, just gone.
    EXPECT_EQ(dns::apply[3], (std::vector<applyrecord>{{}, {}}));
    EXPECT_TRUE(line_gone(3, 0));
    EXPECT_TRUE(line_gone(3, 1));
    EXPECT_FALSE(shown("applydetail"));
    // The dropped request leaves no record of type 57 with the other bride.
    EXPECT_EQ(count_records_of_type(other, 57), 0);
}

TEST_F(petitions_screen, AnAudienceGrantedClosesThePetitionsAndReceivesTheFiler) {
    person& filer = w.official(24, 3);
    dns::apply[3] = {{7, filer.id()}};
    open();
    detail(3, 0);
    s.ui.click(own("applydetail/text0/namebt"));  // the filer's panel opens over the detail
    EXPECT_TRUE(s.shown("info"));
    EXPECT_EQ(root::infoid, filer.id());
    // The panel lies over the detail and is closed before the grant button is pressed.
    root::disshowinfo();
    s.ui.click(own("applydetail/bt1"));
    EXPECT_FALSE(shown("apply"));
    // The filer waits in toface as the one person to be received, and his request is emptied like
    // any other answered one.
    EXPECT_EQ(root::toface, std::vector<int>{filer.id()});
    EXPECT_TRUE(dns::apply[3][0].empty());
}

TEST_F(petitions_screen, ThePeopleListAndThePetitionsShareThePanelAndKeepNothingOfEachOther) {
    person& accuser = w.official(133, 4);
    person& accused = w.official(24, 3);
    // One accusation is enough to fill a petitions line that the people list could wrongly keep.
    dns::apply[0] = {{2, accuser.id(), accused.id()}};
    open();
    detail(0, 0);
    s.ui.click(own("applydetail"));
    s.ui.click(own("apply/bts/backbt"));

    s.ui.click(own("sysbt/bt2"));  // the people list
    // One frame lets the petitions' old lines go before the people list is examined.
    s.ui.step_frames(1);
    s.ui.click(own("apply/content/bt3"));
    EXPECT_FALSE(shown("apply/content/bt0/helpbt"));
    EXPECT_EQ(text("apply/content/bt0/Text"), dns::af.at("people0"));
    EXPECT_EQ(names_in("apply/content/bg0"), std::vector<std::string>{});
    // The list names its entries "face" and the person's id, so the two officials show up here and
    // no petition line, which would start with "bt".
    EXPECT_EQ(names_in("apply/content/bg3"), (std::vector<std::string>{"face" + n(accuser.id()), "face" + n(accused.id())}));
    s.ui.click(own("apply/bts/backbt"));

    open();
    s.ui.step_frames(1);
    // Five cards and five folded lists make ten; more would mean that something of the people list
    // was left behind.
    EXPECT_EQ(names_in("apply/content").size(), 10u);
    EXPECT_TRUE(shown("apply/content/bt0/helpbt"));
    s.ui.click(own("apply/content/bt3"));
    EXPECT_TRUE(names_in("apply/content/bg3").empty());
    s.ui.click(own("apply/content/bt0"));
    // Back to the single petition: its line is the sole child, with no faces beside it.
    EXPECT_EQ(names_in("apply/content/bg0"), std::vector<std::string>{"bt0"});
}

}  // namespace

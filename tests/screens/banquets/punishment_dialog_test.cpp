// The punishment dialog as the player meets it: the offered list, a choice, its question and what the confirmed
// punishment does to the accused, the accuser, the third person and the dependants; the caller's answer once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "platform/log.h"
#include "rules/justice/apply_texts.h"
#include "screens/banquets/punishment.h"
#include "shell/screen_fixture.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"

namespace {

using platform::ui::view;

std::string T(const std::string& key) { return dns::af.at(key); }
std::string P(int n) { return T("punish" + std::to_string(n)); }
// Title and name as the dialog prints them for the accused and for the relatives in a clan
// question.
std::string title_name(const person& p) { return p.rejobints(false) + dns::rename(p.id()); }

// Opens the dialog on a case record and plays it through its buttons. A case holds the source, the
// kind of charge, the accuser or -1, the accused, whether the charge is true and, where there is
// one, the third person. The caller is answered through the registered call punished, which the
// tests count.
class punishment_dialog : public main_screen_test {
protected:
    punishment_dialog() {
        root::register_banquet_calls();
        root::register_call("punished", [this](const root::callarg&) { ++answers; });
    }
    ~punishment_dialog() override {
        // The call captures this fixture, so it must not outlive it.
        root::unregister_call("punished");
        root::unregister_call("gopunish");
        root::punishfunc.clear();
        // -1 means that no punishment has been chosen. Several tests end with the dialog still
        // open, so its globals are reset here and not left to a confirmation.
        root::punishnum = -1;
        root::punishcontent.reset();
        // An open dialog holds this at false; the next test must start with it running.
        dns::ongame = true;
    }
    // The returned record is the very object the dialog works on. Its fifth entry starts as the
    // truth of the charge and holds the number of the punishment once one is confirmed, which is
    // how tests read the outcome.
    std::shared_ptr<caserecord> open(const caserecord& content) {
        auto c = std::make_shared<caserecord>(content);
        root::showpunish(c, "punished");
        return c;
    }
    // The numbers of the offered buttons, in the list's order.
    std::vector<int> offered() {
        std::vector<int> out;
        // Names are bt and the number, so bt13 gives 13. Buttons of an earlier opening may still
        // be there as destroyed children and are passed over.
        for (const auto& b : s.panel("punish/list/content").children())
            if (!b->destroyed()) out.push_back(std::stoi(b->name().substr(2)));
        return out;
    }
    std::string label(int n) { return s.ui.text_of(s.in_this1("punish/list/content/bt" + std::to_string(n) + "/Text")); }
    void choose(int n) { s.click("punish/list/content/bt" + std::to_string(n)); }
    // The description as read: its labels and the names on its buttons.
    std::string description() {
        std::string out;
        // Persons stand in the description as buttons with their own label, the rest as plain
        // text; both are joined in reading order.
        for (const auto& c : s.panel("punish/Image/Text").children())
            if (!c->destroyed()) out += c->button() ? c->at("Text").text_value() : c->text_value();
        return out;
    }
    static std::string words(const textsegments& pieces) {
        std::string out;
        // A piece such as name12 stands for person 12 and is replaced by that person's name. The
        // size check leaves a bare name as text, since std::stoi throws on an empty string.
        for (const auto& p : pieces) out += p.rfind("name", 0) == 0 && p.size() > 4 ? dns::rename(std::stoi(p.substr(4))) : p;
        return out;
    }
    // Clan punishments ask in this larger question with room for a list of relatives; the others
    // use the plain yes or no.
    std::string rect_question() { return s.ui.text_of(s.in_this1("yesornowithrect/Image/Text/content")); }
    int loyalty(const person& p) { return p.getloyalty(king.id()); }

    person& king = w.ruler();
    int answers = 0;
};

TEST_F(punishment_dialog, OffersWhatFitsTheStandingAndTheCharge) {
    person& commoner = w.add(3, 40);
    person& minister = w.official(12, 3);
    person& clerk = w.official(48, 8);
    person& consort = w.spouse(king, 1);
    person& heir = w.child(king, &consort, 20, 4);
    world_builder::hold_rank(heir, 9);
    person& kin = w.add(3, 30);
    world_builder::hold_rank(kin, 11);
    person& daughter = w.child(king, &consort, 16, 4);
    world_builder::hold_post(daughter, 12, 3);
    struct row {
        const char* what;
        caserecord content;
        std::vector<int> listed;
    };
    // Numbers 0 and 1 are in each row, and the rest depends on what the accused has to lose. A
    // grave charge takes the minister of level 3 from 0 to 4 up to 0 to 10, and level 8 lacks
    // number 3. The consort, the heir and the clan member have 13, 15 and 11 in place of the steps
    // for officials. The heir and the daughter, children of the ruler, are not offered 9 and 10,
    // which relatives share.
    const row rows[] = {
        {"no rank, not grave", {36, 0, -1, commoner.id(), 1}, {0, 1}},
        {"rank 3, grave", {36, 2, -1, minister.id(), 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"rank 8, grave of category 1", {37, 0, -1, clerk.id(), 1}, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},
        {"rank 3, kind grave only in category 0", {37, 3, -1, minister.id(), 1}, {0, 1, 2, 3, 4}},
        {"principal consort, grave", {36, 2, -1, consort.id(), 1}, {0, 1, 13, 8, 9, 10}},
        {"heir, grave", {38, 2, -1, heir.id(), 1}, {0, 1, 15, 8}},
        {"clan rank 11, not grave", {39, 3, -1, kin.id(), 1}, {0, 1, 11}},
        {"the ruler's child in office, grave", {36, 2, -1, daughter.id(), 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& r : rows) {
        open(r.content);
        ASSERT_TRUE(s.shown("punish")) << r.what;
        // Compares the order as well as the set: the heir's 15 has to come before 8.
        EXPECT_EQ(offered(), r.listed) << r.what;
        EXPECT_EQ(label(0), P(0)) << r.what;
        EXPECT_EQ(label(1), P(1)) << r.what;
    }
    // The rows open one case over another without confirming, so no answer has been sent and the
    // notice line is still held.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(dns::ongame);
}

TEST_F(punishment_dialog, DescribesTheChargeAndNamesTheThirdPersonOnTheButtons) {
    person& accuser = w.official(12, 2);
    person& a = w.official(13, 3);
    person& t = w.add(4, 20);
    open({39, 8, accuser.id(), a.id(), 1, t.id()});
    // The expected text comes from the same function that words charges elsewhere, with the titles
    // and ids of the accused and the third person and no accuser among its arguments.
    const auto charge = dns::reapplys0(1, 8, 0, 0, a.rejobint(false), a.id(), t.rejobint(false), t.id(), -1, -1);
    ASSERT_TRUE(charge.has_value());
    EXPECT_EQ(description(), words(*charge) + T("punisht10") + T("punisht13") + T("punisht14"));
    EXPECT_EQ(label(0), P(0));  // a pardon spares the third person too
    EXPECT_EQ(label(2), P(2) + "," + dns::rename(t.id()) + T("punish8_1"));

    // A banquet incident speaks of the feast, not of a trial.
    open({36, 27, -1, a.id(), 1});
    EXPECT_EQ(description(), T("punisht00") + a.rejobints(false) + dns::rename(a.id()) + T("apply0270") + T("punisht01"));
    EXPECT_EQ(label(2), P(2));
}

TEST_F(punishment_dialog, AContentThatCannotOpenOrADeadAccusedAnswersAtOnce) {
    person& a = w.add(3, 40);
    person& dead = w.add(3, 40);
    dead.live(false);
    struct row {
        const char* what;
        caserecord content;
    };
    // The rows fail for different reasons: source 40 is not one of 36 to 39, the second lacks the
    // truth entry, 999 is no person's id, and the last accused exists but is dead. In each the
    // caller must still be answered, or it would wait for a dialog that did not open.
    const row rows[] = {
        {"a source outside the trials", {40, 27, -1, a.id(), 1}},
        {"too short", {36, 27, -1, a.id()}},
        {"an unknown accused", {37, 1, -1, 999, 1}},
        {"an unknown third person", {36, 16, -1, a.id(), 1, 999}},
        {"a dead accused", {38, 2, -1, dead.id(), 1}},
    };
    for (const auto& r : rows) {
        const int before = answers;
        // Set to true for each row, so that a refusal which left the notice line held would be
        // seen.
        dns::ongame = true;
        platform::log_capture log;
        open(r.content);
        EXPECT_TRUE(log.contains("showpunish")) << r.what;
        EXPECT_EQ(answers, before + 1) << r.what;
        EXPECT_FALSE(s.shown("punish")) << r.what;
        EXPECT_TRUE(dns::ongame) << r.what;  // the notice line goes on
    }
}

TEST_F(punishment_dialog, ADomineeringOfficialCanOnlyBePardoned) {
    // A steady high draw makes chances fail, so that the loyalty changes below can be compared
    // exactly.
    steady_random draws({}, 0.99f);
    person& a = w.official(12, 3);
    a.isbahu = true;
    const auto content = open({36, 0, -1, a.id(), 1});
    // Refused at the choice itself: a tip instead of a question, the list still open and no number
    // stored.
    choose(4);
    EXPECT_EQ(tip(), title_name(a) + T("bahupunish0"));
    EXPECT_TRUE(s.shown("punish"));
    EXPECT_EQ(root::punishnum, -1);
    s.click("helps");

    const int before = loyalty(a);
    choose(0);
    EXPECT_EQ(question(), T("punishask0") + dns::rename(a.id()) + P(0) + T("punishask1"));
    s.click("yesorno/Image/yesbt");
    EXPECT_FALSE(s.shown("punish"));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(dns::ongame);
    EXPECT_EQ(loyalty(a), before + 6);  // a pardon on a light charge
    // The truth entry, 1 when the case was opened, now holds the 0 of the pardon.
    EXPECT_EQ((*content)[4], 0);
    EXPECT_EQ(a.job(), 12);
}

// Department 11 has no level-5 post and its search never leaves it: the court cannot carry the sentence out, so it
// is neither written nor felt, and the list waits for another sentence.
TEST_F(punishment_dialog, ADemotionWithNoLowerPostIsRefusedAndTheListStaysOpen) {
    steady_random draws({}, 0.99f);
    person& accuser = w.official(12, 2);
    person& a = w.official(142, 4);
    // Loyalties, title and prestige are kept before the attempt. The title is needed again at the
    // end, because the record names the accused by the post held before the punishment took it.
    const int a0 = loyalty(a), by0 = loyalty(accuser), title = a.rejobint(false);
    const float prestige = a.pre();
    const auto content = open({36, 2, accuser.id(), a.id(), 1});
    ASSERT_EQ(offered(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    choose(2);
    EXPECT_EQ(tip(), T("cantchangejob"));
    EXPECT_FALSE(s.shown("yesorno"));
    EXPECT_TRUE(s.shown("punish"));
    EXPECT_EQ(root::punishnum, -1);
    s.click("helps");
    // Neither side nor the ruler may carry a trial record of a sentence that was refused.
    for (const person* p : {&a, &accuser, &king}) EXPECT_FALSE(has_record_of_type(*p, 415));
    EXPECT_EQ(a.job(), 142);
    EXPECT_EQ(a.jobl(), 4);
    EXPECT_EQ(a.pre(), prestige);
    EXPECT_EQ(loyalty(a), a0);
    EXPECT_EQ(loyalty(accuser), by0);
    // Still the truth of the charge, so the case can go on to another sentence unchanged.
    EXPECT_EQ((*content)[4], 1);
    EXPECT_EQ(answers, 0);

    // Another sentence the court can carry out.
    choose(4);
    s.click("yesorno/Image/yesbt");
    EXPECT_FALSE(s.shown("punish"));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ((*content)[4], 4);
    EXPECT_NE(a.job(), 142);
    // Reads as type, kind, then title and id of accuser, accused and third person, then stage and
    // punishment. There is no third person here, so that pair is 0, 0.
    EXPECT_TRUE(has_record(king, {415, 2, accuser.rejobint(false), accuser.id(), title, a.id(), 0, 0, 1, 4}));
}

TEST_F(punishment_dialog, AClanPunishmentListsTheRelativesWhoShareIt) {
    person& a = w.official(12, 3);
    person& wife = w.spouse(a);
    person& son = w.child(a, &wife, 12);
    open({36, 2, -1, a.id(), 1});
    choose(9);
    // The accused is part of the set, so the question lists him together with his wife and son,
    // one to a line in the set's order.
    const auto shared = dns::getfami3withpunish(a.id());
    ASSERT_TRUE(shared.contains(a.id()) && shared.contains(wife.id()) && shared.contains(son.id()));
    std::string want = T("punishask0") + dns::rename(a.id()) + P(9) + T("punishask1") + "\n" + T("punishask2");
    for (int id : shared) want += "\n" + title_name(dns::person_at(id));
    EXPECT_EQ(rect_question(), want);
    // The number is stored as soon as the question opens, because the later yes carries no number
    // of its own.
    EXPECT_EQ(root::punishnum, 9);

    // No: only the question closes; the list waits for another choice.
    s.click("yesornowithrect/Image/nobt");
    EXPECT_TRUE(s.shown("punish"));
    EXPECT_EQ(answers, 0);

    // A domineering relative stops it before any question; nothing is applied.
    son.isbahu = true;
    choose(10);
    EXPECT_EQ(tip(), T("bahupunish1") + title_name(a) + T("bahupunish2"));
    EXPECT_FALSE(s.shown("yesornowithrect"));
    EXPECT_EQ(root::punishnum, 10);
    EXPECT_TRUE(a.live());
    EXPECT_EQ(answers, 0);
}

TEST_F(punishment_dialog, AClanQuestionWithNobodyToShareItSaysSo) {
    person& a = w.official(12, 3);
    // With him gone the set of sharers is empty, and the question ends in the text for nobody in
    // place of a list.
    a.leave(true);  // alive but gone: no one of the family is at hand
    open({36, 2, -1, a.id(), 1});
    choose(10);
    EXPECT_EQ(rect_question(), T("punishask0") + dns::rename(a.id()) + P(10) + T("punishask1") + "\n" +
                                   T("punishask2") + T("pblank1"));
}

TEST_F(punishment_dialog, APardonCostsTheAccuserAndATrueThirdPersonTheirFavour) {
    steady_random draws({}, 0.99f);
    person& accuser = w.official(12, 2);
    person& censor = w.official(133, 4);
    person& a = w.official(13, 3);
    person& t = w.add(4, 30);
    struct row {
        const char* what;
        person& by;
        int truth, by_change, third_change;
    };
    // The accuser loses 10 by a pardon whether or not the charge was true, but one whose post is
    // in the accusing department loses nothing. The third person loses 10 when the charge is true
    // and nothing when it is false.
    const row rows[] = {
        {"a true charge", accuser, 1, -10, -10},
        {"a false charge", accuser, 0, -10, 0},
        {"by the accusing department", censor, 1, 0, -10},
    };
    for (const auto& r : rows) {
        // Read again for each row, since the same people go through three pardons and their
        // loyalty carries over.
        const int by0 = loyalty(r.by), t0 = loyalty(t), a0 = loyalty(a);
        open({36, 2, r.by.id(), a.id(), r.truth, t.id()});
        choose(0);
        s.click("yesorno/Image/yesbt");
        EXPECT_EQ(loyalty(r.by), by0 + r.by_change) << r.what;
        EXPECT_EQ(loyalty(t), t0 + r.third_change) << r.what;
        EXPECT_EQ(loyalty(a), a0 + 30) << r.what;  // a pardon on a grave charge
        // Ends in stage 1 and punishment 0, the pardon. Accuser, accused, ruler and third person
        // must all hold this same record.
        const std::vector<int> rec{415, 2, r.by.rejobint(false), r.by.id(), a.rejobint(false), a.id(),
                                   t.rejobint(false), t.id(), 1, 0};
        for (const person* p : {&r.by, &a, &king, &t}) EXPECT_TRUE(has_record(*p, rec)) << r.what;
    }
    EXPECT_EQ(answers, 3);
}

TEST_F(punishment_dialog, HistoriesNameTheJudgeAndTheThirdPersonShares) {
    steady_random draws({}, 0.99f);
    person& a = w.official(13, 3);
    person& b = w.add(3, 8);
    struct row {
        int source, kind, type, stage;
    };
    // The source decides how the history is written: 36 and 38 give type 415, 37 and 39 give 416,
    // and the first two are stage 1, the last two stage 2.
    for (const row r : {row{36, 16, 415, 1}, row{37, 3, 416, 1}, row{38, 16, 415, 2}, row{39, 3, 416, 2}}) {
        // A charge with a third person and no accuser (as a banquet incident's): the third person's loyalty stays.
        const int b0 = loyalty(b);
        const auto content = open({r.source, r.kind, -1, a.id(), 1, b.id()});
        choose(1);
        s.click("yesorno/Image/yesbt");
        // A missing accuser, -1 in the case, is written as title 0 and id 0.
        const std::vector<int> rec{r.type, r.kind, 0, 0, a.rejobint(false), a.id(), b.rejobint(false), b.id(),
                                   r.stage, 1};
        // For the third person it must be the newest entry; for the ruler it is enough that the
        // history holds it.
        EXPECT_EQ(last_record(b), rec) << r.source;
        EXPECT_TRUE(has_record(king, rec)) << r.source;
        EXPECT_EQ(loyalty(b), b0) << r.source;
        EXPECT_EQ((*content)[4], 1) << r.source;
        EXPECT_TRUE(has_record_of_type(a, 91)) << r.source;  // the fine itself
    }
}

TEST_F(punishment_dialog, TheThirdPersonOfAFalseParentageSharesAllButAPardon) {
    steady_random draws({}, 0.99f);
    person& accuser = w.official(12, 2);
    person& a = w.official(13, 3);
    // 0 is the pardon and 1 the lightest real punishment, which is already enough to undo the
    // parentage.
    for (int n : {0, 1}) {
        // A new child for each round, because the second round cuts the tie to the ruler.
        person& t = w.child(king, nullptr, 6);
        world_builder::hold_rank(t, 13);
        const int t0 = loyalty(t);
        open({36, 28, accuser.id(), a.id(), 1, t.id()});
        choose(n);
        s.click("yesorno/Image/yesbt");
        if (n == 0) {
            EXPECT_EQ(t.mo(), king.id());
            EXPECT_EQ(t.pjob(), 13);
            EXPECT_EQ(loyalty(t), t0 - 10);  // only the true charge's share
        } else {
            EXPECT_EQ(t.mo(), -1);
            // The tie is cut at both ends: the child's parent is cleared and the ruler's list of
            // children no longer holds the id.
            EXPECT_FALSE(king.cds.contains(t.id()));
            EXPECT_EQ(t.pjob(), 0);  // put out of the clan
            // Two losses are added up, one for being put out of the clan, at index 12, and the
            // third person's share of punishment 1.
            EXPECT_EQ(loyalty(t), t0 + dns::punishlo[12] + dns::punishlo0[1]);
        }
    }
}

TEST_F(punishment_dialog, DependantsOfTheAccusedLoseTheirPlace) {
    steady_random draws({}, 0.99f);
    person& a = w.official(13, 3);
    person& d = w.add(4, 20);
    person& other = w.add(4, 20);
    d.pfami(a.id());
    // The feeling toward the accused is what makes this dependant be reached; the other one has
    // the same tie without it.
    d.setloyalty(a.id(), 40, false, true);
    other.pfami(a.id());  // no feeling toward the accused: not reached
    const int d0 = loyalty(d);
    open({36, 2, -1, a.id(), 1});
    choose(5);
    s.click("yesorno/Image/yesbt");
    EXPECT_EQ(d.pfami(), -1);
    // The loss is 80 but stops at a floor: a stored -100 reads as -70, because loyalty is shown 30
    // above what is stored. From 30 it would fall to -50; from 0 it would stop at -70 and not
    // reach -80.
    EXPECT_EQ(loyalty(d), std::max(d0 - 80, -100 + 30));
    // Names the dependant with the title, then the ruler and the accused whose fall was the cause.
    EXPECT_TRUE(has_record(d, {159, d.rejobint(false), d.id(), king.id(), a.id()}));
    EXPECT_EQ(other.pfami(), a.id());
}

TEST_F(punishment_dialog, AConfirmationWithoutAChoiceStillAnswersOnce) {
    person& a = w.add(3, 40);
    open({36, 0, -1, a.id(), 1});
    // Called directly, as a yes with no choice behind it. The dialog closes and the caller is
    // answered, so the game goes on, but nothing is applied and the accused's history stays empty.
    root::gopunish();
    EXPECT_FALSE(s.shown("punish"));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(dns::ongame);
    root::gopunish();  // a stray second yes sends nothing more
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(a.history.empty());
}

}  // namespace

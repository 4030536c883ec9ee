/*
 * Puts one event at the front of the queue, answers its dialog through a real button click and
 * checks what the answer leaves behind: loyalties, ranks, parentage, tags and records. The decided
 * event is followed by a notice {8}, and since showevent takes an entry off dns::events as it
 * shows it, an empty queue means the notice has had its turn. That happens only after the loop has
 * run 0.1 seconds past the decision, so the tests advance the loop before asking. Where a decision
 * opens the naming dialog, the name has to be confirmed first, because the queue waits for it.
 */
#include "turn/event_decisions.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "screens/banquets/punishment.h"
#include "turn/event_screen.h"
#include "turn_world.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// A court with the ruler's consort and a newborn of theirs, and a later event waiting in the queue.
struct decision_world : turn_world {
    // Members are built in the order they are declared, and the child takes the consort as a
    // parent, so the consort has to stay above it.
    person& consort = w.spouse(king, 1);
    person& child = w.child(king, &consort, 0);

    // The event is shown, with a notice queued behind it, and its dialog answered by the button at path.
    void answer_event(const evententry& e, const char* button) {
        // The whole queue is replaced, so its length can be read as progress: two entries now, one
        // while e is decided, none once the notice is shown.
        dns::events = {e, {8}};
        root::showevent();
        s.click(button);
    }
    // Whether the notice behind the decided event was shown.
    static bool next_shown() { return dns::events.empty(); }
    // The naming dialog a decision opened, confirmed with its default name.
    void confirm_name() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the
        // expectations after the call still run.
        ASSERT_TRUE(s.shown("rename"));
        s.click("rename/Image/bt");
    }
    // The child carries the ruler's house name and a given name of the list of its sex.
    static bool named_from_list(person& c) {
        // The list depends on the sex: 3 reads namef3, anything else namef4. The range checks
        // stand before the lookup because && stops at the first failure, which keeps a negative or
        // too large index from reaching names.
        const auto& names = c.sex() == 3 ? dns::namef3 : dns::namef4;
        return c.namels() && !c.namefs() && c.namef() >= 0 && c.namef() < static_cast<int>(names.size()) &&
               dns::rename(c.id()) == dns::helps["hnamel"] + names[static_cast<size_t>(c.namef())];
    }
};

// Each dialog form has its own panel: the plain question, the question about a child and the
// notice with a single button. An event has to be answered with a path of the form it opens.
constexpr const char* yes = "yesornowithbt/Image/yesbt";
constexpr const char* no = "yesornowithbt/Image/nobt";
constexpr const char* child_yes = "yesornowithchild/Image/yesbt";
constexpr const char* child_no = "yesornowithchild/Image/nobt";
constexpr const char* enter = "enterwithbt/Image/enterbt";

TEST(EventDecisions, WarSupportForKingdomOne) {
    for (bool accept : {true, false}) {
        decision_world t;
        // f rules the kingdom named in {60, 1} and g the other one. The answer moves their
        // loyalties in opposite directions: accepting pleases f and offends g, refusing does the
        // reverse.
        person& f = *t.kings[1];
        person& g = *t.kings[0];
        const int f0 = f.getloyalty(t.king.id()), g0 = g.getloyalty(t.king.id());
        {
            // The draws are held at 0.5 only while the event is shown and answered; the block ends
            // before the checks.
            steady_random draws({}, 0.5f);
            t.answer_event({60, 1}, accept ? yes : no);
        }
        const int r = t.king.id();
        if (accept) {
            EXPECT_GT(f.getloyalty(r), f0);
            EXPECT_LT(g.getloyalty(r), g0);
            EXPECT_TRUE(has_record(f, {564, r, 90, f.id()}));
            EXPECT_TRUE(has_record(t.king, {564, r, 90, f.id()}));
            const auto war = history_of_type(t.king, 566);
            ASSERT_EQ(war.size(), 1u);
            // Only the first three numbers of the war record are fixed here, and what follows them
            // is left open. The ASSERT above keeps war[0] from being read out of an empty list.
            EXPECT_EQ(std::vector<int>(war[0].begin(), war[0].begin() + 3), (std::vector<int>{566, 1, 0}));
        } else {
            EXPECT_LT(f.getloyalty(r), f0);
            EXPECT_GT(g.getloyalty(r), g0);
            EXPECT_TRUE(has_record(f, {563, r, 90, f.id()}));
            EXPECT_FALSE(has_record_of_type(t.king, 566));
        }
        // The click alone does not bring the next event: it is still queued here and appears once
        // the pause has run.
        EXPECT_FALSE(t.next_shown());
        t.loop.advance_seconds(0.1);
        EXPECT_TRUE(t.next_shown());
    }
}

TEST(EventDecisions, TheRulersChildIsRankedAndNamed) {
    for (bool first_child : {true, false}) {
        decision_world t;
        // With the ruler's list of children emptied, the child counts as the first, and the
        // consort gains 20 instead of 10.
        if (first_child) t.king.cds.clear();
        // The value kept here is the consort's, whatever the name says; the gain is measured
        // against it.
        const float father0 = t.consort.pre();
        t.answer_event({28, t.consort.id(), t.child.id()}, enter);
        EXPECT_EQ(t.child.pjob(), 13);
        EXPECT_EQ(t.child.pre(), 10.0f);
        EXPECT_EQ(t.consort.pre(), father0 + (first_child ? 20.0f : 10.0f));
        EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("rename/Image/Text")),
                  dns::af.at("renamet0") + dns::nver(t.child.id()) + dns::af.at("renamet2"));
        const std::vector<int> rec{226, t.consort.rejobint(false), t.consort.id(), t.child.id()};
        EXPECT_FALSE(has_record(t.king, rec));  // written when the name is given
        t.confirm_name();
        EXPECT_TRUE(t.named_from_list(t.child));
        // The count catches a record written twice, which has_record would let pass.
        EXPECT_EQ(count_records_of_type(t.king, 226), 1);
        EXPECT_TRUE(has_record(t.consort, rec));
        EXPECT_TRUE(has_record(t.king, rec));
        t.loop.advance_seconds(0.1);
        EXPECT_TRUE(t.next_shown());
    }
}

TEST(EventDecisions, AGrandchildAcknowledgedAtBirthGoesOnOnceItIsNamed) {
    decision_world t;
    person& mother = t.w.child(t.king, &t.consort, 20, 4);
    person& father = t.w.add(3, 22);
    person& baby = t.w.add(3, 0);
    // The tie to the mother is set from both sides by hand. No father is given to the baby, so the
    // later check of fa() shows that the acknowledgement set him.
    baby.mo(mother.id());
    mother.cds.add(baby.id());
    // Two entries wait behind the decision, so one step too many would show: after the naming {8}
    // has to be gone and {9} still there.
    dns::events = {{48, mother.id(), baby.id(), father.id()}, {8}, {9}};
    root::showevent();
    t.s.click(child_yes);

    EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("rename/Image/Text")),
              dns::af.at("renamet0") + dns::af.at("renamet1_0") + dns::af.at("renamet2"));
    // A grandchild gets rank 17, where the ruler's own child gets 13.
    EXPECT_EQ(baby.pjob(), 17);
    EXPECT_EQ(baby.fa(), father.id());
    for (person* p : {&mother, &father, &baby, &t.king}) EXPECT_EQ(count_records_of_type(*p, 448), 1);
    EXPECT_EQ(dns::events.size(), 2u);  // waits for the name

    // A full second is ten times the usual pause, so a step started by the answer instead of the
    // naming would have run by now.
    t.loop.advance_seconds(1.0);
    EXPECT_EQ(dns::events.size(), 2u);  // still waits for the name
    t.confirm_name();
    t.loop.advance_seconds(1.0);
    // The name follows the acknowledgement, whose records come first.
    EXPECT_TRUE(t.named_from_list(baby));
    // Record 187 belongs to the naming. As the last one of both parents, it shows that the 448 of
    // the acknowledgement was written before it.
    EXPECT_EQ(last_record(mother), (std::vector<int>{187, baby.id()}));
    EXPECT_EQ(last_record(father), (std::vector<int>{187, baby.id()}));
    // Exactly one next event, and the one after it still waits for its answer.
    EXPECT_EQ(dns::events, (std::vector<evententry>{{9}}));
}

TEST(EventDecisions, AGrandchildNamedWithoutASecondParent) {
    decision_world t;
    person& mother = t.w.child(t.king, &t.consort, 20, 4);
    person& baby = t.w.child(mother, nullptr, 0);
    // The -1 stands in the place of the second parent, so the baby's id keeps its position as the
    // fourth number.
    t.answer_event({55, mother.id(), -1, baby.id()}, enter);
    t.confirm_name();
    EXPECT_TRUE(has_record(mother, {187, baby.id()}));
    EXPECT_EQ(mother.pre(), 10.0f);  // no father: the mother is honoured
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(t.next_shown());
}

TEST(EventDecisions, ARefusedChildIsDisgracedAndItsMotherShamed) {
    decision_world t;
    person& m = t.w.add(4, 25);
    person& c = t.w.child(m, nullptr, 0);
    const int r = t.king.id();
    const int lo0 = m.getloyalty(r);
    t.answer_event({29, m.id(), c.id()}, child_no);
    EXPECT_TRUE(c.tags.contains(19));
    // Even a refused child keeps the ruler's id in rfa(), and the same record goes to mother,
    // child and ruler.
    EXPECT_EQ(c.rfa(), r);
    EXPECT_EQ(m.pre(), -10.0f);
    EXPECT_LT(m.getloyalty(r), lo0);
    const std::vector<int> rec{445, m.rejobint(false), m.id(), c.id(), r};
    for (person* p : {&m, &c, &t.king}) EXPECT_TRUE(has_record(*p, rec));
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(t.next_shown());
}

TEST(EventDecisions, AChildAcknowledgedLaterInLifeLosesItsDisgrace) {
    decision_world t;
    person& c = t.w.add(3, 20);
    // Tag 19 is what a refusal at birth leaves on a child; it is set by hand so that its removal
    // can be seen.
    c.tags.add(19);
    const int title0 = c.rejobint(false);  // the record tells the title before the acknowledgement
    t.answer_event({57, c.id()}, yes);
    EXPECT_FALSE(c.tags.contains(19));
    EXPECT_EQ(c.pjob(), 13);
    EXPECT_TRUE(t.king.cds.contains(c.id()));
    EXPECT_TRUE(has_record(c, {213, title0, c.id(), t.king.id()}));
    EXPECT_TRUE(has_record(t.king, {213, title0, c.id(), t.king.id()}));
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(t.next_shown());
}

TEST(EventDecisions, AGrandchildRefusedLaterInLife) {
    decision_world t;
    person& parent = t.w.child(t.king, &t.consort, 40, 4);
    person& c = t.w.add(3, 20);
    const int lo0 = c.getloyalty(t.king.id());
    t.answer_event({58, c.id(), parent.id()}, no);
    // Here rfa() names the ruler's child who is the parent, not the ruler, though it is the
    // loyalty to the ruler that falls.
    EXPECT_EQ(c.rfa(), parent.id());
    EXPECT_LT(c.getloyalty(t.king.id()), lo0);
    for (person* p : {&parent, &c, &t.king}) EXPECT_EQ(count_records_of_type(*p, 214), 1);
}

TEST(EventDecisions, ABanquetIncidentIsPunishedAndTheQueueGoesOn) {
    decision_world t;
    person& culprit = t.w.official(13, 3);
    person& victim = t.w.add(4, 30);
    const int victim0 = victim.getloyalty(t.king.id());
    // The entry names the victim before the culprit, while the sentence built from it holds the
    // culprit at index 3 and the victim at index 5.
    t.answer_event({53, victim.id(), culprit.id()}, enter);
    ASSERT_TRUE(t.s.shown("punish"));
    EXPECT_EQ(*root::punishcontent, (std::vector<int>{36, 16, -1, culprit.id(), 1, victim.id()}));
    t.s.click("punish/list/content/bt0");
    t.s.click("yesorno/Image/yesbt");
    // No accuser: the bystander is told of the sentence and keeps her feelings.
    EXPECT_TRUE(has_record_of_type(victim, 415));
    EXPECT_EQ(victim.getloyalty(t.king.id()), victim0);
    EXPECT_FALSE(t.next_shown());
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(t.next_shown());
}

TEST(EventDecisions, TheBanquetStoryTellsOnlyOfAGuestWhoIsGone) {
    decision_world t;
    person& guest = t.w.add(3, 30);
    // The story finds its guest through this stored id. The first call meets a living guest and
    // shows nothing; the second, after live(false), opens the tip.
    dns::ints.set("partyevents0id1", guest.id());
    root::partyevents0();
    EXPECT_FALSE(t.s.shown("helps"));
    guest.live(false);
    root::partyevents0();
    ASSERT_TRUE(t.s.shown("helps"));
    const std::string tip = t.s.ui.text_of(scene_stage::in_this1("helps/Image/Text"));
    EXPECT_NE(tip.find(dns::af.at("partyevents01")), std::string::npos);
}

TEST(EventDecisions, AMissingPersonIsReportedAndTheQueueGoesOn) {
    decision_world t;
    // The handler is called directly, without a dialog, so the queue holds just the notice. Its
    // later showing proves that the failed lookup still leads on to the next event.
    dns::events = {{8}};
    root::tempcid = 999;  // no such record
    platform::log_capture log;
    root::refusechild0();
    EXPECT_EQ(turn_world::reports(log, "refusechild0_"), 1);
    t.loop.advance_seconds(0.1);
    EXPECT_TRUE(t.next_shown());
}

}  // namespace

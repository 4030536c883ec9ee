/*
 * Checks the two steps of choosing a child's ties: preview_tie_change shows the expected loyalty
 * shifts in temployalty and tells whether the choice changes nothing, is refused or can be asked,
 * and apply_tie_change then makes the change and clears the preview. The kind selects the tie, 0
 * for the mentor, 1 for the companions and 3 for the partner. A chosen_ties value lists mentor,
 * two companions and partner in that order, with -1 for nobody. The tests share a fixture with a
 * ruler and a child of 14.
 */
#include "rules/actions/chosen_ties.h"

#include <gtest/gtest.h>

#include <memory>

#include "fixtures/highest_random.h"
#include "fixtures/records.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace {

class ChosenTies : public ::testing::Test {
protected:
    // ruler and child are bound to persons made by w, so w has to stay declared before them:
    // members are built in the order of declaration.
    ChosenTies() : ruler(w.ruler()), child(w.child(ruler, nullptr, 14)) {}
    world_builder w;
    person& ruler;
    person& child;
};

TEST_F(ChosenTies, AChoiceThatChangesNothingIsNotAskedAndClearsOldPreviews) {
    person& mentor = w.add(3, 50);
    person& friend0 = w.add(3, 14);
    child.setma(mentor.id());
    child.setfr(0, friend0.id());
    // Each case repeats what the child already has: the same mentor, the same single companion,
    // and no partner at all.
    const struct {
        int kind;
        dns::chosen_ties chosen;
    } cases[] = {
        {0, {mentor.id(), -1, -1, -1}},
        {1, {-1, friend0.id(), -1, -1}},
        {3, {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        // Set anew in each round, because the preview of the round before has already brought it
        // back to 0.
        mentor.temployalty(12);  // left from an earlier question
        EXPECT_EQ(dns::preview_tie_change(child, c.kind, c.chosen), dns::tie_preview::unchanged) << c.kind;
        EXPECT_EQ(mentor.temployalty(), 0) << c.kind;
    }
}

TEST_F(ChosenTies, ANewMentorIsPreviewedAsTheOldOnesLossAndTheNewOnesGainThenApplied) {
    person& old_mentor = w.add(3, 50);
    person& new_mentor = w.add(3, 55);
    child.setma(old_mentor.id());
    const dns::chosen_ties chosen{new_mentor.id(), -1, -1, -1};
    ASSERT_EQ(dns::preview_tie_change(child, 0, chosen), dns::tie_preview::previewed);
    EXPECT_LT(old_mentor.temployalty(), 0);
    EXPECT_GT(new_mentor.temployalty(), 0);

    dns::apply_tie_change(child, 0, chosen);
    EXPECT_EQ(child.ma(), new_mentor.id());
    EXPECT_EQ(old_mentor.temployalty(), 0);  // the preview is gone once applied
}

TEST_F(ChosenTies, AKeptCompanionKeepsHisSlot) {
    person& a = w.add(3, 14);
    person& b = w.add(3, 14);
    person& c = w.add(3, 14);
    child.setfr(0, a.id());
    child.setfr(1, b.id());
    // The choice names a second, yet a stays in slot 0 and c takes slot 1 from b. Copying the list
    // straight into the slots would give c, a instead. No preview is needed before applying.
    dns::apply_tie_change(child, 1, {-1, c.id(), a.id(), -1});
    EXPECT_EQ(child.fr0(), a.id());
    EXPECT_EQ(child.fr1(), c.id());
}

TEST_F(ChosenTies, APartnerWhoWillNotObeyRefusesAndNothingIsPreviewed) {
    person& proud = w.add(4, 14);
    proud.isbahu = true;
    proud.setlove(child.id(), -5);
    // Asserted first, so that the refusal below is known to come from her disobedience and not
    // from another rule.
    ASSERT_TRUE(proud.checkrefusemarryorder(child.id()));
    EXPECT_EQ(dns::preview_tie_change(child, 3, {-1, -1, -1, proud.id()}), dns::tie_preview::refused);
    // Everyone alive is looked at, since a preview can also touch people outside the pair, such as
    // a former partner.
    for (int id : dns::liveperson) EXPECT_EQ(dns::person_at(id).temployalty(), 0) << id;
}

TEST_F(ChosenTies, AMatchBreaksTheChosensBetrothalRecordsItAndAMatchedWhoLovesTheRulerSchemes) {
    person& chosen = w.add(4, 14);
    person& fiance = w.add(3, 15);
    dns::premarry(chosen.id(), fiance.id(), false);
    // The love for the ruler decides who schemes: 80 is enough for the child and 10 is not for the
    // chosen, so only the child's blacknum rises below.
    child.setlove(ruler.id(), 80);
    chosen.setlove(ruler.id(), 10);
    const int child_black = child.blacknum(), chosen_black = chosen.blacknum();
    const int fiance_loyalty = fiance.getloyalty(ruler.id());

    const dns::chosen_ties pick{-1, -1, -1, chosen.id()};
    ASSERT_EQ(dns::preview_tie_change(child, 3, pick), dns::tie_preview::previewed);
    EXPECT_LT(fiance.temployalty(), 0);
    // Installed around the apply alone, so that the scheme's draw is known and nothing later draws
    // from this source.
    platform::install_random(std::make_unique<highest_source>());
    const dns::tie_change change = dns::apply_tie_change(child, 3, pick);
    platform::install_random(nullptr);
    EXPECT_FALSE(change.prince_refuses);
    EXPECT_EQ(child.par(), chosen.id());
    EXPECT_EQ(chosen.par(), child.id());
    EXPECT_TRUE(has_record_of_type(fiance, 287));
    EXPECT_TRUE(has_record_of_type(ruler, 288));
    EXPECT_TRUE(has_record_of_type(ruler, 291));
    EXPECT_TRUE(has_record_of_type(child, 89));
    EXPECT_TRUE(has_record_of_type(chosen, 89));
    EXPECT_LT(fiance.getloyalty(ruler.id()), fiance_loyalty);
    EXPECT_EQ(child.blacknum(), child_black + 49);  // the highest of the scheme's draw
    EXPECT_EQ(chosen.blacknum(), chosen_black);
    EXPECT_TRUE(has_record(child, {98, child.rejobint(false), child.id(), ruler.id()}));
}

TEST_F(ChosenTies, APartnerWhoseHouseIsDisloyalAndWhoLovesThePrinceIsToldOfWithHerNames) {
    load_text_tables();
    person& chosen = w.add(4, 14);
    chosen.setloyalty(ruler.id(), 10, false, false, false);
    chosen.setlove(child.id(), 90);
    // Both names are taken before the match, so the new tie cannot shift the expected values.
    const std::string family = dns::renamel(chosen.id()), name = dns::rename(chosen.id());
    const dns::tie_change change = dns::apply_tie_change(child, 3, {-1, -1, -1, chosen.id()});
    EXPECT_TRUE(change.prince_refuses);
    EXPECT_EQ(change.family_name, family);
    EXPECT_EQ(change.name, name);
    EXPECT_EQ(child.par(), chosen.id());  // told of, not stopped
}

}  // namespace

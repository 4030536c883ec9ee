/*
 * Pardons a punished person by two routes, the info panel (bt12) and the audience (bt10), then
 * reads the answer as shown on screen. On both routes the court request planted for that person
 * must end up empty.
 */
#include <string>
#include <vector>

#include "fixtures/steady_random.h"
#include "screens/character/audience_scene.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

class amnesty : public audience_scene {
protected:
    // The base fixture's own clean-up does not empty this list, so a planted request would
    // otherwise reach the next test.
    ~amnesty() override { dns::apply[3].clear(); }
    // A court request for the punished p (kinds 5 and 6 plead for palace ranks -1 and -2), which the pardon voids.
    void plead_for(const person& p, int kind) { dns::apply[3] = {{kind, w.add().id(), p.id()}}; }
};

TEST_F(amnesty, ThePanelsAmnestyAnswersWithATipAndReopens) {
    person& p = courtier();
    p.pjob(-1);
    plead_for(p, 5);
    open(p);
    ASSERT_TRUE(in_bar("bt12"));
    s.ui.click(bar("bt12"));
    EXPECT_EQ(tip(), dns::rename(p.id()) + af("infoact13t"));
    EXPECT_TRUE(dns::apply[3][0].empty());
    EXPECT_TRUE(s.shown("info"));
    EXPECT_FALSE(in_bar("bt12"));
}

TEST_F(amnesty, InTheAudienceATwoYearOldBabblesAndAThreeYearOldAnswersByCharacter) {
    steady_random draws({});
    person& baby = w.add(3, 2);
    baby.pjob(-1);
    meet(baby);
    s.click(act("bt10"));
    EXPECT_EQ(said(), ptalk(3));  // the first of the baby list
    root::disinfotoface();

    // One year older than the baby is enough to get a line chosen by character in place of the
    // baby list.
    person& child = w.add(3, 3);
    child.cha(1);
    child.pjob(-2);
    plead_for(child, 6);
    meet(child);
    s.click(act("bt10"));
    EXPECT_EQ(said(), ptalk(2354));
    EXPECT_EQ(child.pjob(), 0);
    EXPECT_TRUE(dns::apply[3][0].empty());
}

}  // namespace

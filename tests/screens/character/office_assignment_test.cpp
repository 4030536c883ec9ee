/*
 * Works the panel on which a person is given another post. A test seats officials, opens the panel
 * for one of them, picks a post on the chart or an action from the list, and reads the labels and
 * the pending values. A choice lives in tempjob, and tempen names the person for whom a holder
 * makes room; the actual job changes only when the question after enterbt is answered with yes.
 * Going back drops what is pending. Posts are looked up by level in the game's own tables, not
 * written down as codes.
 */
#include "screens/character/office_assignment.h"

#include <functional>
#include <string>
#include <vector>

#include "rules/world/offices.h"
#include "screens/character/panel_actions.h"
#include "screens/character/panel_bar_test.h"
#include "screens/court/appointments.h"
#include "world/names.h"

namespace {

// The office assignment panel, opened from the character panel's bar and worked by path.
class office_assignment : public panel_bar_test {
protected:
    // The base constructor has already made the ruler and bound the panel's calls when this runs.
    office_assignment() { root::prealljob(1); }
    // Cleared here as well as set in a test, so a test that stops early does not hide loyalty from
    // the next.
    ~office_assignment() override { dns::flags.set("rm", false); }

    // Gives the full path that s.ui expects; s.panel() and s.click() take the part after the
    // screen's root instead.
    static std::string panel(const std::string& rest) { return scene_stage::in_this1("infoalljob/" + rest); }
    // The actions offered, by their number c.
    std::vector<int> offers() {
        std::vector<int> out;
        for (const auto& entry : s.panel("infoalljob/rrect/mask/content").children()) {
            // Removed entries can stay among the children for a while, marked as destroyed, so
            // they are skipped. An action is recognised by its label text, and the result keeps
            // the order of the screen.
            if (entry->destroyed() || !entry->find("Text")) continue;
            for (int c = 2; c <= 7; ++c)
                if (entry->at("Text").text_value() == dns::af.at("infojobbt" + std::to_string(c))) out.push_back(c);
        }
        return out;
    }
    void offer(int c) {
        for (const auto& entry : s.panel("infoalljob/rrect/mask/content").children())
            if (!entry->destroyed() && entry->find("Text") &&
                entry->at("Text").text_value() == dns::af.at("infojobbt" + std::to_string(c))) {
                entry->button()->click();
                s.ui.step_frames(1);
                // Leaves the loop at once, because the click may rebuild the very list being
                // walked.
                return;
            }
        ADD_FAILURE() << "action " << c << " is not offered";
    }
    // The ids labelled under post job on the chart, in order.
    std::vector<int> labelled(int job) {
        std::vector<int> ids;
        // Labels are named "jnamebt" followed by the id, so cutting 7 characters turns "jnamebt12"
        // into 12.
        for (const auto& label : s.panel("infoalljob/content/jbt" + std::to_string(job) + "/content").children())
            if (!label->destroyed()) ids.push_back(std::stoi(label->name().substr(7)));
        return ids;
    }
    void assign(person& p) {
        // The action works on the person in infoid, so it is set first. This skips the character
        // panel and its bar.
        root::infoid = p.id();
        root::infoact7();
        s.ui.step_frames(1);
    }
    // The first central post of the chart at level, with seats.
    static int central_post(int level, size_t first = 1, size_t last = 10) {
        // first and last choose the groups of the chart to search, and the table's size caps them.
        // The default leaves out groups 0 and 11 and up. Post 199 is passed over, as it has a row
        // of its own in the offers test.
        for (size_t d = first; d <= last && d < dns::jobc.size(); ++d)
            for (const auto& row : dns::jobc[d])
                for (int j : row)
                    if (j > 11 && j != 199 && dns::getjobl(j) == level && dns::chart_row(j)[3] > 0) return j;
        // Callers must not seat anyone with this: -1 means that no post fitted.
        return -1;
    }
    // A local post of province 1 (codes 300 to 399) at level, other than the governor's.
    static int local_post(int level) {
        // Starts at 301 because 300 is the governor. Not every code in the range exists, so the
        // table is asked before the level is.
        for (int j = 301; j < 400; ++j)
            if (dns::jobstate.find(dns::rejobstate(j)) && dns::getjobl(j) == level) return j;
        return -1;
    }
};

TEST_F(office_assignment, TheActionsOfferedFollowTheLevelAndKindOfThePendingPost) {
    struct offer_case {
        const char* what;
        int job, jobl;
        std::vector<int> offered;
    };
    const std::vector<offer_case> cases{
        {"no post and no rank", 0, 0, {4, 5, 6}},
        {"a central post of level 2", central_post(2), 2, {7}},
        {"a central post of level 4", central_post(4), 4, {3, 7}},
        {"a central post of level 5", central_post(5), 5, {3, 7}},
        {"a central post of level 6", central_post(6), 6, {3, 4, 5, 6, 7}},
        {"post 199", 199, 7, {3, 7}},
        {"a governor", 300, 3, {7}},
        {"a local post of level 5", local_post(5), 5, {2, 7}},
        {"a local post of level 6", local_post(6), 6, {2, 4, 5, 6, 7}},
    };
    for (const offer_case& c : cases) {
        // A failed search must stop the test here, before -1 is used as a post.
        ASSERT_NE(c.job, -1) << c.what;
        person& p = w.official(c.job, c.jobl);
        assign(p);
        ASSERT_TRUE(s.shown("infoalljob")) << c.what;
        EXPECT_EQ(offers(), c.offered) << c.what;
        // Closes the panel so that the next row opens it without a pending choice.
        s.ui.click(panel("bts/backbt"));
    }

    // Out of office (action 7) the pending post is -2, of level 0.
    person& p = w.official(central_post(2), 2);
    assign(p);
    offer(7);
    // Differs from -1, which means that nothing is pending, and from 0, which a displaced holder
    // gets. The offers then match those of a person without post or rank.
    EXPECT_EQ(p.tempjob(), -2);
    EXPECT_EQ(offers(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(s.ui.text_of(panel("rrect/mask/content/lists")), dns::af.at("infoalljobt0") + p.rejobints(true));
    offer(5);
    EXPECT_EQ(p.tempjob(), 2003);
}

TEST_F(office_assignment, TheAreaListOffersProvincesOrTheArmiesAndSearchesThere) {
    person& p = w.official(central_post(4), 4);
    assign(p);
    offer(3);
    ASSERT_TRUE(s.shown("movelist"));
    EXPECT_EQ(s.panel("movelist/content").child_count(), 9u);
    EXPECT_EQ(s.ui.text_of(s.in_this1("movelist/content/bt3/Text")), dns::af.at("province3"));
    s.click("movelist/content/bt3");
    EXPECT_FALSE(s.shown("movelist"));
    EXPECT_EQ(dns::getjobl(p.tempjob()), 5);  // level 4 goes to a local post of level 5
    // The codes from 200 up to 1999 are taken as local posts here, while action 5 above led to
    // 2003, outside them.
    EXPECT_GE(p.tempjob(), 200);
    EXPECT_LT(p.tempjob(), 2000);
    s.ui.click(panel("bts/backbt"));

    // Searches group 11 alone, which the default range leaves out; its officers are offered the
    // two armies instead of the nine provinces.
    const int guard = central_post(4, 11, 11);
    ASSERT_NE(guard, -1);
    person& officer = w.official(guard, 4);
    assign(officer);
    offer(3);
    s.ui.step_frames(1);
    std::vector<std::string> areas;
    // Skips destroyed buttons, so leftovers of the province list opened before are not counted as
    // areas.
    for (const auto& bt : s.panel("movelist/content").children())
        if (!bt->destroyed()) areas.push_back(bt->at("Text").text_value());
    EXPECT_EQ(areas, (std::vector<std::string>{dns::af.at("army0") + dns::af.at("army"),
                                               dns::af.at("army1") + dns::af.at("army")}));
    s.click("movelist");  // the backdrop closes it
    EXPECT_FALSE(s.shown("movelist"));
}

TEST_F(office_assignment, AFullPostsLastHolderMakesRoomUntilTheNextChoice) {
    const int full = central_post(2);
    person& holder = w.official(full, 2);
    person& p = w.official(central_post(4), 4);
    assign(p);
    s.ui.click(panel("content/jbt" + std::to_string(full)));
    EXPECT_EQ(p.tempjob(), full);
    // The holder is moved out in the pending state only: 0 for no post, with tempen pointing at
    // the person who takes the seat.
    EXPECT_EQ(holder.tempjob(), 0);
    EXPECT_EQ(holder.tempen(), p.id());
    EXPECT_EQ(labelled(full), std::vector<int>{p.id()});
    const auto& label = s.panel("infoalljob/content/jbt" + std::to_string(full) + "/content/jnamebt" +
                                std::to_string(p.id()) + "/Text");
    EXPECT_EQ(label.text()->style().tint.g, 120.0f / 255.0f);  // the warning colour

    // A free post next: the earlier holder is back on the chart.
    const int free_post = central_post(5);
    s.ui.click(panel("content/jbt" + std::to_string(free_post)));
    // Back to -1, so the holder again counts by the actual post. Without this, each post tried on
    // the way to a decision would leave someone out of office.
    EXPECT_EQ(holder.tempjob(), -1);
    EXPECT_EQ(labelled(full), std::vector<int>{holder.id()});
    EXPECT_EQ(labelled(free_post), std::vector<int>{p.id()});

    // Choosing the post the person is shown holding changes nothing.
    s.ui.click(panel("content/jbt" + std::to_string(free_post)));
    EXPECT_EQ(p.tempjob(), free_post);
    EXPECT_EQ(holder.tempjob(), -1);

    // Back: nothing pending survives, the index is the actual posts again.
    s.ui.click(panel("bts/backbt"));
    EXPECT_FALSE(s.shown("infoalljob"));
    // Checks everyone alive and not just the two involved, since a pending value left on anybody
    // would show up the next time the panel opens.
    for (int id : dns::liveperson) {
        EXPECT_EQ(dns::person_at(id).tempjob(), -1);
        EXPECT_EQ(dns::person_at(id).tempen(), -1);
    }
    // The index followed the pending posts while the panel was open, so it has to be right again
    // for both posts.
    EXPECT_TRUE(dns::jobp.at(full).contains(holder.id()));
    EXPECT_FALSE(dns::jobp.at(free_post).contains(p.id()));
}

TEST_F(office_assignment, ASingleSeatPostAlreadyHeldIsNoChoice) {
    const int post = central_post(2);
    person& p = w.official(post, 2);
    assign(p);
    s.ui.click(panel("content/jbt" + std::to_string(post)));
    EXPECT_EQ(p.tempjob(), post);
    // Treated as a newcomer to a full post, he would be the last holder who makes room for
    // himself: tempjob 0 and tempen his own id.
    EXPECT_EQ(p.tempen(), -1);
    EXPECT_EQ(labelled(post), std::vector<int>{p.id()});
}

TEST_F(office_assignment, AConfirmedChangeIsAppliedAndClosesThePanel) {
    const int post = central_post(5);
    person& p = w.official(central_post(4), 4);
    // Goes through the character panel and its bar, unlike assign(), so that the panel underneath
    // is there to return to.
    open(p);
    ASSERT_TRUE(in_bar("bt7"));
    s.ui.click(bar("bt7"));
    s.ui.click(panel("content/jbt" + std::to_string(post)));
    s.ui.click(panel("bts/enterbt"));
    EXPECT_EQ(root::ontofaceact, "disinfoalljob");
    ASSERT_TRUE(s.shown("yesornowithrect"));
    s.click("yesornowithrect/Image/nobt");
    EXPECT_TRUE(s.shown("infoalljob"));  // declined: still open, still pending
    EXPECT_EQ(p.tempjob(), post);
    // Works without choosing again, because the refusal kept the pending post.
    s.ui.click(panel("bts/enterbt"));
    s.click("yesornowithrect/Image/yesbt");
    EXPECT_EQ(p.job(), post);
    EXPECT_FALSE(s.shown("infoalljob"));
    EXPECT_TRUE(root::ontofaceact.empty());
    EXPECT_TRUE(s.shown("info"));
}

TEST_F(office_assignment, HolderLabelsShowLoyaltyUnlessItIsHidden) {
    const int post = central_post(2);
    person& holder = w.official(post, 2);
    person& p = w.official(central_post(4), 4);
    const std::string label = "infoalljob/content/jbt" + std::to_string(post) + "/content/jnamebt" +
                              std::to_string(holder.id()) + "/Text";
    // The cast drops any fraction, so the expected label holds a whole number.
    const std::string named =
        dns::rename(holder.id()) + " " + dns::af.at("skill0") + std::to_string(static_cast<int>(holder.skill0()));
    assign(p);
    EXPECT_EQ(s.ui.text_of(s.in_this1(label)),
              named + " " + dns::af.at("loyalty") + std::to_string(holder.getshowloyalty(ruler.id())));
    dns::flags.set("rm", true);
    // The flag alone does not touch labels already drawn; the refresh builds them again without
    // the loyalty part.
    root::refreshinfoalljob();
    EXPECT_EQ(s.ui.text_of(s.in_this1(label)), named);
}

}  // namespace

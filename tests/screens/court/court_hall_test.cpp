/*
 * Plays the court hall the way a player does, from the court menu to the list of proposals, a
 * proposal's detail, its debate and its enactment, and compares the texts on screen with the state
 * behind them. One fixture seats the officials and taps by view path; a second one derives from it
 * to run the same debate with the tutorial on. Tests put a proposal on the table and reach the
 * debate through the list, or preset "nowpro" to open straight on it. That value ties the screens
 * together: it holds the id under debate, or -1 for none. Debate rows appear frames after the
 * screen opens, so frames are stepped before a row is read or pressed.
 */
#include "screens/court/court_hall.h"

#include <string>
#include <vector>

#include "faces/face_camera.h"
#include "fixtures/court_table.h"
#include "fixtures/records.h"
#include "fixtures/tutorial_hands.h"
#include "platform/ui/parts.h"
#include "platform/ui/view.h"
#include "rules/actions/debate.h"
#include "rules/world/proposal_stance.h"
#include "rules/world/realm.h"
#include "screens/character/audience.h"
#include "screens/court/debate.h"
#include "screens/court/proposal_titles.h"
#include "screens/court/yearly_accounts.h"
#include "shell/back_key.h"
#include "shell/resources.h"
#include "shell/screen_fixture.h"
#include "shell/tutorial.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/root_requests.h"

namespace {

// The five debating posts held by officials of stored loyalty 70 toward the ruler (shown 100: they agree to any
// "100 - L" proposal, such as mending the palace city, kind 6) unless a test sets one lower.
class court_hall : public main_screen_test {
protected:
    // king has to be set before the loop, because seat() writes each official's loyalty toward
    // king->id(). The 20 action points pay for four persuasions at 5 each, and the treasury is
    // filled so that money blocks an enactment only where a test lowers it.
    court_hall() {
        root::register_court_calls();
        king = &w.ruler();
        for (int post : dns::gover) seat(post, 70);
        root::showrect();
        root::sethp(20);
        root::setmoney(10000000);
    }
    // These are globals that outlive the fixture. Left as they are, the faces, the showing flag
    // and the registered calls of one test would still be there when the next one in the same
    // process starts.
    ~court_hall() override {
        root::facecamera0.clear();
        root::gov1_showing = false;
        root::toface.clear();
        root::unregister_call("showgov");
        root::unregister_call("showmap");
    }
    // Puts a new person in the post and returns them. The previous holder is stripped of the job
    // first and the post's record cleared, so the post does not end up with two holders; that
    // person stays in the world, and references to them stay usable. officials[post] moves to the
    // newcomer, so the row helpers then look for the new face. A debate already on screen keeps
    // its old rows until it is opened again.
    person& seat(int post, int loyalty) {
        if (person* old = dns::find_person(dns::rejobp(post))) old->job(0);
        dns::jobp.obtain(post).clear();
        person& o = w.official(post, 2);
        // The stored value is 30 below the shown one, so for a "100 - L" proposal the opposition
        // is 70 minus this number, not below 0: 65 gives 5, 40 gives 30, 0 gives 70.
        o.loyalty.set(king->id(), loyalty);
        // Spreads the characters over 0 to 3, which pick the spoken line: post 11 gets 3, post 13
        // gets 1, post 24 gets 0.
        o.cha(post % 4);
        officials[post] = &o;
        return o;
    }
    // Needs a post that is held. The officials map is not touched, so officials[post] still points
    // at the former holder afterwards.
    void vacate(int post) {
        dns::person_at(dns::rejobp(post)).job(0);
        dns::jobp.obtain(post).clear();
    }
    static std::string n(int v) { return std::to_string(v); }
    std::string af(const std::string& key) { return dns::af.at(key); }

    // The court menu's button, as a player opens the hall.
    void open_hall() {
        // A failed ASSERT in a helper ends the helper, not the test that called it, so later
        // failures in the same test may only be consequences of this one.
        ASSERT_NE(s.ui.tap(own("sysbt/bt0")), nullptr);
        ASSERT_NE(s.ui.tap(own("sysbt0/bt02")), nullptr);
    }
    // Compares the view that took the press with the one named by the path. A control lying under
    // another panel therefore fails here instead of passing the press on unnoticed.
    void tap(const std::string& path) {
        ASSERT_EQ(s.ui.tap(own(path)), &s.ui.find(own(path))) << path << " is covered or hidden";
    }
    // From the list through the detail to the debate of proposal id, rows built.
    void debate(int id) {
        // Works only while no proposal is under debate; with "nowpro" set to a pending one the
        // hall skips the list, and the button tapped next would not be there.
        open_hall();
        tap("gov/rect/content/bt" + n(id));
        tap("gov/detail/bt1");
        s.ui.step_frames(2);
    }
    // Names of the direct children in their order. A view marked as destroyed can still be among
    // them, so those are skipped.
    std::vector<std::string> children(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& c : s.ui.find(own(path)).children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
    // Rows are named after the holder's id, not the post, so a post given to someone else has a
    // row under another name. Without a part the path is that of the row itself.
    std::string row(const person& o, const std::string& part = "") {
        return "gov1/rrect/content/face" + n(o.id()) + (part.empty() ? "" : "/" + part);
    }
    std::string figure(const person& o) { return text(row(o, "text3")); }
    bool persuadable(const person& o) { return s.ui.find(own(row(o, "bt0"))).button()->interactable(); }
    std::string bubble(const person& o) { return text(row(o, "talk/Text")); }
    // The figure kept in the game state, as opposed to figure(), which reads the row's text. It is
    // -1 for a vacant post.
    int opposition(int post) { return dns::ints["goveropp" + n(post)]; }
    float rows_scrolled() { return s.ui.find(own("gov1/rrect/content")).position().y; }
    // The rows scrolled to their end.
    float bottom_rows() {
        // The farthest scroll is the content's height less the height of the window it moves in.
        // It must be above 0, or a check that the rows were scrolled would also pass with rows
        // that never moved.
        const float end = s.ui.find(own("gov1/rrect/content")).height() - s.ui.find(own("gov1/rrect")).height();
        EXPECT_GT(end, 0.0f) << "the five rows fit unscrolled";
        return end;
    }
    bool marks_shown() { return shown("gov1/bts/enterbt/edgep0") && shown("gov1/bts/enterbt/edgep3"); }

    person* king = nullptr;
    // Keyed by post, so loops over it run in ascending order of post.
    std::map<int, person*> officials;
};

TEST_F(court_hall, TitlesByKind) {
    person& x = w.add(4, 16);
    const std::string name = dns::rename(x.id());
    auto t = [this](std::initializer_list<const char*> keys) {
        std::string out;
        for (const char* k : keys) out += af(k);
        return out;
    };
    // Inside this test the struct hides the fixture's row() helper. The first number of content is
    // the proposal's kind and the rest are its arguments; empty pieces mean that the title is
    // expected as one single piece without a link.
    struct row {
        std::vector<int> content;
        std::string title;
        textsegments pieces;
    };
    // The text keys do not simply follow the kind: 21 shares the texts of 13, 22 uses pro140 and
    // 23 uses pro150. Some arguments stay out of the title, such as the 900 of {8, 2, 900}, which
    // gives just pro80 and province2, while {4, 1, 3000} joins pro40, army1, army, pro41, "3000"
    // and ren.
    const std::vector<row> rows{
        {{0}, t({"pro00"}), {t({"pro00"})}},
        {{1, x.id()}, t({"pro10"}) + name + t({"pro11"}), {t({"pro10"}), link_piece(x.id()), t({"pro11"})}},
        {{2, x.id()}, t({"pro20"}) + name + t({"pro21"}), {t({"pro20"}), link_piece(x.id()), t({"pro21"})}},
        {{4, 1, 3000}, t({"pro40", "army1", "army", "pro41"}) + "3000" + af("ren"), {}},
        {{5, 0, 700}, t({"pro50", "army0", "army", "pro51"}) + "700" + af("ren"), {}},
        {{7, 3}, t({"pro70", "pal3"}), {}},
        {{8, 2, 900}, t({"pro80", "province2"}), {}},
        {{9, 4, 24}, t({"pro90", "province4", "pro91"}), {}},
        {{10, 5, 24}, t({"pro100", "province5", "pro101"}), {}},
        {{11, 6, 900}, t({"pro110", "province6", "pro111"}), {}},
        {{12, 1}, t({"pro120", "kingdom1"}), {}},
        {{13, 0}, t({"pro130", "kingdom0", "pro131"}), {}},
        {{16, 1}, t({"pro160", "kingdom1", "pro161"}), {}},
        {{17, 1, x.id()}, t({"pro170"}) + name + t({"pro171", "kingdom1"}),
         {t({"pro170"}), link_piece(x.id()), t({"pro171", "kingdom1"})}},
        {{21, 1}, t({"pro130", "kingdom1", "pro131"}), {}},
        {{22, 0}, t({"pro140", "kingdom0", "pro141"}), {}},
        {{23, 1}, t({"pro150", "kingdom1", "pro151"}), {}},
        {{24}, t({"pro240"}), {}},
    };
    for (const row& r : rows) {
        EXPECT_EQ(root::getpro(r.content), r.title) << r.content[0];
        const textsegments want = r.pieces.empty() ? textsegments{r.title} : r.pieces;
        EXPECT_EQ(root::getpro1(r.content), want) << r.content[0];
    }
}

TEST_F(court_hall, FromTheCourtMenuThroughTheDetailToTheDebateAndBack) {
    person& proposer = *officials[11];
    // The 12 is the proposal's time, which comes back in the detail through getprotime(12). The
    // returned id names the proposal's button in the list.
    const int id = table(proposer.id(), {6}, 12);
    open_hall();
    ASSERT_TRUE(shown("gov"));
    EXPECT_FALSE(shown("gov/detail"));
    EXPECT_FALSE(shown("sysbt"));
    EXPECT_EQ(children("gov/rect/content"), (std::vector<std::string>{"bt" + n(id)}));
    EXPECT_EQ(text("gov/rect/content/bt" + n(id) + "/Text"), root::getpro({6}));
    EXPECT_EQ(text("gov/rect/content/bt" + n(id) + "/text0"), dns::rename(proposer.id()));

    tap("gov/rect/content/bt" + n(id));
    ASSERT_TRUE(shown("gov/detail"));
    EXPECT_EQ(text("gov/detail/text3"), af("gov3") + dns::getprotime(12));
    EXPECT_EQ(text("gov/detail/text0/namebt/Text"), proposer.rejobints(false) + dns::rename(proposer.id()));
    EXPECT_EQ(text("gov/detail/text2content"), dns::getprocontent({6}));
    EXPECT_EQ(text("gov/detail/bt1/Text"), af("govbt1"));

    tap("gov/detail/bt1");
    EXPECT_EQ(dns::ints["nowpro"], id);
    EXPECT_TRUE(shown("gov1"));
    EXPECT_FALSE(shown("gov"));
    EXPECT_TRUE(root::gov1_showing);
    EXPECT_EQ(text("gov1/detail/text0/namebt/Text"), dns::rename(proposer.id()));  // no title here
    EXPECT_TRUE(children("gov1/rrect/content").empty());  // the rows come a frame later
    s.ui.step_frames(2);
    std::vector<std::string> rows;
    std::vector<int> holders;
    // Both expectations follow the order of dns::gover, so this checks the order of the rows and
    // of root::toface as well as who is in them.
    for (int post : dns::gover) {
        rows.push_back("face" + n(officials[post]->id()));
        holders.push_back(officials[post]->id());
    }
    EXPECT_EQ(children("gov1/rrect/content"), rows);
    EXPECT_EQ(root::toface, holders);
    EXPECT_EQ(text(row(*officials[13], "text2")), af("skill0") + " " + n(static_cast<int>(officials[13]->skill0())));
    EXPECT_EQ(text(row(*officials[13], "bt0/text0")), "-5");
    // Opening the debate wrote the record of type 47 for the proposer, once.
    EXPECT_EQ(history_of_type(proposer, 47), (std::vector<std::vector<int>>{{47, proposer.id()}}));

    // Withdrawn, it goes back to the list; debated again, the proposer's record is not written twice.
    tap("gov1/bts/bt0");
    EXPECT_EQ(dns::ints["nowpro"], -1);
    EXPECT_FALSE(root::gov1_showing);
    EXPECT_TRUE(shown("gov"));
    tap("gov/rect/content/bt" + n(id));
    tap("gov/detail/bt1");
    s.ui.step_frames(2);
    EXPECT_EQ(history_of_type(proposer, 47).size(), 1u);

    // Back keeps it under debate: the hall opens straight on it.
    tap("gov1/bts/backbt");
    EXPECT_FALSE(shown("gov1"));
    EXPECT_TRUE(shown("sysbt"));
    EXPECT_EQ(dns::ints["nowpro"], id);
    open_hall();
    EXPECT_TRUE(shown("gov1"));
    EXPECT_FALSE(shown("gov"));
    // The back key has to end in the same state as the back button above: debate hidden, menu
    // visible again.
    root::onbackkey();
    EXPECT_FALSE(shown("gov1"));
    EXPECT_TRUE(shown("sysbt"));
}

TEST_F(court_hall, ARefusedProposalLeavesTheListWithANotice) {
    person& proposer = *officials[11];
    const int id = table(proposer.id(), {6}, 12);
    open_hall();
    tap("gov/rect/content/bt" + n(id));
    EXPECT_EQ(text("gov/detail/bt0/Text"), af("govbt0"));
    tap("gov/detail/bt0");
    EXPECT_FALSE(dns::pros.contains(id));
    EXPECT_TRUE(children("gov/rect/content").empty());
    // The notice sits in the shared overlay, not among the court screen's own views, hence the
    // lookup through s instead of the shown() used for the hall.
    ASSERT_TRUE(s.shown("helps"));
    EXPECT_EQ(s.ui.text_of(s.in_this1("helps/Image/Text")), dns::rename(proposer.id()) + af("prorefused"));
}

TEST_F(court_hall, TheListDropsMootProposalsButTheDebateOpensWithoutASweep) {
    open_hall();
    EXPECT_TRUE(children("gov/rect/content").empty());  // an empty table, an empty list
    tap("gov/bts/backbt");

    person& gone = w.add(3, 50);
    const int moot = table(gone.id(), {6});
    // The proposal becomes moot only after it was tabled, so it is on the table until something
    // sweeps it out.
    gone.live(false);
    const int id = table(officials[12]->id(), {6});
    dns::ints.set("nowpro", id);
    open_hall();
    EXPECT_TRUE(shown("gov1"));
    EXPECT_TRUE(dns::pros.contains(moot));
    s.ui.step_frames(2);
    // Withdrawing leads back to the list, and building the list is what removes the moot proposal.
    // The withdrawn one stays, as its proposer is still there.
    tap("gov1/bts/bt0");
    EXPECT_FALSE(dns::pros.contains(moot));
    EXPECT_EQ(children("gov/rect/content"), (std::vector<std::string>{"bt" + n(id)}));

    // A proposal no longer pending is no debate: the list opens instead.
    tap("gov/bts/backbt");
    dns::ints.set("nowpro", 77);
    open_hall();
    EXPECT_TRUE(shown("gov"));
    EXPECT_EQ(dns::ints["nowpro"], -1);
}

TEST_F(court_hall, ADebateNeedsEveryPostButTheFirst) {
    const int id = table(officials[12]->id(), {6});
    // Each round empties one post, expects the refusal, and closes the notice, the detail and the
    // hall in turn so that the next open_hall() starts from the menu. Refilling the post at the
    // end keeps the rounds independent; without it a later refusal could come from an earlier
    // vacancy.
    for (int post : dns::gover1) {
        vacate(post);
        open_hall();
        tap("gov/rect/content/bt" + n(id));
        tap("gov/detail/bt1");
        EXPECT_EQ(tip(), af("nogover")) << post;
        EXPECT_FALSE(shown("gov1")) << post;
        EXPECT_EQ(dns::ints["nowpro"], -1) << post;
        s.ui.click(s.in_this1("helps"));
        tap("gov/detail");
        tap("gov/bts/backbt");
        seat(post, 70);
    }
    // Post 11 may be vacant: four rows, and its figure stays -1.
    vacate(11);
    debate(id);
    ASSERT_TRUE(shown("gov1"));
    EXPECT_EQ(children("gov1/rrect/content").size(), 4u);
    EXPECT_EQ(opposition(11), -1);
    EXPECT_EQ(opposition(12), 0);
}

TEST_F(court_hall, AlliancesOfferedFromAbroadNeverWriteTheDebatesRecord) {
    person& envoy = w.add(3, 40);
    // The envoy holds no debating post, unlike the officials who propose in the other tests.
    // Opening the debate leaves both the proposal's addf and the envoy's history untouched.
    const int id = table(envoy.id(), {21, 0});
    debate(id);
    ASSERT_TRUE(shown("gov1"));
    EXPECT_FALSE(dns::pros.at(id)->addf);
    EXPECT_FALSE(has_record_of_type(envoy, 47));
}

TEST_F(court_hall, TheProposerAgreesAndAPersuadedOpponentComesRound) {
    person& proposer = *officials[11];
    person& doubter = seat(24, 65);  // shown 95: opposes mending the palace city by 5
    // seat() gave this official character 0 (24 % 4). With 1 the line after being won over must be
    // "talkagree1" followed by 1, so it differs from the line for character 0.
    doubter.cha(1);
    const int id = table(proposer.id(), {6});
    debate(id);
    EXPECT_EQ(figure(proposer), af("gov1t0") + " 0");
    EXPECT_FALSE(persuadable(proposer));
    EXPECT_EQ(bubble(proposer), af("talkagree0" + n(proposer.cha())));
    // talk counts the persuasions tried on an opponent: it starts at 0 when the debate opens and
    // rises by one with each paid press. The proposer, who cannot be persuaded, gets no entry.
    EXPECT_FALSE(dns::pros.at(id)->talk.contains(proposer.id()));

    EXPECT_EQ(figure(doubter), af("gov1t0") + " 5");
    EXPECT_EQ(opposition(24), 5);
    EXPECT_TRUE(persuadable(doubter));
    EXPECT_EQ(bubble(doubter), af(dns::opposition_keys(doubter, 6).mild));
    EXPECT_EQ(dns::pros.at(id)->talk.at(doubter.id()), 0);

    tap(row(doubter, "bt0"));
    EXPECT_EQ(root::hp(), 15);
    EXPECT_EQ(dns::pros.at(id)->talk.at(doubter.id()), 1);
    EXPECT_EQ(figure(doubter), af("gov1t0") + " 0");
    EXPECT_EQ(opposition(24), 0);
    EXPECT_FALSE(persuadable(doubter));
    EXPECT_EQ(bubble(doubter), af("talkagree11"));
    // The view and its animation state share the name text3a. The press has to start the
    // animation, so the state alone is not enough and playing() is checked too.
    const auto* pop = s.ui.find(own(row(doubter, "text3a"))).animation_player();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->current_state(), "text3a");
    EXPECT_TRUE(pop->playing());
}

TEST_F(court_hall, PersuadingNeedsFiveActionPoints) {
    person& doubter = seat(13, 40);
    const int id = table(officials[11]->id(), {6});
    debate(id);
    // One point below the price. It is lowered after the rows were built, so the button still
    // takes the press, and the refusal comes as a tip with points, count and opposition (70 - 40 =
    // 30) unchanged.
    root::sethp(4);
    tap(row(doubter, "bt0"));
    EXPECT_EQ(tip(), af("nohp"));
    EXPECT_EQ(root::hp(), 4);
    EXPECT_EQ(dns::pros.at(id)->talk.at(doubter.id()), 0);
    EXPECT_EQ(opposition(13), 30);
}

TEST_F(court_hall, HiddenLoyaltyLeavesNoLoyaltyOnTheRows) {
    // Set before the debate opens, so the rows are built with the flag already in force.
    dns::flags.set("rm", true);
    debate(table(officials[11]->id(), {6}));
    const person& o = *officials[13];
    EXPECT_FALSE(shown(row(o, "lo")));
    EXPECT_FALSE(shown(row(o, "text5")));
    EXPECT_TRUE(shown(row(o, "text4")));
}

TEST_F(court_hall, ALoyaltyChangeRedrawsARowOnlyWhileTheDebateShows) {
    person& doubter = seat(13, 50);
    debate(table(officials[11]->id(), {6}));
    EXPECT_EQ(opposition(13), 20);
    // setloyalty() takes the shown scale, unlike the stored value given to seat(). Here 90 gives
    // 100 - 90 = 10, where the stored 50 gave 20.
    doubter.setloyalty(king->id(), 90, false, false);
    EXPECT_EQ(opposition(13), 10);
    EXPECT_EQ(figure(doubter), af("gov1t0") + " 10");
    EXPECT_EQ(bubble(doubter), af(dns::opposition_keys(doubter, 6).mild));

    tap("gov1/bts/backbt");
    doubter.setloyalty(king->id(), 100, false, false);
    EXPECT_EQ(opposition(13), 10);  // stale until the debate is opened again
}

TEST_F(court_hall, TheEnactTipsAndAPassingDecree) {
    person& proposer = *officials[11];
    // Stored 0 is shown as 30, which makes an opposition of 70. The other four agree, one more
    // than the three a decree needs, so isbahu alone is what blocks it.
    person& mighty = seat(37, 0);
    mighty.isbahu = true;
    const int id = table(proposer.id(), {6});
    debate(id);
    // Four agree, but an over-mighty official opposes.
    EXPECT_FALSE(marks_shown());
    tap("gov1/bts/enterbt");
    EXPECT_EQ(tip(), af("nopass1"));
    // Besides returning the verdict, checkpro() leaves in "checkprotid" the id of the official it
    // turned on, which is read right after it.
    EXPECT_FALSE(dns::checkpro());
    EXPECT_EQ(dns::ints["checkprotid"], mighty.id());
    s.ui.click(s.in_this1("helps"));

    // Without him three oppose: fewer than three agree.
    mighty.isbahu = false;
    person& doubter = seat(13, 20);
    seat(24, 20);
    // The new holders are not in the debate on screen. Going back keeps "nowpro", so reopening the
    // hall returns to the same debate and builds rows and figures from the present holders; only
    // posts 11 and 12 agree then.
    tap("gov1/bts/backbt");
    open_hall();
    s.ui.step_frames(2);
    EXPECT_EQ(opposition(13), 50);
    EXPECT_EQ(opposition(24), 50);
    EXPECT_EQ(opposition(37), 70);
    tap("gov1/bts/enterbt");
    EXPECT_EQ(tip(), af("nopass"));
    EXPECT_FALSE(dns::checkpro());
    EXPECT_EQ(dns::ints["checkprotid"], doubter.id());  // the lowest opposition, the earlier post on a tie
    s.ui.click(s.in_this1("helps"));

    // All agree; the treasury is short, then enough.
    for (int post : {13, 24, 37}) seat(post, 70);
    tap("gov1/bts/backbt");
    open_hall();
    s.ui.step_frames(2);
    EXPECT_TRUE(marks_shown());
    const long long cost = dns::getpromoney({6});
    // Tries both sides of the limit: one short is refused and the proposal stays on the table,
    // while cost + 500 passes and must leave exactly 500.
    root::setmoney(cost - 1);
    tap("gov1/bts/enterbt");
    EXPECT_EQ(tip(), af("nomoneyforpro"));
    EXPECT_TRUE(dns::pros.contains(id));
    s.ui.click(s.in_this1("helps"));

    root::setmoney(cost + 500);
    tap("gov1/bts/enterbt");
    EXPECT_EQ(root::money(), 500);
    EXPECT_TRUE(has_record_of_type(proposer, 817));
    EXPECT_FALSE(dns::pros.contains(id));
    EXPECT_EQ(dns::ints["nowpro"], -1);
    EXPECT_FALSE(shown("gov1"));
    EXPECT_FALSE(root::gov1_showing);
    EXPECT_TRUE(shown("sysbt"));
    EXPECT_FALSE(tip().empty());
    EXPECT_TRUE(s.ui.is_shown(s.in_this1("helps")));
    EXPECT_EQ(s.audio.clip("se"), "se/win");
}

TEST_F(court_hall, AProposalWhosePersonsAreGoneIsDroppedAtTheEnactButton) {
    person& x = w.add(4, 18);
    const int id = table(officials[11]->id(), {1, x.id()});
    dns::ints.set("nowpro", id);
    open_hall();
    s.ui.step_frames(2);
    ASSERT_TRUE(shown("gov1"));
    // The person named in the proposal goes while the debate is already open, so no sweep of the
    // list could have caught it. The enact button has to notice, drop the proposal without
    // charging for it and return to the list.
    x.live(false);
    const long long before = root::money();
    tap("gov1/bts/enterbt");
    EXPECT_FALSE(dns::pros.contains(id));
    EXPECT_EQ(dns::ints["nowpro"], -1);
    EXPECT_EQ(root::money(), before);
    EXPECT_TRUE(shown("gov"));
    EXPECT_FALSE(shown("gov1"));
}

TEST_F(court_hall, TheVerdictWithThreeVacantPostsNamesNobody) {
    table(officials[11]->id(), {6});
    dns::ints.set("nowpro", dns::pros.begin()->first);
    // Posts 11 and 37 remain and both agree, but two are fewer than three. The decree fails with
    // no opponent to name, hence -1. No screen is opened here, so the figures checked below come
    // from checkpro() itself.
    for (int post : {12, 13, 24}) vacate(post);
    EXPECT_FALSE(dns::checkpro());
    EXPECT_EQ(dns::ints["checkprotid"], -1);
    for (int post : {12, 13, 24}) EXPECT_EQ(opposition(post), -1);
    EXPECT_EQ(opposition(11), 0);
    EXPECT_EQ(opposition(37), 0);
}

TEST_F(court_hall, EveryLineARowCanSpeakIsInTheTable) {
    person& o = w.add(3, 70);
    // Runs through 25 kinds, 4 characters and 3 tag cases, 300 combinations with two keys each. A
    // tag of -1 means none, and clearing the tags each round keeps 13 and 16 from being present
    // together.
    for (int kind = 0; kind <= 24; ++kind)
        for (int cha = 0; cha < 4; ++cha)
            for (int tag : {-1, 13, 16}) {
                o.cha(cha);
                o.tags.clear();
                if (tag != -1) o.tags.add(tag);
                const dns::opposition_lines lines = dns::opposition_keys(o, kind);
                for (const std::string& key : {lines.mild, lines.strong}) EXPECT_TRUE(dns::af.contains(key)) << key;
            }
    // The agreeing lines end in the character, so 0 and 3 check the two ends of each series.
    for (const char* key : {"talkagreed0", "talkagree00", "talkagree03", "talkagree10", "talkagree13"})
        EXPECT_TRUE(dns::af.contains(key)) << key;
}

// Each step of the hall and the debate shows one hand, on the control it is about; every tap still reaches its
// control.
TEST_F(court_hall, TheTutorialsStepsInTheHall) {
    using tutorial_hands::on_target;
    dns::flags.set("ontutor", true);
    // Stored 55 makes an opposition of 15, enough to keep this official an opponent after the
    // first press, so that the two presses can be told apart below.
    person& doubter = seat(37, 55);
    const int id = table(officials[11]->id(), {6});
    // The hand is on some official's part of a row (the first one on screen).
    auto on_a_row = [this](const std::string& overlay, const std::string& part) {
        for (const auto& [post, o] : officials)
            if (s.ui.find(own(row(*o))).shown() && on_target(s, overlay, own(row(*o, part)))) return true;
        ADD_FAILURE() << overlay << " is on no row's " << part;
        return false;
    };
    open_hall();
    EXPECT_TRUE(dns::flags["tutor9"]);
    EXPECT_TRUE(on_target(s, "tutor9", own("gov/rect/content/bt" + n(id))));
    // Scrolling is locked during the step, so the button cannot slide away from under the hand.
    EXPECT_FALSE(s.ui.find(own("gov/rect")).scroll_view()->vertical);
    tap("gov/rect/content/bt" + n(id));
    EXPECT_TRUE(dns::flags["tutor10"]);
    EXPECT_TRUE(on_target(s, "tutor10", own("gov/detail/bt1")));
    // Without the tutorial a press on the detail itself dismisses it, as the test of vacant posts
    // does; here it must stay open.
    s.ui.click(own("gov/detail"));
    EXPECT_TRUE(shown("gov/detail"));  // this step closes only by its buttons
    tap("gov/detail/bt1");
    s.ui.step_frames(2);
    EXPECT_TRUE(dns::flags["tutor11"]);
    // Step flags and tip texts are numbered apart: the flag tutor11 goes with the text tutor10,
    // and the next two tips are tutor11 and tutor12. The hand's overlay has its own name again, so
    // match each by its own key.
    EXPECT_EQ(tip(), af("tutor10"));
    EXPECT_FALSE(s.ui.find(own("gov1/rrect")).scroll_view()->vertical);
    // Its tips lead on by name: the rows are moved to the opponents at the bottom.
    s.ui.click(s.in_this1("helps"));
    EXPECT_EQ(tip(), af("tutor11"));
    s.ui.click(s.in_this1("helps"));
    EXPECT_EQ(tip(), af("tutor12"));
    EXPECT_FLOAT_EQ(rows_scrolled(), bottom_rows());
    s.ui.click(s.in_this1("helps"));
    s.ui.step_frames(1);
    on_a_row("tutor12", "bt0");

    // The first press sets tutor13 only; the second one moves the tutorial on to tutor14.
    tap(row(doubter, "bt0"));
    EXPECT_TRUE(dns::flags["tutor13"]);
    EXPECT_FALSE(dns::flags["tutor14"]);
    tap(row(doubter, "bt0"));
    EXPECT_TRUE(dns::flags["tutor14"]);
    s.ui.step_frames(1);
    // The half second before the names shows no hand: none invites a third persuasion, which would spend the
    // points the palace steps need.
    EXPECT_TRUE(s.ui.find(s.in_this1("tutor120")).shown());
    EXPECT_TRUE(tutorial_hands::shown(s).empty());
    s.ui.advance_seconds(0.6);
    EXPECT_EQ(tip(), af("tutor14"));
    // The tutorial moves the debate's rows on the controller's view, where they are, and no further than the last.
    EXPECT_FLOAT_EQ(rows_scrolled(), bottom_rows());
    s.ui.click(s.in_this1("helps"));
    s.ui.step_frames(1);
    // Its hand points at a name, which opens the audience.
    on_a_row("tutor14", "namebt");
    tap(row(doubter, "namebt"));
    s.ui.step_frames(1);
    EXPECT_TRUE(dns::flags["tutor140"]);
    EXPECT_TRUE(on_target(s, "tutor140", s.in_this1("infotoface/face/namebt")));
    // Closes the audience that the press on the name opened, so the debate's controls can be
    // reached again.
    root::disinfotoface();

    // Leaving the debate and coming back through the menu: step 26 on the menu, then 27 and 28 in the debate.
    tap(row(doubter, "bt0"));
    tap("gov1/bts/backbt");
    open_hall();
    EXPECT_TRUE(dns::flags["tutor26"]);
    s.ui.step_frames(2);
    EXPECT_TRUE(dns::flags["tutor27"]);
    EXPECT_EQ(tip(), af("tutor27"));
    s.ui.click(s.in_this1("helps"));
    s.ui.step_frames(1);
    EXPECT_TRUE(on_target(s, "tutor28", own("gov1/bts/enterbt")));
    tap("gov1/bts/enterbt");
    EXPECT_TRUE(dns::flags["tutor280"]);
    EXPECT_FALSE(dns::pros.contains(id));
    EXPECT_TRUE(tutorial_hands::shown(s).empty());
}

// The tutorial's persuasion steps wait for a press of 劝说; a debate where no opponent is left to persuade (the
// only one won by one persuasion, or none at all) moves on to step 14, whose hand points at a name.
class tutorial_debate : public court_hall {
protected:
    // Runs after the base constructor has seated the officials and before any test opens the hall,
    // so the tutorial is on from the first screen.
    tutorial_debate() { dns::flags.set("ontutor", true); }
    // Through the debate's opening tips to the persuasion step.
    void to_persuasion(int id) {
        debate(id);
        for (int tip = 0; tip < 3; ++tip) s.ui.click(s.in_this1("helps"));  // steps 11 to 13
        s.ui.step_frames(1);
    }
    void expect_hand_on_a_name() {
        EXPECT_TRUE(dns::flags["tutor13"]);
        EXPECT_TRUE(dns::flags["tutor14"]);
        s.ui.advance_seconds(0.6);
        EXPECT_EQ(tip(), af("tutor14"));
        s.ui.click(s.in_this1("helps"));
        s.ui.step_frames(1);
        // Exactly one name may carry the hand: 0 means that it is missing or rests elsewhere, and
        // more than 1 that the check cannot tell the rows apart.
        int on = 0;
        for (const auto& [post, o] : officials)
            if (s.ui.find(own(row(*o))).shown() && tutorial_hands::on_target(s, "tutor14", own(row(*o, "namebt"))))
                ++on;
        EXPECT_EQ(on, 1) << "tutor14's hand is on no official's name";
    }
};

TEST_F(tutorial_debate, OneOpponentWonAtOnce) {
    // Stored 67 is an opposition of 3, which a single persuasion removes. No opponent is left for
    // the second press the tutorial would otherwise wait for.
    person& doubter = seat(37, 67);
    to_persuasion(table(officials[11]->id(), {6}));
    EXPECT_TRUE(persuadable(doubter));
    // The tutorial is still waiting at this point; the flag must come from the press below and not
    // from opening the debate.
    EXPECT_FALSE(dns::flags["tutor13"]);
    tap(row(doubter, "bt0"));
    EXPECT_FALSE(persuadable(doubter));
    expect_hand_on_a_name();
}

// The debate's second round: while 准奏 would only be refused the hand is on an opponent's 劝说, and with no action
// points left for one it is nowhere; it never rests on a control that leads nowhere.
TEST_F(tutorial_debate, TheEnactHandRestsOnlyWhereAPressLeadsOn) {
    // Marks the earlier steps as done, so the debate opens on the tip of step 27. The loop's n
    // hides the fixture's n(), which is why std::to_string is spelled out.
    for (int n : {9, 10, 11, 13, 14, 26}) dns::flags.set("tutor" + std::to_string(n), true);
    std::vector<person*> doubters;
    // An opposition of 50 each leaves only posts 11 and 12 in favour, so enacting would be refused
    // with "nopass".
    for (int post : {13, 24, 37}) doubters.push_back(&seat(post, 20));
    debate(table(officials[11]->id(), {6}));
    ASSERT_EQ(tip(), af("tutor27"));
    s.ui.click(s.in_this1("helps"));
    s.ui.step_frames(1);
    ASSERT_STREQ(dns::check_enactment(*dns::pros.at(dns::ints["nowpro"])), "nopass");
    int on = 0;
    for (person* o : doubters)
        if (s.ui.find(own(row(*o))).shown() && tutorial_hands::on_target(s, "tutor28", own(row(*o, "bt0")))) ++on;
    EXPECT_EQ(on, 1) << "tutor28's hand is on no opponent's 劝说";
    // With no points left a persuasion would be refused as well, so neither button leads on. The
    // hand's target is worked out anew after the change, and no hand may remain.
    root::sethp(0);
    s.ui.step_frames(1);
    root::tutor_follow_targets();
    EXPECT_TRUE(tutorial_hands::shown(s).empty());
}

TEST_F(tutorial_debate, NobodyOpposes) {
    // The five officials keep loyalty 70, so there is nobody to press. Both persuasion flags must
    // be set by the time the opening tips are closed.
    to_persuasion(table(officials[11]->id(), {6}));
    expect_hand_on_a_name();
}

}  // namespace

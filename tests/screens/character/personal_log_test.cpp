/*
 * Opens a person's log from the character panel and reads the page title and entries. Tests put
 * records straight into the history, or write log files for the reload button to read. The ruler's
 * pages are months and everyone else's are years, and both run in a ring between the oldest and
 * newest readable record. The list is filled in batches of fifty, with the rest of the page
 * waiting in root::hislist, and root::hlolog holds the filter that hides loyalty records.
 */
#include "screens/character/personal_log.h"

#include <memory>
#include <string>
#include <vector>

#include "persistence/save_set.h"
#include "platform/files.h"
#include "platform/ui/view.h"
#include "screens/character/info_panel.h"
#include "shell/screen_fixture.h"
#include "texts/history/history.h"
#include "world/names.h"
#include "world/person.h"

namespace {

class personal_log : public main_screen_test {
protected:
    // An empty store in memory stands in for the data files, so a reload finds just what the test
    // wrote. The fixture keeps a pointer of its own to write into it after installing it.
    personal_log() : files(std::make_shared<platform::memory_file_store>()) {
        platform::install_data_files(files);
        root::register_character_calls();
    }
    ~personal_log() override {
        platform::install_data_files(nullptr);
        root::infoid = -1;
        // These are globals of the screen: the filter goes back to hiding loyalty records, and
        // records still waiting for a long page are dropped.
        root::hlolog = true;
        root::hislist.clear();
        dns::ongame = true;
    }
    // Opens p's log from his panel, as a player does.
    void open_log(const person& p) {
        root::showinfo(p.id());
        s.click("info/bg/content/historybt");
        // The page is filled over the following frames, so the entries are read after two of them.
        s.ui.step_frames(2);
    }
    static void add(person& p, int year, int month, int type = 18) { p.history.push_back(record(p, year, month, type)); }
    static historyrecord record(const person& p, int year, int month, int type) {
        historyrecord r{p.id(), year, month, type};
        // A record is id, year, month and type, and these two types carry three more fields. For
        // person 7 in year 1, month 1, type 16 gives 7, 1, 1, 16, 0, 1, 5.
        if (type == 16 || type == 17) r.insert(r.end(), {0, 1, 5});  // loyalty of person 1 moved by 5
        return r;
    }
    // The live entries of the list.
    size_t entries() {
        // Destroyed entries may still be among the children until a later frame clears them, so
        // they are not counted.
        size_t n = 0;
        for (const auto& c : s.panel("infolog/rect/content").children())
            if (!c->destroyed()) ++n;
        return n;
    }
    // Takes the first live entry, so it suits pages that hold one. An entry without text1 gives an
    // empty string.
    std::string only_entry() {
        for (const auto& c : s.panel("infolog/rect/content").children())
            if (!c->destroyed()) return c->find("text1") ? s.ui.text_of(s.in_this1("infolog/rect/content/" + c->name() + "/text1")) : "";
        return "";
    }
    std::string page() { return s.ui.text_of(s.in_this1("infolog/pagetext")); }
    void press(const char* bt) {
        s.click(std::string("infolog/") + bt);
        s.ui.step_frames(2);
    }
    std::shared_ptr<platform::memory_file_store> files;
};

TEST_F(personal_log, APersonWithoutRecordsSeesThePlaceholderOfYearOneAndMayReload) {
    w.ruler();
    person& p = w.add();
    open_log(p);
    ASSERT_TRUE(s.shown("infolog"));
    EXPECT_EQ(s.ui.text_of(s.in_this1("infolog/line/title")), dns::rename(p.id()));
    EXPECT_EQ(page(), dns::getyear(1));
    EXPECT_EQ(entries(), 1u);
    EXPECT_EQ(only_entry(), dns::af.at("noevent1"));
    EXPECT_TRUE(s.shown("infolog/resetlogbt"));
    EXPECT_FALSE(s.shown("infolog/lobt"));

    // The log files hold two records of p (and one of someone else): the reload shows p's year.
    const auto log_file = [](int k) { return save_set::numbered_file(save_set::log_family, k, ".sa"); };
    // The file holds records as bracketed lists with a comma after each. For id 7 this is
    // "[7,3,2,18],[7,4,1,18],", one record in year 3 and one in year 4.
    const std::string mine = "[" + std::to_string(p.id()) + ",3,2,18],[" + std::to_string(p.id()) + ",4,1,18],";
    files->write_bytes(log_file(0), save_set::compress_text(mine + "[1,4,1,18],"));
    press("resetlogbt");
    // Two of the three records in the file are taken; the one that starts with 1 belongs to
    // another person.
    EXPECT_EQ(p.history.size(), 2u);
    EXPECT_EQ(page(), dns::getyear(4));
    EXPECT_EQ(entries(), 1u);
    EXPECT_NE(only_entry(), dns::af.at("noevent1"));

    press("backbt");
    EXPECT_FALSE(s.shown("infolog"));
    // The entries go a frame after the panel closes, so one more is run before counting.
    s.ui.step_frames(1);
    EXPECT_EQ(entries(), 0u);
}

TEST_F(personal_log, YearPagesRunInARingAndAGapYearSaysSo) {
    w.ruler();
    person& p = w.add();
    add(p, 2, 5);
    add(p, 4, 1);
    add(p, 4, 7);
    open_log(p);
    EXPECT_EQ(page(), dns::getyear(4));
    EXPECT_EQ(entries(), 2u);
    EXPECT_FALSE(s.shown("infolog/resetlogbt"));
    press("prebt");
    EXPECT_EQ(page(), dns::getyear(3));
    // A year without records inside the range says noevent, while a history with no records at all
    // says noevent1.
    EXPECT_EQ(only_entry(), dns::af.at("noevent"));
    press("prebt");
    EXPECT_EQ(page(), dns::getyear(2));
    EXPECT_EQ(entries(), 1u);
    press("prebt");  // before the oldest: the newest
    EXPECT_EQ(page(), dns::getyear(4));
    press("nextbt");  // past the newest: the oldest
    EXPECT_EQ(page(), dns::getyear(2));
}

TEST_F(personal_log, LoyaltyRecordsShowOnlyToTheRulerWhoAsksOnAnIdleScreen) {
    person& king = w.ruler();
    person& p = w.add();
    // Two loyalty records and one plain one each: the page shows 1 entry with the filter on and 3
    // with it off.
    for (person* who : {&king, &p}) {
        add(*who, 1, 1, 16);
        add(*who, 1, 1, 17);
        add(*who, 1, 1);
    }
    // Makes sure the record would be shown if allowed. Otherwise its absence below could come from
    // a missing text and not from the filter.
    ASSERT_TRUE(history::re(king.history[0]));  // the loyalty record has a text of its own

    // Starts with the filter off, so that finding it on afterwards proves that opening another
    // person's log sets it.
    root::hlolog = false;
    open_log(p);  // anyone else: hidden, no button, the filter forced on
    EXPECT_EQ(entries(), 1u);
    EXPECT_FALSE(s.shown("infolog/lobt"));
    EXPECT_TRUE(root::hlolog);
    press("backbt");

    open_log(king);
    ASSERT_TRUE(s.shown("infolog/lobt"));
    EXPECT_EQ(s.ui.text_of(s.in_this1("infolog/lobt/Text")), dns::af.at("lobt0"));
    EXPECT_EQ(entries(), 1u);
    press("lobt");
    EXPECT_FALSE(root::hlolog);
    EXPECT_EQ(s.ui.text_of(s.in_this1("infolog/lobt/Text")), dns::af.at("lobt1"));
    EXPECT_EQ(entries(), 3u);

    dns::ongame = false;  // queued events are showing
    // Two presses bring the filter back to off, yet one entry is shown: while ongame is false,
    // loyalty records stay hidden whatever the filter says.
    press("lobt");
    press("lobt");
    EXPECT_FALSE(root::hlolog);
    EXPECT_EQ(entries(), 1u);
    dns::ongame = true;

    dns::flags.set("rm", true);  // loyalty figures hidden by the settings
    press("backbt");
    open_log(king);
    EXPECT_FALSE(s.shown("infolog/lobt"));
    EXPECT_TRUE(root::hlolog);
    EXPECT_EQ(entries(), 1u);
    // The fixture does not reset this flag, so the test does it.
    dns::flags.set("rm", false);
}

TEST_F(personal_log, TheRulersMonthPagesRunInARing) {
    person& king = w.ruler();
    add(king, 1, 11);
    add(king, 2, 1);
    add(king, 2, 3);
    open_log(king);
    // The range runs from year 1, month 11 to year 2, month 3, which makes five pages, the empty
    // months 12 and 2 among them.
    EXPECT_EQ(page(), dns::getyear(2) + dns::getmonth(3));
    press("nextbt");  // past the newest month: the oldest
    EXPECT_EQ(page(), dns::getyear(1) + dns::getmonth(11));
    press("nextbt");
    EXPECT_EQ(page(), dns::getyear(1) + dns::getmonth(12));
    EXPECT_EQ(only_entry(), dns::af.at("noevent"));
    press("nextbt");  // over the turn of the year
    EXPECT_EQ(page(), dns::getyear(2) + dns::getmonth(1));
    EXPECT_EQ(entries(), 1u);
    // From year 2, month 1 the three presses go to month 12 and month 11 of year 1, and then round
    // to year 2, month 3.
    press("prebt");
    press("prebt");
    press("prebt");  // before the oldest month: the newest
    EXPECT_EQ(page(), dns::getyear(2) + dns::getmonth(3));
}

TEST_F(personal_log, TheRulerWithoutRecordsSeesThePlaceholderPageBeforeAndAfterAReload) {
    person& king = w.ruler();
    open_log(king);
    EXPECT_EQ(page(), dns::getyear(1) + dns::getmonth(1));
    EXPECT_EQ(only_entry(), dns::af.at("noevent1"));
    press("resetlogbt");  // no log file at all
    EXPECT_TRUE(king.history.empty());
    EXPECT_EQ(only_entry(), dns::af.at("noevent1"));
}

TEST_F(personal_log, EmptyAndShortSlotsArePassedOverInBothViews) {
    person& king = w.ruler();
    person& p = w.add();
    for (person* who : {&p, &king}) {
        // Years 9 and 7 in the cut records are later than the real ones, so counting either would
        // move the newest page away from year 3. A record needs all of id, year, month and type to
        // be read.
        who->history.push_back(historyrecord{who->id(), 9});  // cut short before the month: no first record
        add(*who, 2, 5);
        who->history.push_back(historyrecord{});
        add(*who, 3, 2);
        who->history.push_back(historyrecord{who->id(), 7, 1});  // nor the last: no type
    }
    open_log(p);
    EXPECT_EQ(page(), dns::getyear(3));
    EXPECT_EQ(entries(), 1u);
    EXPECT_FALSE(s.shown("infolog/resetlogbt"));
    // One step from year 3 lands on year 2, so the ring's ends are taken from readable records
    // only.
    press("nextbt");  // past the newest readable year: the oldest
    EXPECT_EQ(page(), dns::getyear(2));
    EXPECT_EQ(entries(), 1u);
    press("prebt");
    EXPECT_EQ(page(), dns::getyear(3));
    press("backbt");

    open_log(king);
    EXPECT_EQ(page(), dns::getyear(3) + dns::getmonth(2));
    EXPECT_EQ(entries(), 1u);
    press("nextbt");
    EXPECT_EQ(page(), dns::getyear(2) + dns::getmonth(5));
    press("prebt");
    EXPECT_EQ(page(), dns::getyear(3) + dns::getmonth(2));
    press("backbt");

    // Nothing but unreadable slots: a history without records.
    person& q = w.add();
    q.history.push_back(historyrecord{});
    q.history.push_back(historyrecord{q.id(), 4});
    open_log(q);
    EXPECT_EQ(page(), dns::getyear(1));
    EXPECT_EQ(only_entry(), dns::af.at("noevent1"));
    EXPECT_TRUE(s.shown("infolog/resetlogbt"));
    // The placeholder is a ring of one page, so turning it stays on year 1.
    press("nextbt");
    EXPECT_EQ(page(), dns::getyear(1));
}

TEST_F(personal_log, ALongPageGrowsByFiftyAsTheReaderReachesItsEnd) {
    w.ruler();
    person& p = w.add();
    // The months go round from 1 to 12, but a page of this person is a whole year, so all 120
    // records land on one page.
    for (int i = 0; i < 120; ++i) add(p, 1, 1 + i % 12);
    open_log(p);
    EXPECT_EQ(entries(), 50u);
    EXPECT_EQ(root::hislist.size(), 70u);
    s.ui.step_frames(3);
    EXPECT_EQ(entries(), 50u);  // nothing more until the reader scrolls

    platform::ui::view& list = s.panel("infolog/rect/content");
    // The end is worked out anew at each call because the list grows with each batch. The extra 1
    // carries the position past the end, and the frames after it let the next batch in: 50, then
    // 100, then the last 20.
    const auto scroll_to_end = [&] {
        const float end = list.height() - list.parent()->height();
        ASSERT_GT(end, 0);
        list.set_position(list.position().x, end + 1);
        s.ui.step_frames(3);
    };
    scroll_to_end();
    EXPECT_EQ(entries(), 100u);
    scroll_to_end();
    EXPECT_EQ(entries(), 120u);
    EXPECT_TRUE(root::hislist.empty());
}

TEST_F(personal_log, FiftyRecordsFitOneBatch) {
    w.ruler();
    person& p = w.add();
    for (int i = 0; i < 51; ++i) add(p, 1, 1);
    open_log(p);
    EXPECT_EQ(entries(), 50u);
    ASSERT_EQ(root::hislist.size(), 1u);  // the 51st waits for the end of the list
    // Leaves exactly 50, the edge case: a full batch with nothing waiting behind it.
    p.history.pop_back();
    press("nextbt");  // the same single year, built again
    EXPECT_EQ(entries(), 50u);
    // The record left over from the earlier build must be gone, so building a page replaces the
    // waiting list and does not add to it.
    EXPECT_TRUE(root::hislist.empty());
}

}  // namespace

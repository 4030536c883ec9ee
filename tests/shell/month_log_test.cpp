#include "screen_fixture.h"

#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/dialog_variants.h"
#include "shell/month_log.h"
#include "world/holders.h"

namespace {

class month_log_test : public main_screen_test {
protected:
    month_log_test() {
        root::register_month_log_calls();
        dns::allhistory.clear();
        dns::onstars.clear();
        dns::ints.set("year", 2);
        dns::ints.set("month", 5);
    }
    ~month_log_test() override {
        dns::allhistory.clear();
        dns::onstars.clear();
    }
    // A starred person with n records of type 18, each of another month so that none repeats.
    person& starred_with_records(int n) {
        person& p = w.add(4, 30);
        dns::onstars.add(p.id());
        for (int i = 0; i < n; ++i) {
            dns::ints.set("month", 1 + i % 12);
            dns::ints.set("year", 2 + i / 12);
            p.addhistory({18});
        }
        return p;
    }
    size_t entries() { return s.ui.find(own("alllog/rect/content")).child_count(); }
    bool page_button(const char* name) { return s.ui.find(own(std::string("alllog/") + name)).active(); }
    void open() {
        root::showalllog0();
        s.ui.step_frames(1);  // the entries of an earlier page leave at the end of the frame
    }
};

TEST_F(month_log_test, ten_records_make_one_page_and_eleven_two) {
    w.ruler();
    starred_with_records(10);
    open();
    EXPECT_EQ(entries(), 10u);
    EXPECT_FALSE(page_button("nextbt"));
    EXPECT_FALSE(page_button("prebt"));
    s.ui.click(own("alllog/enterbt"));
    EXPECT_FALSE(shown("alllog"));
    EXPECT_TRUE(dns::allhistory.empty());

    starred_with_records(11);
    open();
    EXPECT_EQ(entries(), 10u);
    EXPECT_TRUE(page_button("nextbt"));
    s.ui.click(own("alllog/nextbt"));
    s.ui.step_frames(1);
    EXPECT_EQ(root::alllogpagenum, 1);
    EXPECT_EQ(entries(), 1u);
    EXPECT_FALSE(page_button("nextbt"));
    EXPECT_TRUE(page_button("prebt"));
}

TEST_F(month_log_test, a_month_without_followed_records_shows_the_placeholder) {
    w.ruler();
    person& stranger = w.add();
    stranger.addhistory({18});
    open();
    ASSERT_EQ(dns::allhistory.size(), 1u);
    EXPECT_EQ(dns::allhistory[0], (historyrecord{0, 0, 0, 9999}));
    EXPECT_EQ(entries(), 1u);
    EXPECT_FALSE(dns::ongame);
}

TEST_F(month_log_test, the_filter_the_repeats_the_ruler_and_the_excluded_types) {
    person& ruler = w.ruler();
    person& minister = w.official(12, 2);  // rank 2: the family is followed unless the log is filtered
    person& consort = w.spouse(ruler, 1);
    person& father = w.add(3, 60);
    consort.ni[person::slot::fa] = father.id();
    dns::onstars.add(consort.id());
    dns::onstars.add(father.id());
    dns::cliveperson(false);

    minister.addhistory({18});
    consort.addhistory({22});
    father.addhistory({22});  // the same event in the father's history
    consort.addhistory({16, 1, 2, 3});  // a change of loyalty: never shown
    ruler.addhistory({18});

    const history_log kept = [] {
        std::vector<int> all;
        for (const auto& [id, p] : dns::persons) all.push_back(id);
        std::erase(all, dns::kingid());
        return root::keep_month_records(all);
    }();
    ASSERT_EQ(kept.size(), 2u);  // the minister's record and the shared event once
    EXPECT_EQ(kept[1], (historyrecord{0, 2, 5, 22}));
    EXPECT_EQ(consort.history[0][0], consort.id());  // the persons' own histories keep their owners
    EXPECT_EQ(father.history[0][0], father.id());

    dns::sf.set("filterlog", "1");
    open();
    ASSERT_EQ(dns::allhistory.size(), 1u);  // starred persons only: the shared event
    EXPECT_EQ(dns::allhistory[0], (historyrecord{0, 2, 5, 22}));
}

TEST_F(month_log_test, a_dialog_opened_over_the_log_takes_the_tap) {
    w.ruler();
    starred_with_records(3);
    int answered = 0;
    root::register_call("t_done", [&](const root::callarg&) { ++answered; });
    root::showenterwithbt({"事件"}, "t_done");
    open();  // the log shows after the dialog opened, and must not cover it
    EXPECT_NE(s.ui.tap(s.in_this1("enterwithbt/Image/enterbt")), nullptr);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(shown("alllog"));
}

TEST_F(month_log_test, skip_mode_turns_a_page_each_second_and_closes_the_log) {
    w.ruler();
    starred_with_records(25);
    platform::log_capture lines;
    root::onskip = true;
    open();
    EXPECT_EQ(s.ui.text_of(own("alllog/enterbt/Text")), dns::af.at("skipbt1"));
    EXPECT_EQ(root::alllogpagenum, 0);
    s.ui.advance_seconds(1.0);
    EXPECT_EQ(root::alllogpagenum, 1);
    s.ui.advance_seconds(1.0);
    EXPECT_EQ(root::alllogpagenum, 2);
    s.ui.step_frames(1);
    EXPECT_EQ(entries(), 5u);
    EXPECT_TRUE(shown("alllog"));
    s.ui.advance_seconds(1.0);
    EXPECT_FALSE(shown("alllog"));
    int refills = 0;
    for (const std::string& l : lines.lines()) refills += l.find("addday1") != std::string::npos;
    EXPECT_EQ(refills, 1);
}

TEST_F(month_log_test, ending_skip_mode_keeps_the_log_open_for_the_player) {
    w.ruler();
    starred_with_records(25);
    root::onskip = true;
    open();
    s.ui.click(own("alllog/enterbt"));
    EXPECT_FALSE(root::onskip);
    EXPECT_EQ(s.ui.text_of(own("alllog/enterbt/Text")), dns::af.at("closebt"));
    s.ui.advance_seconds(3.0);
    EXPECT_EQ(root::alllogpagenum, 1);  // the page due at the next second still turned
    EXPECT_TRUE(shown("alllog"));
    s.ui.click(own("alllog/enterbt"));
    EXPECT_FALSE(shown("alllog"));
}

TEST_F(month_log_test, the_first_press_anywhere_ends_skip_mode_and_answers_nothing) {
    w.ruler();
    s.ui.stage.pointer().on_press = [](platform::ui::canvas_point) { return root::press_ends_skip(); };
    int answered = 0;
    root::register_call("t_done", [&](const root::callarg&) { ++answered; });

    // A dialog that has just opened: the press lands on its button, which takes no touch in skip mode.
    root::onskip = true;
    root::showenterwithbt({"事件"}, "t_done");
    s.ui.advance_seconds(1.0);
    EXPECT_EQ(s.ui.tap(s.in_this1("enterwithbt/Image/enterbt")), nullptr);
    EXPECT_FALSE(root::onskip);
    s.ui.advance_seconds(5.0);
    EXPECT_TRUE(s.ui.is_shown(s.in_this1("enterwithbt")));  // it stays for the player to read
    EXPECT_EQ(answered, 0);
    EXPECT_NE(s.ui.tap(s.in_this1("enterwithbt/Image/enterbt")), nullptr);  // outside skip mode presses go through
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(s.ui.is_shown(s.in_this1("enterwithbt")));

    // The log between two pages: a press on its list stops the pages and keeps it open.
    starred_with_records(25);
    root::onskip = true;
    open();
    s.ui.advance_seconds(1.0);
    s.ui.tap(own("alllog/rect"));
    EXPECT_FALSE(root::onskip);
    EXPECT_EQ(text("alllog/enterbt/Text"), dns::af.at("closebt"));
    s.ui.advance_seconds(5.0);
    EXPECT_TRUE(shown("alllog"));
    EXPECT_LE(root::alllogpagenum, 2);
    root::unregister_call("t_done");
}

}  // namespace

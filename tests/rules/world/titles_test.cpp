/*
 * Checks how office, rank and kin codes become title texts, with the whole suite run once per
 * script. The fixture loads that script's tables and then sets up the office chart before each
 * test. Most expectations are joined from table entries, so one row serves both scripts, while a
 * few literal titles pin the actual characters. The later tests sweep the chart for blank titles
 * and cover codes that have no words.
 */
#include "rules/world/titles.h"

#include <gtest/gtest.h>

#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "world/dns.h"
#include "world/office_chart.h"

namespace {

std::string t(const std::string& key) { return dns::af.at(key); }

class TitleTexts : public ::testing::TestWithParam<text_script> {
protected:
    void SetUp() override {
        load_text_tables(GetParam());
        dns::setjobstate();
    }
    // Built as a member, so before SetUp loads the tables.
    world_builder world_;
};

TEST_P(TitleTexts, EveryRangeOfTheCode) {
    struct row {
        int code, sex;
        std::string text;
    };
    for (const row& r : {
             // The code's size picks the table and the rest is split further. 502 is 3 * 100 +
             // 202, giving province3 and job202; 30123 leaves 123, giving post 12 and kin word 3;
             // 11998 counts back from 12000 to pjob-2. Sex changes the text only where a rank has
             // separate entries, as 13 does and 12 does not.
             row{0, 3, t("job0")},
             row{1, 3, t("job1")},
             row{2, 4, t("job2")},
             row{3, 4, t("job3")},
             row{45, 3, t("job45")},
             row{502, 3, t("province3") + t("job202")},
             row{2103, 3, t("army1") + t("job2003")},
             row{10013, 4, t("pjob13_4")},
             row{10013, 3, t("pjob13_3")},
             row{10012, 3, t("pjob12")},
             row{10012, 4, t("pjob12")},
             row{10091, 4, t("pjob91_4")},
             row{11999, 3, t("pjob-1")},
             row{11998, 3, t("pjob-2")},
             row{20004, 3, t("jobb4")},
             row{21000, 3, ""},  // "jobb1000": no such rank
             row{21004, 3, t("jobg4")},
             row{30010, 3, t("fjob10")},
             row{30054, 3, t("fjob54")},
             row{30123, 3, t("job12") + t("fjobs3")},
             row{30450, 4, t("job45") + t("fjobs0")},
             row{31302, 4, t("job130") + t("fjobs2")},
             row{60024, 4, t("jobb2") + t("fjobs4")},
             row{61000, 3, ""},  // "jobb100": no such rank
             row{61030, 3, t("jobg3") + t("fjobs0")},
             row{10500, 3, ""},  // no rank 500
             row{30109, 3, ""},  // no kin word 109
         }) {
        EXPECT_EQ(dns::rejobints(r.code, r.sex), r.text) << r.code << " sex " << r.sex;
    }
}

TEST_P(TitleTexts, ReadAsTheSettingWrites) {
    const bool simplified = GetParam() == text_script::simplified;
    EXPECT_EQ(dns::rejobints(30450, 4), simplified ? "弘文馆学士之配偶" : "弘文館學士之配偶");
    EXPECT_EQ(dns::rejobints(10013, 4), "公主");
    EXPECT_EQ(dns::rejobints(61030, 3), simplified ? "冠军大将军之配偶" : "冠軍大將軍之配偶");
    EXPECT_EQ(dns::rejob0(502, true), simplified ? "河北长史 五品" : "河北長史 五品");
}

TEST_P(TitleTexts, PostsWithAndWithoutGrade) {
    EXPECT_EQ(dns::rejob0(48, true), t("job48") + " " + t("n3") + t("pin"));
    EXPECT_EQ(dns::rejob0(502, true), t("province3") + t("job202") + " " + t("n5") + t("pin"));
    EXPECT_EQ(dns::rejob0(2103, true), t("army1") + t("job2003") + " " + t("n7") + t("pin"));
    EXPECT_EQ(dns::rejob0(2, true), t("job2"));  // no row, no grade
    EXPECT_EQ(dns::rejob0(170, false), t("job0"));
    EXPECT_EQ(dns::rejob0(-1, false), t("job0"));
    EXPECT_EQ(dns::rejob(48, 0, false), t("job48"));
    // With post 0 the rank supplies both the title and the grade.
    EXPECT_EQ(dns::rejob(0, 3, true), t("jobb3") + " " + t("n3") + t("pin"));
}

TEST_P(TitleTexts, EveryPostAndRankOfTheChartHasItsWords) {
    for (const auto& [post, row] : dns::jobstate) {
        // From 200 on, posts are templates shared by provinces and armies; the loops below try
        // them with their offsets.
        if (post >= 200) continue;
        EXPECT_NE(dns::rejob0(post, true), "") << post;
    }
    // Ten provinces, 100 apart: province 3 with template 202 is post 502. This t hides the text
    // helper t() inside the loop.
    for (int p = 0; p < 10; ++p)
        for (int t : {200, 201, 202, 203, 205, 215, 216, 217, 218, 219, 220, 221, 222})
            EXPECT_NE(dns::rejob0(100 * p + t, true), "") << 100 * p + t;
    for (int a = 0; a < 2; ++a)
        for (int t = 2000; t <= 2003; ++t) EXPECT_NE(dns::rejob0(100 * a + t, true), "") << 100 * a + t;
    for (const auto& [rank, row] : dns::pjobstate) {
        EXPECT_NE(dns::repjob(rank, 3), "") << rank;
        EXPECT_NE(dns::repjob(rank, 4), "") << rank;
    }
    for (int rank = 1; rank <= 9; ++rank) {
        EXPECT_NE(dns::rejobints(20000 + rank, 3), "") << rank;
        EXPECT_NE(dns::rejobints(21000 + rank, 3), "") << rank;
    }
}

TEST_P(TitleTexts, FailuresLogOrFailTheCaller) {
    platform::log_capture log;
    // Templates of the chart end at 222 and 2003: these posts have neither words nor a level.
    EXPECT_EQ(dns::rejob0(507, false), "");
    EXPECT_EQ(dns::rejob0(2105, true), "");
    EXPECT_EQ(dns::rejob0(504, true), "");
    EXPECT_TRUE(log.contains("rejob0"));
    // One line per failed lookup, counted before the calls below can add to the log.
    EXPECT_EQ(log.lines().size(), 3u);
    // The same unknown rank 500 throws here, but comes back as empty text through rejobints.
    EXPECT_THROW(dns::repjob(500, 3), game_error);
    EXPECT_EQ(dns::rejobints(10500, 3), "");
}

INSTANTIATE_TEST_SUITE_P(BothScripts, TitleTexts,
                         ::testing::Values(text_script::simplified, text_script::traditional),
                         [](const auto& info) {
                             // Becomes part of the test name, which must be unique and may not
                             // contain spaces or punctuation.
                             return info.param == text_script::simplified ? "simplified" : "traditional";
                         });

}  // namespace

/*
 * Checks how a gossip record turns into the text segments a teller says. Tests call gossip::re for
 * success or failure, or the fixture's says and says_key for the words, after setting the teller's
 * love and loyalty, which decide between the wordings of one type. Failures are read from the
 * captured platform log. The last two tests go to the wording table itself, to pin its rows and
 * the types it covers.
 */
#include <gtest/gtest.h>

#include <map>

#include "gossip_fixture.h"
#include "texts/gossip/gossip_wordings.h"

namespace {

using composer = gossip_world;

TEST_F(composer, types_without_a_wording_give_nothing_and_log_nothing) {
    // 89 is the gap inside the range 0 to 162, 163 and -1 lie just outside its ends, and 1000 is
    // far off.
    for (int type : {89, 163, -1, 1000}) {
        // Made anew for each type, so lines logged for one do not count for the next.
        platform::log_capture log;
        EXPECT_FALSE(gossip::re(2, of(type))) << type;
        EXPECT_TRUE(log.lines().empty()) << type;
    }
}

TEST_F(composer, a_teller_who_is_no_person_fails_whatever_the_type) {
    // 89 and 163 have no wording and stay silent with a real teller. Here they fail with a log
    // like type 7, so the teller is checked before the wording is looked for.
    for (int type : {89, 163, 7}) {
        platform::log_capture log;
        EXPECT_FALSE(gossip::re(nobody, {6, type, A}));
        // The mark, the fault and one line for each of the record's three elements; the indexes
        // below rely on this count.
        ASSERT_EQ(log.lines().size(), 5u) << type;
        EXPECT_NE(log.lines()[0].find("!!!!"), std::string::npos);
        EXPECT_NE(log.lines()[3].find(std::to_string(type)), std::string::npos);
        EXPECT_NE(log.lines()[4].find(std::to_string(A)), std::string::npos);
    }
}

TEST_F(composer, a_failure_logs_the_mark_the_fault_and_every_element) {
    platform::log_capture log;
    EXPECT_FALSE(gossip::re(2, {6, 4, A}));  // type 4 names B
    ASSERT_EQ(log.lines().size(), 5u);
    const std::vector<std::string> after{"!!!!", "", "6", "4", std::to_string(A)};
    // Index 1, the fault, is left out and checked on its own below. The others are compared by
    // their ending, so text in front of the value does not matter.
    for (size_t i : {0u, 2u, 3u, 4u}) {
        const std::string& line = log.lines()[i];
        EXPECT_EQ(line.substr(line.size() - after[i].size()), after[i]) << line;
    }
    // B would be element 3 of the record as passed, after 6, the type and A. The fault names
    // element 5, its place in the history form the wordings read.
    EXPECT_NE(log.lines()[1].find("no element 5"), std::string::npos) << log.lines()[1];  // B, in history form
    log.clear();
    EXPECT_FALSE(gossip::re(2, {6}));
    // A record without even a type still fails in order: the mark, the fault and its single
    // element.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(composer, a_person_is_looked_up_only_where_the_words_need_one) {
    // A link is built from the id alone, so the absent person still gives name77.
    EXPECT_EQ(says(of(3, {nobody})), (textsegments{"<gt30>", "name77", "<gt31>"}));
    // Family names of absent persons are empty; links need no person.
    EXPECT_EQ(says(of(48, {nobody, nobody})), (textsegments{"<gt00>", "name77", "<gt480><gt473>"}));
    EXPECT_EQ(says(of(161, {nobody, nobody})), (textsegments{"<gt960>", "name77", "<gt1610>", "name77", "<gt1611>"}));
    EXPECT_TRUE(gossip::re(2, of(92, {nobody, B})));
    EXPECT_TRUE(gossip::re(2, of(85, {A, nobody})));
    EXPECT_TRUE(gossip::re(2, of(157, {A, nobody})));
    platform::log_capture log;
    EXPECT_FALSE(gossip::re(2, of(0, {nobody})));  // its title is needed
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].find("!!!!"), std::string::npos);
}

TEST_F(composer, a_missing_key_fails) {
    // One missing text fails the whole sentence instead of leaving a hole in it, and the log names
    // the key.
    texts.remove("gt60");
    platform::log_capture log;
    EXPECT_FALSE(gossip::re(2, of(6)));
    EXPECT_TRUE(log.contains("gt60"));
}

TEST_F(composer, words_are_built_slot_by_slot) {
    // Texts appear here as their own key in angle brackets, so the expected segments show which
    // keys were read and how they were joined. Links are segments of their own, between the words.
    EXPECT_EQ(says(of(0)), (textsegments{"<gt00>" + title(A), "name3", "<gt01>"}));
    // The kin words follow the person's sex code: B is a woman.
    EXPECT_EQ(says(of(47)), (textsegments{"<gt00>", "name3", "<gt470><stype3><de><srela12>", "name4",
                                          "<gt471><stype3><gt472>" + dns::renamel(C) + "<gt473>"}));
    EXPECT_EQ(says(of(16)).at(2), "<gt160><stype3><gt161>");
    // One step below 0 is enough to move type 16 to its other wording.
    teller->loyalty.set(A, -1);
    EXPECT_EQ(says(of(16)).at(2), "<gt162>");
}

struct threshold {
    int type;
    // True sets the value as love, false as loyalty; the other feeling stays unset.
    bool love;
    int toward;  // the person of the record the feeling is toward
    int value;
    // Written out because type and key do not map simply: gt13 belongs to type 1, while type 13
    // reads gt130 and gt131.
    const char* key;  // the key the chosen wording reads
};

TEST_F(composer, thresholds_hold_at_the_value_named) {
    // Many limits come as a pair, at the value and one below: type 28 reads gt281 at loyalty 30
    // and gt282 at 29. Others separate the persons: love of 70 toward A gives type 109 gt1091, the
    // same toward B gives gt1090.
    const threshold cases[] = {
        {37, false, A, 0, "gt370"},   {37, false, A, 1, "gt371"},   {15, false, A, -1, "gt151"},
        {15, false, A, 0, "gt150"},   {28, false, A, 30, "gt281"},  {28, false, A, 29, "gt282"},
        {12, true, A, 70, "gt121"},   {12, true, A, 69, "gt120"},   {13, true, B, 70, "gt131"},
        {13, true, A, 69, "gt130"},   {14, true, A, 70, "gt141"},   {14, true, A, 69, "gt140"},
        {17, true, B, 70, "gt172"},   {17, true, A, 69, "gt171"},   {70, true, A, 70, "gt701"},
        {49, false, C, 30, "gt493"},  {49, false, C, 29, "gt492"},  {1, false, B, -1, "gt13"},
        {40, false, B, 0, "gt402"},  {44, true, C, 70, "gt443"},   {44, true, C, 69, "gt442"},
        {82, false, C, 30, "gt822"},  {82, false, C, 29, "gt824"},  {150, false, A, 40, "gt1502"},
        {150, false, A, 39, "gt1501"}, {85, false, A, 50, "gt852"},  {85, false, A, 49, "gt850"},
        {81, true, A, 70, "gt811"},   {81, true, B, 70, "gt811"},   {81, true, B, 69, "gt810"},
        {91, false, A, 30, "gt911"},  {104, false, A, 29, "gt1041"}, {109, true, A, 70, "gt1091"},
        {109, true, B, 70, "gt1090"}, {102, true, B, 70, "gt1024"}, {144, true, A, 70, "gt1441"},
    };
    for (const threshold& c : cases) {
        // Both feelings are cleared, since one left from the case before could satisfy an earlier
        // row and hide the one under test.
        teller->loyalty.clear();
        teller->love.clear();
        (c.love ? teller->love : teller->loyalty).set(c.toward, c.value);
        EXPECT_TRUE(says_key(of(c.type), c.key)) << c.type << " at " << c.value << " toward " << c.toward;
    }
}

TEST_F(composer, rows_are_tried_in_order_and_tests_read_left_to_right) {
    // Type 13: the love row comes before the loyalty row.
    teller->love.set(A, 80);
    teller->loyalty.set(A, -50);
    EXPECT_TRUE(says_key(of(13), "gt131"));
    // Type 1: dislike of A wins over dislike of B; dislike of B alone links A again in slot 5.
    teller->loyalty.set(B, -5);
    EXPECT_TRUE(says_key(of(1), "gt12"));
    // Loyalty toward A is still -50 from the steps above and would keep winning, so it is set to 0
    // to let the -5 toward B decide.
    teller->loyalty.set(A, 0);
    const textsegments seven = says(of(1));
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[5], "name3");
    // Once love toward A decides, love toward B is not read (its stored 120 stays unclamped).
    teller->love.set(B, 120);
    EXPECT_TRUE(says_key(of(12), "gt121"));
    // Reading a feeling writes the capped value back, as the next test shows with 120 becoming
    // 100. An untouched 120 therefore proves that it was not read.
    EXPECT_EQ(teller->love.at(B), 120);
}

TEST_F(composer, feelings_read_as_the_person_rules_answer_them) {
    teller->loyalty.set(ruler, -20);  // shows as 10 toward the ruler
    EXPECT_TRUE(says_key(of(15, {ruler}), "gt150"));
    // Toward the ruler the answer is 30 above the stored figure: -20 reads as 10, and 0 reads as
    // 30, which just meets the limit of type 28.
    teller->loyalty.set(ruler, 0);
    EXPECT_TRUE(says_key(of(28, {ruler}), "gt281"));
    EXPECT_TRUE(says_key(of(134, {ruler}), "gt1341"));
    teller->love.set(A, 120);
    EXPECT_TRUE(says_key(of(12), "gt121"));
    EXPECT_EQ(teller->love.at(A), 100);
}

TEST_F(composer, wordings_that_name_c_need_its_element) {
    // These two need C for their words, so a record ending at B fails.
    for (int type : {82, 90}) EXPECT_FALSE(gossip::re(2, of(type, {A, B}))) << type;
    for (int type : {44, 45}) {  // only their tests read C
        platform::log_capture log;
        EXPECT_FALSE(gossip::re(2, of(type, {A, B}))) << type;
        EXPECT_TRUE(log.contains("!!!!"));
    }
    EXPECT_TRUE(gossip::re(2, of(46, {A, B})));
}

TEST_F(composer, every_row_gives_its_segments_in_full) {
    const history::row_table& table = gossip_wordings::wording_table();
    // Counts rows by whether the type is above 80 and by their number of segments.
    std::map<std::pair<bool, size_t>, int> by_length;
    for (int type : table.types())
        for (const history::wording_row* row : table.rows_of(type)) {
            // Each row is composed directly, whatever its tests say, so rows that need special
            // feelings are covered too.
            const textsegments words = row->compose(gossip_wordings::history_form(2, of(type)));
            for (const std::string& s : words) EXPECT_FALSE(s.empty()) << type;
            ++by_length[{type > 80, words.size()}];
        }
    // 111 rows for types up to 80 and 108 above, 219 in all. Adding a row or splitting a sentence
    // differently shifts a count here, even where no other test looks at that type.
    EXPECT_EQ(by_length, (std::map<std::pair<bool, size_t>, int>{{{false, 3}, 46},
                                                                 {{false, 4}, 11},
                                                                 {{false, 5}, 46},
                                                                 {{false, 7}, 8},
                                                                 {{true, 3}, 50},
                                                                 {{true, 4}, 5},
                                                                 {{true, 5}, 44},
                                                                 {{true, 7}, 7},
                                                                 {{true, 11}, 2}}));
    EXPECT_EQ(says(of(70)).size(), 4u);
    EXPECT_EQ(says(of(78)).back(), "name4");
    // Type 90: eleven segments either way, B's title first, A and B linked again in 7 and 9.
    const textsegments ninety = says(of(90));
    ASSERT_EQ(ninety.size(), 11u);
    EXPECT_EQ(ninety[0], title(B) + "<gt900>");
    EXPECT_EQ((std::vector<std::string>{ninety[1], ninety[7], ninety[9]}),
              (std::vector<std::string>{"name3", "name3", "name4"}));
    // Love of 70 toward B changes the ending of type 90 but not its length.
    teller->love.set(B, 70);
    EXPECT_EQ(says(of(90)).size(), 11u);
    EXPECT_EQ(says(of(90)).back(), "<gt905>");
    // Type 91: five segments with the test, four without.
    EXPECT_EQ(says(of(91)).size(), 4u);
    teller->loyalty.set(A, 30);
    EXPECT_EQ(says(of(91)).size(), 5u);
    // The key is gt11580, not gt1580, so keys cannot be worked out from the type number.
    EXPECT_EQ(says(of(158)).at(2), "<gt11580>" + title(B));
}

TEST(gossip_table, every_type_from_0_to_162_but_89_has_a_wording) {
    std::vector<int> expected;
    for (int t = 0; t <= 162; ++t)
        if (t != 89) expected.push_back(t);
    // Vectors compare element by element, so types() must give the 162 types in rising order, each
    // once.
    EXPECT_EQ(gossip_wordings::wording_table().types(), expected);
}

}  // namespace

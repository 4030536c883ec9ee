/*
 * Checks a small language in which a row gives a range of types, a test, the segments to compose
 * and the values its parameters may take. Building a wording_row parses all of this and throws
 * game_error on a fault. After that, applies decides the test for a record, compose builds the
 * segments, and reads lists the keys and service calls that the declared values can reach. A
 * row_table joins rows and refuses a type whose tests and default do not fit together. In a record
 * the owner is element 0 and the type element 3, so p1 is element 4.
 */
#include <gtest/gtest.h>

#include "fixtures/key_texts.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "texts/history/row_language.h"
#include "texts/history/row_table.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

using history::row_source;
using history::wording_row;

// The constructor alone must throw, with no record or world set up, so a fault shows at load and
// not when a rare record first meets the row. A computed key needs declared values for the very
// parameter it uses, because reads builds its list of keys from them.
TEST(wording_rows, faulty_rows_are_refused_when_they_load) {
    const row_source bad[] = {
        {10, 10, "", "D + L(p1)"},                            // a link joined to text
        {10, 10, "", "L(p1)"},                                // one piece that is a link
        {10, 10, "", "D ; [repros(p1,p2)]"},                  // wrong number of values
        {10, 10, "", "D ; [nosuch(p1)]"},                     // unknown service
        {10, 10, "", "D + k12"},                              // keys have one digit
        {10, 10, "", "D + kk"},                               // unknown part
        {10, 10, "", "D + \"eventt100"},                      // unclosed key
        {10, 10, "", "D + #p0"},                              // parameters start at p1
        {10, 10, "", "D + 'name of'"},                        // a text piece would read as a link
        {10, 10, "", "D + k0 ;"},                             // empty segment
        {10, 10, "", "D + af(\"pal\" + p1)"},                 // a key with no declared values
        {10, 10, "", "D + af(\"pal\" + p1)", "p2: 0..5"},     // values for the wrong parameter
        {10, 10, "", "D + af(\"pal\" + owner)"},              // a key that follows the owner
        {10, 10, "p1 ~ 3", "D + k0"},                         // unknown comparison
        {10, 10, "", "D + af(\"pal\" + p1)", "p1: 5..2"},     // empty range
        {10, 9, "", "D + k0"},                                // no types
        {915, 915, "", "D + k0"},                             // beyond the last type
    };
    for (const row_source& s : bad) EXPECT_THROW(wording_row{s}, game_error) << s.segments << " | " << s.values;
}

// An empty test marks the default. Each type a row covers needs exactly one, placed after the rows
// with tests.
TEST(wording_rows, every_type_has_tests_first_and_one_row_for_any_other_case) {
    const row_source no_default[] = {{10, 10, "p1 = 1", "D + k0"}};
    const row_source default_first[] = {{10, 10, "", "D + k0"}, {10, 10, "p1 = 1", "D + k1"}};
    // The ranges 10..11 and 11..11 meet only at 11, so that type has two defaults while type 10
    // alone would be fine.
    const row_source two_defaults[] = {{10, 11, "", "D + k0"}, {11, 11, "", "D + k1"}};
    for (auto rows : {std::span<const row_source>(no_default), std::span<const row_source>(default_first),
                      std::span<const row_source>(two_defaults)}) {
        std::span<const row_source> files[] = {rows};
        EXPECT_THROW(history::row_table{files}, game_error);
    }
    EXPECT_NO_THROW(history::wording_table());
}

// The words are not interchangeable: "else" needs a row with a test before it, and "always" must
// be the type's single row. An empty test may close a group of tests, as the last case shows.
TEST(wording_rows, else_follows_tests_always_stands_alone_and_a_table_ends_at_its_last_type) {
    struct rows_case {
        std::vector<row_source> rows;
        bool good;
    };
    const rows_case cases[] = {
        {{{1, 1, "else", "k0"}, {1, 1, "else", "k1"}}, false},
        {{{1, 1, "else", "k0"}}, false},  // "else" with no tests before it
        {{{1, 1, "lo(p1) < 0", "k0"}, {1, 1, "always", "k1"}}, false},
        {{{1, 1, "always", "k0"}, {1, 1, "else", "k1"}}, false},
        {{{1, 1, "lo(p1) < x", "k0"}, {1, 1, "else", "k1"}}, false},
        {{{1, 1, "always p1 = 0", "k0"}}, false},
        {{{163, 163, "always", "k0"}}, false},  // beyond this table's last type
        {{{1, 1, "love(p1) >= 70 & lo(p2) < 0", "k0"}, {1, 1, "else", "k1"}, {2, 2, "always", "k0"}}, true},
        {{{162, 162, "p1 = 1", "k0"}, {162, 162, "", "k1"}}, true},
    };
    // The second argument sets the last type to 162, so a row for 163 is refused while one for 162
    // loads.
    for (const rows_case& c : cases) {
        std::span<const row_source> files[] = {c.rows};
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        if (c.good) EXPECT_NO_THROW((history::row_table{files, 162})) << c.rows[0].test;
        else EXPECT_THROW((history::row_table{files, 162}), game_error) << c.rows[0].test;
    }
}

// The owner's feelings toward a person of the record, "&" within "|", read left to right until decided.
TEST(wording_rows, feelings_of_the_owner_choose_and_a_decided_test_reads_no_further) {
    world_builder w;
    person& owner = w.add(3);  // 1
    w.add(4);                  // 2
    w.add(3);                  // 3
    const wording_row either({1, 1, "love(p1) >= 70 | love(p2) >= 70", "k0"});
    const wording_row mixed({1, 1, "lo(p1) < 0 & lo(p2) >= 30 | lo(p1) > 50", "k0"});
    // The owner is 1, p1 is person 2 and p2 is person 3, so a feeling set toward 3 is the one
    // love(p2) reads.
    const std::vector<int> record{1, 0, 0, 1, 2, 3};
    EXPECT_FALSE(either.applies(record));
    owner.love.set(3, 70);
    EXPECT_TRUE(either.applies(record));
    // Decided by the first person: the second's stored love (out of range) is not read, so not clamped.
    owner.love.set(2, 80);
    owner.love.set(3, 150);
    EXPECT_TRUE(either.applies(record));
    EXPECT_EQ(owner.love.at(3), 150);
    struct loyalties {
        int to2, to3;
        bool holds;
    };
    // The first two tests must hold together, or the third alone. Loyalties -1 and 30 pass by the
    // first pair, 29 and 0 each break one half of it, and 51 passes by the third test, whose bound
    // 50 is excluded.
    for (const loyalties& c : {loyalties{-1, 30, true}, loyalties{-1, 29, false}, loyalties{0, 30, false},
                               loyalties{51, 0, true}, loyalties{50, 0, false}}) {
        owner.loyalty.set(2, c.to2);
        owner.loyalty.set(3, c.to3);
        EXPECT_EQ(mixed.applies(record), c.holds) << c.to2 << " " << c.to3;
    }
    // The owner must be a person; a person of the record that a test needs must be in the record, one that
    // it does not need may be missing.
    EXPECT_THROW(either.applies(historyrecord{77, 0, 0, 1, 2, 3}), game_error);
    // Loyalty to person 2 is still 50 from the loop, so lo(p1) < 0 fails, the absent p2 is not
    // needed, and the answer is a plain false.
    EXPECT_FALSE(mixed.applies(historyrecord{1, 0, 0, 1, 2}));
    // Now lo(p1) < 0 holds, the test goes on to p2, and its absence from the record is an error.
    owner.loyalty.set(2, -1);
    EXPECT_THROW(mixed.applies(historyrecord{1, 0, 0, 1, 2}), game_error);
}

TEST(wording_rows, a_person_s_own_title_and_the_keys_of_built_words) {
    world_builder w;
    key_texts texts;
    w.add(3);
    w.official(12, 2, 4);  // 2
    const wording_row row({16, 16, "always", R"("gt160" + T(p1) + '，' + af("stype" + sex(p1)) + erxi(p1) ; L(p1))"});
    // The expected title is asked from the person, so the check does not depend on how the title
    // is worded.
    EXPECT_EQ(row.compose(historyrecord{1, 0, 0, 16, 2}),
              (textsegments{"<gt160>" + dns::person_at(2).rejobints(false) + "，<stype4><srela71>", "name2"}));
    EXPECT_THROW(row.compose(historyrecord{1, 0, 0, 16, 77}), game_error);  // no person, no title
    // Sex codes need no declared values: both 3 and 4 are walked, which gives two stype keys and
    // two srela keys. The title from T(p1) adds no key to the list.
    EXPECT_EQ(row.reads(16).keys, (std::set<std::string>{"gt160", "stype3", "stype4", "srela70", "srela71"}));
    // A key may not follow a feeling: it could not be checked.
    EXPECT_THROW(wording_row({16, 16, "", R"(af("gt" + lo(p1)))"}), game_error);
}

// A set may mix ranges and single values, so 4 and 9 match and 7 does not. The word len counts the
// whole record, not just the parameters: the six-element record fails len >= 7 although its p2
// would pass. Person -1 does not exist and reads sex code 4.
TEST(wording_rows, tests_choose_by_parameter_sex_code_and_length) {
    world_builder w;
    w.add(3);  // 1
    w.add(4);  // 2
    wording_row in_range({59, 59, "p1 in 3..6, 9", "D + k0"});
    EXPECT_TRUE(in_range.applies(historyrecord{1, 1, 1, 59, 4}));
    EXPECT_TRUE(in_range.applies(historyrecord{1, 1, 1, 59, 9}));
    EXPECT_FALSE(in_range.applies(historyrecord{1, 1, 1, 59, 7}));
    wording_row both({59, 59, "len >= 7 & sex(p2) = 4", "D + k0"});
    EXPECT_TRUE(both.applies(historyrecord{1, 1, 1, 59, 0, 2, 0}));
    EXPECT_FALSE(both.applies(historyrecord{1, 1, 1, 59, 0, 1, 0}));
    EXPECT_FALSE(both.applies(historyrecord{1, 1, 1, 59, 0, 2}));
    EXPECT_TRUE(wording_row({59, 59, "sex(p2) = 4", "D + k0"}).applies(historyrecord{1, 1, 1, 59, 0, -1}));
}

TEST(wording_rows, arithmetic_computed_keys_and_fixed_texts) {
    key_texts texts;
    texts.add("x5_1");
    // With p1 = 3 and p2 = 1 the key is x5_1, the number is -2 and the link goes to id -1, which
    // needs no person.
    wording_row row({14, 14, "", "af(\"x\" + (p1 + 2) + \"_1\") + '，' + #(p2 - 3) ; L((p1 - 4))", "p1: 3"});
    EXPECT_EQ(row.compose(historyrecord{1, 1, 1, 14, 3, 1}), (textsegments{"<x5_1>，-2", "name-1"}));
    // Arithmetic that leaves the int range is bad data, not a wrapped number.
    wording_row sum({14, 14, "", "#(p1 + 2) + ',' + #(p2 - 3)"});
    // Both sums land exactly on the ends of the int range and are accepted; the next two records
    // go one step beyond.
    EXPECT_EQ(sum.compose(historyrecord{1, 1, 1, 14, 2147483645, -2147483645}), (textsegments{"2147483647,-2147483648"}));
    EXPECT_THROW(sum.compose(historyrecord{1, 1, 1, 14, 2147483646, 0}), game_error);
    EXPECT_THROW(sum.compose(historyrecord{1, 1, 1, 14, 0, -2147483646}), game_error);
    // A test's arithmetic is checked as well. The smallest int is written as a difference because
    // the literal 2147483648 does not fit an int.
    EXPECT_THROW(wording_row({14, 14, "(p1 - 1) > 0", "k0"}).applies(historyrecord{1, 1, 1, 14, -2147483647 - 1}), game_error);
}

TEST(wording_rows, products_bind_before_sums_and_stay_in_the_int_range) {
    key_texts texts;
    for (int n : {105, 85, 75}) texts.add("y" + std::to_string(n));
    wording_row row({14, 14, "", "af(\"y\" + (10 * p1 + 85)) + #(p2 * p2 - 1)", "p1: -1..2"});
    // Products come first: 10 * 2 + 85 is 105 and 3 * 3 - 1 is 8.
    EXPECT_EQ(row.compose(historyrecord{1, 1, 1, 14, 2, 3}), textsegments{"<y105>8"});
    EXPECT_EQ(row.compose(historyrecord{1, 1, 1, 14, -1, 0}), textsegments{"<y75>-1"});
    // The range -1..2 reaches four keys. y95 is listed though this test never adds it, since reads
    // names keys without looking them up.
    EXPECT_EQ(row.reads(14).keys, (std::set<std::string>{"y75", "y85", "y95", "y105"}));
    // 65536 * 65536 is 4294967296, which would wrap to 0 in 32 bits, and 10 * 214748365 is
    // 2147483650, three above the largest int. Both must throw.
    EXPECT_THROW(row.compose(historyrecord{1, 1, 1, 14, 0, 65536}), game_error);
    EXPECT_THROW(row.compose(historyrecord{1, 1, 1, 14, 214748365, 0}), game_error);
}

TEST(wording_rows, procedures_are_segments_of_their_own_and_unknown_ones_are_refused) {
    EXPECT_THROW(wording_row({10, 10, "", "D ; @nosuch"}), game_error);
    EXPECT_THROW(wording_row({10, 10, "", "D + @comma_links"}), game_error);
    wording_row row({10, 10, "", "'a' ; @comma_links ; 'b'"});
    // The procedure starts at p2 here: 5 leaves no piece, while 6 gives a comma segment and a link
    // between the row's own segments.
    EXPECT_EQ(row.compose(historyrecord{1, 1, 1, 10, 5, 6}), (textsegments{"a", "，", "name6", "b"}));
    EXPECT_TRUE(row.reads(10).keys.empty());
}

TEST(wording_rows, the_key_check_walks_every_declared_value) {
    // In the values, "|" separates alternatives and ";" joins parameters within one. The first has
    // p10 at 1 and 2, giving eventt543, eventt544 and pal0; the second has p10 at 0 and p1 at 4,
    // giving eventt542 and pal4.
    wording_row row({54, 54, "", "k0 + af(\"eventt54\" + (p10 + 2)) + af(\"pal\" + p1)", "p10: 1..2; p1: 0 | p10: 0; p1: 4"});
    history::row_reads reads = row.reads(54);
    EXPECT_EQ(reads.keys, (std::set<std::string>{"eventt540", "eventt543", "eventt544", "eventt542", "pal0", "pal4"}));

    // The first alternative declares no value for p4?, and the call then carries 0 in its place.
    wording_row decree({45, 45, "", "k0 ; [repros(p3,p4?,0)]", "p3: 0 | p3: 4; p4?: 0..1"});
    std::vector<std::string> calls;
    // Only the text of each call is collected; the probes are not run.
    for (const auto& probe : decree.reads(45).probes) calls.push_back(probe.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"repros(0,0,-1)", "repros(4,0,-1)", "repros(4,1,-1)"}));
}

}  // namespace

/*
 * Feeds hand-written records to history::re and compares the pieces it returns, or checks that
 * nothing came back and what was logged. A record holds the owner, year, month and type, then the
 * parameters p1, p2 and so on from index 4. Because the fixture makes each text read as its own
 * key, an expected string shows which keys were read and in what order. Tests that remove a text
 * do so to prove whether a wording depends on it.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "texts/history/composer_fixture.h"
#include "texts/history/history.h"
#include "texts/history/row_table.h"
#include "world/dns.h"

namespace {

TEST_F(composer, placeholders_read_their_key_and_nothing_else) {
    EXPECT_EQ(history::re(historyrecord{0, 0, 0, 9998}), textsegments{"<noevent1>"});
    EXPECT_EQ(history::re(historyrecord{0, 0, 0, 9999}), textsegments{"<noevent>"});
    // The type at index 3 decides alone: an owner who does not exist, a negative year, month 99
    // and extra parameters leave the result the same.
    EXPECT_EQ(history::re(historyrecord{77, -4, 99, 9999, 1, 2, 3}), textsegments{"<noevent>"});
    texts.remove("noevent");
    platform::log_capture log;
    EXPECT_FALSE(history::re(historyrecord{0, 0, 0, 9999}));
    EXPECT_TRUE(log.contains("noevent"));
}

TEST_F(composer, types_without_wording_give_nothing_and_log_nothing) {
    platform::log_capture log;
    // 915 lies just past the last worded type, while 9997 and 10000 border the two placeholders,
    // so an off-by-one range check would show here.
    for (int type : {-5, 915, 9997, 10000}) EXPECT_FALSE(history::re(historyrecord{2, 3, 5, type, 1, 2})) << type;
    // The silent log is what tells a type without wording from a failed record, as both return
    // nothing.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(composer, a_failed_record_logs_the_marker_the_failure_and_every_element) {
    platform::log_capture log;
    EXPECT_FALSE(history::re(historyrecord{4, 12, 3}));
    // Two fixed lines plus one for each element: 2 + 3 = 5. The record ends before index 3, so it
    // has no type to look up.
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0], "history: !!!!");
    EXPECT_EQ(log.lines()[2], "history: 4");
    EXPECT_EQ(log.lines()[3], "history: 12");
    EXPECT_EQ(log.lines()[4], "history: 3");

    log.clear();
    EXPECT_FALSE(history::re(historyrecord{}));
    // With no elements only the marker and the failure line remain.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "history: !!!!");
}

TEST_F(composer, a_parameter_beyond_the_record_fails_and_further_ones_change_nothing) {
    // Type 9 reads p1 to p3: the person, the old and the new title.
    platform::log_capture log;
    // p3 would be at index 6, but this record has six elements and ends at index 5.
    EXPECT_FALSE(history::re(historyrecord{2, 3, 5, 9, 2, 10013}));
    EXPECT_TRUE(log.contains("!!!!"));
    textsegments expected{date, "name2", "<eventt90><pjob13_3><eventt91><pjob11>"};
    EXPECT_EQ(history::re(historyrecord{2, 3, 5, 9, 2, 10013, 10011}), expected);
    EXPECT_EQ(history::re(historyrecord{2, 3, 5, 9, 2, 10013, 10011, 7, 8}), expected);
}

TEST_F(composer, a_link_to_nobody_is_still_a_link_piece) {
    // Links are not checked against the registry, so -1 goes straight into the piece.
    EXPECT_EQ(history::re(historyrecord{2, 3, 5, 46, -1}), (textsegments{date, "name-1", "<eventt460>"}));
}

TEST_F(composer, strict_titles_fail_on_nobody_where_tolerant_ones_read_sex_code_4) {
    platform::log_capture log;
    EXPECT_FALSE(history::re(historyrecord{2, 3, 5, 39, 10013, -1}));  // T(p1,p2)
    EXPECT_TRUE(log.contains("!!!!"));
    // T(p1,p2*): palace rank 13 is worded by sex code.
    EXPECT_EQ(history::re(historyrecord{2, 3, 5, 82, 10013, -1}), (textsegments{date + "<pjob13_4>", "name-1", "<eventt820>"}));
    // The same title with person 2, whose sex is 3, ends in _3, so the _4 above comes from the
    // fallback for nobody.
    EXPECT_EQ(history::re(historyrecord{2, 3, 5, 82, 10013, 2}), (textsegments{date + "<pjob13_3>", "name2", "<eventt820>"}));
}

TEST_F(composer, a_missing_key_fails_the_entry_and_an_unset_dynasty_name_reads_empty) {
    EXPECT_EQ(history::re(historyrecord{1, 0, 0, 0}), textsegments{"<eventt00><dname0>"});
    dns::helps.set("dname", "Qin");
    EXPECT_EQ(history::re(historyrecord{1, 0, 0, 0}), textsegments{"<eventt00>Qin<dname0>"});
    // A missing text fails the whole entry, unlike the unset dynasty name above, which only leaves
    // a gap.
    texts.remove("eventt460");
    platform::log_capture log;
    EXPECT_FALSE(history::re(historyrecord{2, 3, 5, 46, 2}));
    EXPECT_TRUE(log.contains("eventt460"));
}

TEST_F(composer, origins_name_the_owners_province_as_it_is_now_and_type_1_links_person_1) {
    dns::helps.set("dname", "Qin");
    // p1 is 6, yet the link goes to person 1.
    EXPECT_EQ(history::re(historyrecord{2, 0, 0, 1, 6}),
              (textsegments{"<eventt10><province3><eventt11>", "name1", "<eventt12>Qin<dname0>"}));
    // The record stores no province, so moving the owner changes how the origin reads afterwards.
    dns::person_at(2).prov(5);
    EXPECT_EQ(history::re(historyrecord{2, 0, 0, 4})->front(), "<eventt40><province5>");
    EXPECT_EQ(history::re(historyrecord{2, 0, 0, 3, 3}), (textsegments{"<eventt30><province5><eventt31>", "name3", "<eventt32>"}));
    // The owner must be a person: the province is read from the registry.
    EXPECT_FALSE(history::re(historyrecord{99, 0, 0, 4}));
}

TEST_F(composer, types_5_to_8_read_only_their_key) {
    for (int type = 5; type <= 8; ++type) {
        std::string key = "<eventt" + std::to_string(type) + "0>";
        EXPECT_EQ(history::re(historyrecord{2, 0, 0, type}), textsegments{key});
        EXPECT_EQ(history::re(historyrecord{2, 0, 0, type, 4, 4, 4}), textsegments{key});
    }
}

TEST_F(composer, a_decree_proposal_passes_its_content_values_only_when_the_record_has_them) {
    const std::string head = date + "<job0>";
    // Index 3 is the decree phrase, after the dated title, the proposer and the opening text.
    auto decree = [](const record& r) { return history::re(r).value().at(3); };
    // Absent content values read as 0. Kind 4 takes two of them, so the fourth record's trailing 9
    // is ignored.
    EXPECT_EQ(decree({2, 3, 5, 45, 0, 2, 4}), "<eventt230><army0><army><eventt231>0<ren>");
    EXPECT_EQ(decree({2, 3, 5, 45, 0, 2, 4, 1}), "<eventt230><army1><army><eventt231>0<ren>");
    EXPECT_EQ(decree({2, 3, 5, 45, 0, 2, 4, 1, 500}), "<eventt230><army1><army><eventt231>500<ren>");
    EXPECT_EQ(decree({2, 3, 5, 45, 0, 2, 4, 1, 500, 9}), "<eventt230><army1><army><eventt231>500<ren>");
    // Kind 1 names a person, so its phrase takes three pieces instead of one and moves the closing
    // text to index 6.
    EXPECT_EQ(history::re(historyrecord{2, 3, 5, 45, 0, 2, 1, 3}),
              (textsegments{head, "name2", "<eventt450>", "<eventt200>", "name3", "<eventt201>", "<eventt451>"}));
    platform::log_capture log;
    EXPECT_FALSE(history::re(historyrecord{2, 3, 5, 45, 0, 2, 25}));  // not a decree kind
    EXPECT_TRUE(log.contains("!!!!"));
}

TEST_F(composer, a_decision_on_an_accusation_ends_by_its_kind) {
    // [54, kind, accuser's title, accuser, accused's title, accused, 0, 0, rank 0, ruler, decision]
    auto last = [](int kind, int decision) {
        return history::re(historyrecord{1, 3, 5, 54, kind, 0, 2, 0, 3, 0, 0, 0, 1, decision}).value().back();
    };
    // The ending depends on kind and decision together: decision 0 gives key 542 for kind 26 but
    // 540 for kind 25.
    EXPECT_EQ(last(26, 0), "<eventt542>");
    EXPECT_EQ(last(25, 0), "<eventt540>");
    EXPECT_EQ(last(26, 1), "<eventt543>");
    EXPECT_EQ(last(3, 2), "<eventt542>");
    textsegments full = history::re(historyrecord{1, 3, 5, 54, 3, 0, 2, 0, 3, 0, 0, 0, 1, 1}).value();
    // The accusation supplies five pieces of its own between the date and the decision, so the
    // date stands alone here instead of being joined to the title.
    EXPECT_EQ(full, (textsegments{date, "<job0>", "name2", "<applyt0><job0>", "name3", "<apply030>",
                                  "<eventt540><pjob0>", "name1", "<eventt541>"}));
}

TEST_F(composer, a_banquet_request_names_as_many_persons_as_its_kind) {
    auto pieces = [](int kind) { return history::re(historyrecord{1, 3, 5, 59, kind, 0, 2, 0, 3, 0, 2}).value(); };
    // Every record here holds three persons, and the kind decides how many are used. Each one adds
    // a title and a link before the closing text: one person gives 3 pieces, two give 5, three
    // give 7, and none gives a single piece.
    EXPECT_EQ(pieces(3).size(), 3u);
    EXPECT_EQ(pieces(7).size(), 7u);
    EXPECT_EQ(pieces(9).size(), 5u);
    EXPECT_EQ(pieces(0), textsegments{date + "<eventt590><apply200>"});
    EXPECT_EQ(pieces(12), textsegments{date + "<eventt590><apply2120>"});
    EXPECT_EQ(pieces(9).back(), "<eventt593><apply290>");
}

TEST_F(composer, repeated_and_final_links) {
    textsegments r74 = history::re(historyrecord{3, 3, 5, 74, 0, 2, 0, 3}).value();
    EXPECT_EQ(r74.back(), "name3");
    EXPECT_EQ(r74.size(), 6u);
    // Type 87 reads its k1 and k2 and never k0.
    texts.remove("eventt870");
    // With the k0 text removed, composing at all proves that k0 is not read, because a missing key
    // would fail the entry.
    textsegments r87 = history::re(historyrecord{1, 3, 5, 87, 3, 0, 2, 0, 3, 0, 0}).value();
    EXPECT_EQ(r87[r87.size() - 3], "<eventt871>");
    EXPECT_EQ(r87[r87.size() - 2], "name3");
}

TEST_F(composer, the_same_record_composed_twice_gives_equal_pieces_and_stays_unchanged) {
    const record r{1, 3, 5, 62, 16, 0, 2, 0, 3, 0, 2, 9, 1, 2};
    record copy = r;
    auto first = history::re(copy);
    auto second = history::re(copy);
    // Two failed results would also compare equal, so success has to be established first.
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(copy, r);
}


// Any record of a worded type, however short or odd its values, is composed or reported, never more: the
// result is never empty, and a single piece is always text.
TEST_F(composer, odd_records_are_composed_or_reported) {
    platform::log_capture log;
    // Mixes nobody, zero, real person ids, kind codes, a palace rank and a value near the top of
    // int.
    const int fills[] = {-1, 0, 1, 2, 3, 7, 26, 10013, 2000000000};
    int composed = 0;
    for (int type : history::wording_table().types())
        for (size_t length = 4; length <= 15; ++length)
            for (size_t f = 0; f < std::size(fills); ++f) {
                record r{2, 3, 5, type};
                // Shifting the start by f puts each of the nine values in each position once: f =
                // 0 begins 3, 7, 26 and f = 5 begins -1, 0, 1. Length 4 adds no parameters.
                for (size_t i = 4; i < length; ++i) r.push_back(fills[(f + i) % std::size(fills)]);
                auto pieces = history::re(r);
                if (!pieces) continue;
                ++composed;
                ASSERT_FALSE(pieces->empty()) << type;
                if (pieces->size() == 1) {
                    // rfind from position 0 matches only at the start, where a link piece carries
                    // "name".
                    EXPECT_NE(pieces->front().rfind("name", 0), 0u) << type;
                }
            }
    // Failed records are skipped, so without this count the test would pass even if nothing
    // composed.
    EXPECT_GT(composed, 0);
}

}  // namespace

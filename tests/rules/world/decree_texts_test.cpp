/*
 * Checks the texts that dns::getprotime, dns::repros and dns::getprocontent build from the shared
 * key table dns::af. The fixture fills that table with recognisable placeholders, so an expected
 * string shows which keys were read and in what order. A last test without the fixture loads the
 * real table from disk and runs each kind through both composing functions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "fixtures/world_builder.h"
#include "rules/world/realm.h"
#include "world/dns.h"

namespace {

// Each key's text is its own name, so the joined result spells the key sequence.
struct DecreeTexts : ::testing::Test {
    world_builder w;
    void SetUp() override {
        dns::af.clear();  // only the keys below, whatever an earlier test loaded
        for (const char* k : {"pblank1", "gov4", "army", "army0", "army1", "ren", "pal0", "pal3", "province2",
                              "kingdom0", "kingdom1", "dname0"})
            dns::af.set(k, std::string("<") + k + ">");
        // These drop the prefix: eventt191 reads back as "<191>", while gov4 above reads back as
        // "<gov4>".
        for (int n : {191, 200, 201, 210, 211, 221, 230, 231, 240, 241, 251, 260, 262, 272, 271, 282, 281, 290, 292,
                      300, 301, 310, 311, 320, 321, 330, 331, 340, 341, 350, 351, 361, 371, 381, 511, 521, 531, 532})
            dns::af.set("eventt" + std::to_string(n), "<" + std::to_string(n) + ">");
        // Kept in helps, not af, which is why it appears without brackets in the row of kind 22.
        dns::helps.set("dname", "Qin");
    }
};

TEST_F(DecreeTexts, RemainingTime) {
    // 999 is a marker that shows the blank text instead of a number; 0 is still printed as a
    // count.
    EXPECT_EQ(dns::getprotime(999), "<pblank1>");
    EXPECT_EQ(dns::getprotime(24), "24<gov4>");
    EXPECT_EQ(dns::getprotime(0), "0<gov4>");
}

TEST_F(DecreeTexts, HistoryPiecesByKind) {
    struct row {
        int type, c0, c1;
        textsegments want;
    };
    // A name is a segment of its own and the text around it is joined: kind 1 with c0 = 7 gives
    // three segments, kind 4 only one. In kind 4, c0 = 1 selects army1 and c1 is the number
    // printed. Kind 6 gives pal0 even with c0 = 9, whereas kind 7 uses c0 to pick pal3.
    const row rows[] = {
        {0, 0, 0, {"<191>"}},
        {1, 7, 0, {"<200>", "name7", "<201>"}},
        {2, -1, 0, {"<210>", "name-1", "<211>"}},
        {4, 1, 3000, {"<230><army1><army><231>3000<ren>"}},
        {5, 0, 500, {"<240><army0><army><241>500<ren>"}},
        {6, 9, 9, {"<251><pal0>"}},
        {7, 3, 0, {"<251><pal3>"}},
        {9, 2, 0, {"<272><province2><271>"}},
        {13, 1, 0, {"<310><kingdom1><311>"}},
        {17, 0, 12, {"<350>", "name12", "<351><kingdom0>"}},
        {20, 0, 0, {"<381>"}},
        {22, 0, 0, {"Qin<dname0><521>"}},
        {24, 0, 0, {"<532>"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        const auto got = dns::repros(r.type, r.c0, r.c1);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, r.want);
    }
    // The first values outside 0 to 24 on either side: an empty optional, not an exception.
    EXPECT_FALSE(dns::repros(25, 0, 0).has_value());
    EXPECT_FALSE(dns::repros(-1, 0, 0).has_value());
}

TEST_F(DecreeTexts, MissingKeyFailsTheCaller) {
    dns::af.erase("eventt191");
    EXPECT_THROW(dns::repros(0, 0, 0), game_error);
    EXPECT_THROW(dns::getprocontent({3}), game_error);  // "prod30" is not in this table
    EXPECT_THROW(dns::getprocontent({}), game_error);   // no kind at all
    EXPECT_EQ(dns::getprocontent({99}), "");            // unknown kinds describe nothing
}

TEST(DecreeTable, EveryDescriptionKeyIsInTheGameTable) {
    // With the real table loaded, every kind composes without a missing key.
    world_builder w;
    std::ifstream in(std::string(VYR_SOURCE_DIR) + "/assets/text/chstext/af.json");
    // Stops here if the table cannot be opened, before the parser is handed a failed stream.
    ASSERT_TRUE(in.good());
    const auto table = nlohmann::json::parse(in);
    for (auto it = table.begin(); it != table.end(); ++it) dns::af.set(it.key(), it.value().get<std::string>());
    for (int kind = 0; kind <= 24; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_NO_THROW(dns::getprocontent({kind, 1, 2}));
        EXPECT_NO_THROW(dns::repros(kind, 1, 2));
    }
}

}  // namespace

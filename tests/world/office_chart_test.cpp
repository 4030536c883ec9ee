/*
 * Checks the office tables that dns::setjobstate fills: five-number rows by post, four-number rows
 * by rank, and the departments as nested lists of posts. The tables are shared state, so the
 * fixture builds them again before a test, which lets a test alter a row. Sampled rows pin exact
 * values, while counts, key order and a cross-check of departments against posts cover the rest.
 */
#include "world/office_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "world/dns.h"

namespace {

class OfficeChart : public ::testing::Test {
protected:
    void SetUp() override { dns::setjobstate(); }
};

TEST_F(OfficeChart, RowCountsAndTheKeysThatHaveNoRow) {
    // The sizes and the absent keys work together: a row added by mistake changes the count even
    // when its key is not listed below.
    EXPECT_EQ(dns::jobstate.size(), 180u);
    EXPECT_EQ(dns::pjobstate.size(), 35u);
    for (int post : {2, 3, 4, 5, 166, 180, 198, 204, 206, 210, 214, 223, 300, 1999, 2004, 2100})
        EXPECT_FALSE(dns::jobstate.contains(post)) << post;
    for (int rank : {-5, -1, 0, 22, 50, 79, 87, 88, 89, 97, 99, 100})
        EXPECT_FALSE(dns::pjobstate.contains(rank)) << rank;
}

TEST_F(OfficeChart, ExactRows) {
    const std::map<int, std::array<int, 5>> posts = {
        {0, {0, 1, 0, 0, 0}},      {1, {0, 1000, 0, 1, 0}},   {9, {0, 100, 0, 0, 0}},    {11, {2, 0, 0, 1, 8}},
        {13, {2, 550, 100, 1, 8}}, {34, {9, 20, 5, 2, 1}},    {45, {6, 100, 33, 16, 4}}, {76, {8, 40, 16, 3, 2}},
        {139, {8, 60, 11, 15, 4}}, {161, {8, 40, 15, 1, 1}},  {199, {7, 100, 30, 0, 6}}, {217, {8, 8, 20, 1, 2}},
        {2000, {2, 900, 150, 1, 8}}, {2002, {5, 150, 50, 10, 5}},
    };
    for (const auto& [post, row] : posts) EXPECT_EQ(dns::jobstate.at(post), row) << "post " << post;

    const std::map<int, std::array<int, 4>> ranks = {
        {1, {2, 800, 60, 1}}, {6, {9, 100, 0, 0}},   {7, {1, 800, 0, 1}},  {13, {4, 450, 0, 0}},
        {19, {6, 200, 15, 0}}, {80, {1, 1000, 0, 1}}, {84, {2, 200, 0, 1}}, {96, {9, 100, 0, 0}},
    };
    for (const auto& [rank, row] : ranks) EXPECT_EQ(dns::pjobstate.at(rank), row) << "rank " << rank;
    // Ranks 1 to 5 share a 1 in the last column; rank 6, in the sample above, has 0 there.
    for (int rank = 1; rank <= 5; ++rank) EXPECT_EQ(dns::pjobstate.at(rank)[3], 1) << rank;
}

TEST_F(OfficeChart, MapsRunInAscendingOrderAndASecondBuildKeepsThem) {
    // These are copies, so they still hold the first build's order when the second build is
    // compared with them.
    const auto posts = dns::jobstate.keys();
    const auto ranks = dns::pjobstate.keys();
    EXPECT_TRUE(std::is_sorted(posts.begin(), posts.end()));
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
    EXPECT_EQ(posts.front(), 0);
    EXPECT_EQ(posts.back(), 2003);

    dns::jobstate.at(24)[2] = -1;  // a changed row is written back
    // Building over filled tables must neither move nor duplicate a key, and must restore the
    // altered column to 99.
    dns::setjobstate();
    EXPECT_EQ(dns::jobstate.keys(), posts);
    EXPECT_EQ(dns::pjobstate.keys(), ranks);
    EXPECT_EQ(dns::jobstate.at(24)[2], 99);
}

TEST_F(OfficeChart, Departments) {
    // Stops the test on a wrong size, because the lines below index up to department 11.
    ASSERT_EQ(dns::jobc.size(), 12u);
    EXPECT_TRUE(dns::jobc[0].empty());
    EXPECT_EQ(dns::jobc[11][0], (std::vector<int>{140, 153}));
    EXPECT_EQ(dns::jobc[1][1], (std::vector<int>{12, 13}));
    // The order of rows and of posts within a row is part of the expectation and is not numeric:
    // 42 and 43 come before 39.
    EXPECT_EQ(dns::jobc[3], (std::vector<std::vector<int>>{{37}, {38}, {42}, {43}, {39}, {40, 46, 44}, {41, 47, 45}}));
    EXPECT_EQ(dns::jobc[10], (std::vector<std::vector<int>>{{133}, {134}, {135, 138, 139}, {136}, {137}}));
    EXPECT_EQ(dns::jobc[11].back(),
              (std::vector<int>{144, 145, 146, 147, 148, 151, 152, 164, 165, 157, 158, 159, 160, 161}));

    // Every central post 11-165 but 76 is in exactly one department, and every listed post has a row.
    std::map<int, int> seen;
    for (const auto& department : dns::jobc)
        for (const auto& row : department)
            for (int post : row) {
                ++seen[post];
                EXPECT_TRUE(dns::jobstate.contains(post)) << post;
            }
    // Posts 11 to 165 are 155 numbers, less 76 makes 154. This must come before the next loop,
    // whose seen[post] inserts a zero entry for 76 and would raise the size to 155.
    EXPECT_EQ(seen.size(), 154u);
    for (int post = 11; post <= 165; ++post) EXPECT_EQ(seen[post], post == 76 ? 0 : 1) << post;
}

}  // namespace

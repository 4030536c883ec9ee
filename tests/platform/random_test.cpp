/*
 * Checks the bounds and repeatability of the random draws, and how integers are scaled by a float.
 * The generator is shared state, so each random test seeds it first and does not depend on the
 * order of tests.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/scale.h"

namespace {

TEST(Random, IntRangeExcludesTheUpperBoundAndRunsDownwardWhenReversed) {
    platform::seed_random(7);
    std::set<int> up, down;
    for (int i = 0; i < 2000; ++i) {
        // Three possible values here and four below, so 2000 draws leave practically no chance of
        // missing one.
        up.insert(platform::rand_range(2, 5));
        down.insert(platform::rand_range(-1, -5));
    }
    EXPECT_EQ(up, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(down, (std::set<int>{-1, -2, -3, -4}));
    EXPECT_EQ(platform::rand_range(3, 3), 3);
}

TEST(Random, FloatsStayInTheirBounds) {
    platform::seed_random(9);
    for (int i = 0; i < 5000; ++i) {
        const float f = platform::rand01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const float g = platform::rand_between(0.5f, 1.5f);
        ASSERT_GE(g, 0.5f);
        ASSERT_LE(g, 1.5f);
    }
    EXPECT_EQ(platform::rand_between(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameDraws) {
    platform::seed_random(42);
    const int a = platform::rand_range(0, 1000000);
    platform::seed_random(42);
    EXPECT_EQ(platform::rand_range(0, 1000000), a);
}

TEST(Scale, TruncatesTowardZeroInSinglePrecision) {
    struct row { int v; float f; int want; };
    // -5 x 0.7 is -3.5 and gives -3, where rounding down would give -4.
    for (const row r : {row{-5, 0.7f, -3}, row{5, 0.7f, 3}, row{10, 0.5f, 5}, row{-7, 0.5f, -3}, row{100, 1.1f, 110},
                        row{0, 3.0f, 0}})
        EXPECT_EQ(scale_int(r.v, r.f), r.want) << r.v << " x " << r.f;
    EXPECT_EQ(half_int(-5), -2);
    // 8000000000 does not fit an int, so the result stops at the largest one.
    EXPECT_EQ(scale_int(2000000000, 4.0f), INT32_MAX);
}

}  // namespace

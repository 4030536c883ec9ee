/*
 * Checks the keyed stores and list wrappers that turn themselves into JSON objects holding one
 * array named re. A store is saved as two such texts, one for keys and one for values, whose
 * entries pair up by position, so insertion order has to survive every change. setre() rebuilds a
 * store from the pair and reports failure by returning false, while the wrappers use tojson() and
 * fromjson() on a single text.
 */
#include "world/stores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(KeyedStore, MissingKeyReadsNeutralAndIsNotAdded) {
    mydicint ints;
    // Unlike std::map, indexing a missing key inserts nothing, so a mere read cannot add entries
    // to the saved text.
    EXPECT_EQ(ints["money"], 0);
    EXPECT_EQ(ints.size(), 0u);
    EXPECT_EQ(ints.keytojson(), R"({"re":[]})");
    EXPECT_EQ(ints.valuetojson(), R"({"re":[]})");

    mydicstring helps;
    EXPECT_EQ(helps["dyear1"], "");
    mydicbool flags;
    EXPECT_FALSE(flags["rm"]);
    mydicfloat floats;
    EXPECT_EQ(floats["x"], 0.0f);
    mydicbool0 marks;
    EXPECT_FALSE(marks[7]);
    EXPECT_EQ(helps.size() + flags.size() + floats.size() + marks.size(), 0u);
}

TEST(KeyedStore, OverwriteKeepsPositionInTheSavedForm) {
    mydicint ints;
    ints.set("year", 1);
    ints.set("month", 3);
    // Writing year again replaces its value but keeps it ahead of month.
    ints.set("year", 5);
    EXPECT_EQ(ints.keytojson(), R"({"re":["year","month"]})");
    EXPECT_EQ(ints.valuetojson(), R"({"re":[5,3]})");
    // add() sums onto an existing value, 3 + 2 = 5, and starts from zero for a missing key, which
    // is appended at the end.
    ints.add("month", 2);
    ints.add("fresh", -4);
    EXPECT_EQ(ints.valuetojson(), R"({"re":[5,5,-4]})");
    // The true sum is 2147484000, above the 32-bit maximum, so the result stops at 2147483647 and
    // does not wrap.
    ints.set("money", 2147483000);
    ints.add("money", 1000);
    EXPECT_EQ(ints["money"], 2147483647);
}

TEST(KeyedStore, SaveAndLoadKeepsKeysValuesAndOrder) {
    mydicstring a;
    // The quotes and the non-ASCII text check that escaping is undone exactly on reading.
    a.set("hnamel", "李\"氏\"");
    a.set("dyear1", "元和");
    a.set("savefunc", "");
    mydicstring b;
    // This entry must vanish, because loading replaces the content and does not merge into it.
    b.set("old", "gone");
    ASSERT_TRUE(b.setre(a.keytojson(), a.valuetojson()));
    EXPECT_EQ(b.keytojson(), a.keytojson());
    EXPECT_EQ(b.valuetojson(), a.valuetojson());
    EXPECT_FALSE(b.contains("old"));
    EXPECT_EQ(b["hnamel"], "李\"氏\"");

    // Integer keys are written as bare numbers, not strings, and keep insertion order even when
    // negative.
    savestring s;
    s.set(12, "x");
    s.set(-3, "y");
    savestring t;
    ASSERT_TRUE(t.setre(s.keytojson(), s.valuetojson()));
    EXPECT_EQ(t.keytojson(), R"({"re":[12,-3]})");
    EXPECT_EQ(t[-3], "y");
}

TEST(KeyedStore, SetreFailures) {
    struct row {
        const char* what;
        const char* keys;
        const char* values;
        const char* keys_after;  // nullptr: the previous content is untouched
        const char* values_after;
    };
    // Two kinds of failure differ in what they leave behind. When both texts parse but do not pair
    // up, the old content is gone and the pairs read before the problem stay; when either text
    // cannot be read as the expected type, the store is left as it was.
    const row rows[] = {
        {"duplicate key stops at the repeat", R"({"re":["year","year"]})", R"({"re":[1,2]})", R"({"re":["year"]})",
         R"({"re":[1]})"},
        {"three keys, two values keeps the first two", R"({"re":["a","b","c"]})", R"({"re":[1,2]})",
         R"({"re":["a","b"]})", R"({"re":[1,2]})"},
        {"malformed keys", R"({"re":["a",)", R"({"re":[1]})", nullptr, nullptr},
        {"empty values text", R"({"re":["a"]})", "", nullptr, nullptr},
        {"wrong element type", R"({"re":["a"]})", R"({"re":["1"]})", nullptr, nullptr},
        {"float where an int belongs", R"({"re":["a"]})", R"({"re":[1.5]})", nullptr, nullptr},
        {"int beyond 32 bits", R"({"re":["a"]})", R"({"re":[4294967296]})", nullptr, nullptr},
        {"not an object", R"(["a"])", R"({"re":[1]})", nullptr, nullptr},
        {"re not an array", R"({"re":"a"})", R"({"re":[1]})", nullptr, nullptr},
    };
    for (const auto& r : rows) {
        mydicint ints;
        ints.set("prev", 9);
        EXPECT_FALSE(ints.setre(r.keys, r.values)) << r.what;
        if (r.keys_after) {
            EXPECT_EQ(ints.keytojson(), r.keys_after) << r.what;
            EXPECT_EQ(ints.valuetojson(), r.values_after) << r.what;
        } else {
            EXPECT_EQ(ints.keytojson(), R"({"re":["prev"]})") << r.what;
            EXPECT_EQ(ints["prev"], 9) << r.what;
        }
    }
}

TEST(KeyedStore, SetreAcceptsExtraValuesAndAMissingRe) {
    mydicbool flags;
    // Only the first value has a key; the two left over are ignored and the load still succeeds.
    EXPECT_TRUE(flags.setre(R"({"re":["rm"]})", R"({"re":[true,false,true]})"));
    EXPECT_TRUE(flags["rm"]);
    EXPECT_EQ(flags.size(), 1u);
    // A missing re counts as an empty list, so this succeeds and empties the store.
    EXPECT_TRUE(flags.setre(R"({"other":1})", "{}"));
    EXPECT_EQ(flags.size(), 0u);
}

TEST(KeyedStore, FloatsReadBackIdentical) {
    // The samples cover the extremes of the type, a negative zero and 16777217, which a float
    // cannot hold and rounds to 16777216.
    const float samples[] = {0.1f,
                             1.0f / 3.0f,
                             -2.5e-7f,
                             16777217.0f,
                             123456.789f,
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::max(),
                             -0.0f,
                             0.7f};
    mydicfloat a;
    int i = 0;
    for (float f : samples) a.set("f" + std::to_string(i++), f);
    mydicfloat b;
    ASSERT_TRUE(b.setre(a.keytojson(), a.valuetojson()));
    i = 0;
    for (float f : samples) {
        const float back = b["f" + std::to_string(i++)];
        // Comparing bytes also catches a lost sign on zero, since -0.0f == 0.0f is true.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << f << " read back as " << back;
    }
    EXPECT_EQ(b.valuetojson(), a.valuetojson());
    const mylist<float> short_form{{0.1f, 2.0f}};
    // Floats are written in short form: 0.1 without trailing noise digits, and 2 without a decimal
    // point.
    EXPECT_EQ(short_form.tojson(), R"({"re":[0.1,2]})");
}

TEST(KeyedStore, NumbersBeyondTheFloatRangeAreNoFloats) {
    // The last number is 2 to the power 128, just past the largest float and written as a plain
    // integer.
    for (const char* text : {R"({"re":[1e39]})", R"({"re":[-1e300]})", R"({"re":[340282366920938463463374607431768211456]})"}) {
        EXPECT_FALSE(re_json::read_floats(text)) << text;
        mydicfloat f;
        f.set("prev", 1.0f);
        EXPECT_FALSE(f.setre(R"({"re":["a"]})", text)) << text;
        EXPECT_EQ(f["prev"], 1.0f);
    }
    // Too small is not an error: 1e-50 underflows to zero, and the largest float itself is still
    // accepted.
    EXPECT_EQ(re_json::read_floats(R"({"re":[1e-50,3.4028235e38]})"),
              (std::vector<float>{0.0f, std::numeric_limits<float>::max()}));
}

TEST(KeyedStore, NonFiniteFloatIsWrittenAsZeroSoTheTextStaysReadable) {
    mydicfloat a;
    // JSON has no notation for infinity or NaN, so writing them as such would make the whole text
    // unreadable.
    a.set("inf", std::numeric_limits<float>::infinity());
    a.set("nan", std::nanf(""));
    mydicfloat b;
    ASSERT_TRUE(b.setre(a.keytojson(), a.valuetojson()));
    EXPECT_EQ(b["inf"], 0.0f);
    EXPECT_EQ(b["nan"], 0.0f);
}

TEST(ListWrappers, CompactFormAndAbsentArray) {
    const mylist<std::string> names{{"a", "b\n"}};
    EXPECT_EQ(names.tojson(), R"({"re":["a","b\n"]})");
    const mylist<bool> bools{{true, false}};
    EXPECT_EQ(bools.tojson(), R"({"re":[true,false]})");

    // myarray keeps its array in an optional, so absent and empty differ in memory though both are
    // written as an empty array.
    myarray<int> face;
    EXPECT_FALSE(face.re.has_value());
    EXPECT_EQ(face.tojson(), R"({"re":[]})");
    ASSERT_TRUE(face.fromjson(R"({"re":[7,1,2]})"));
    EXPECT_EQ(*face.re, (std::vector<int>{7, 1, 2}));
    // A failed read returns false and leaves the earlier array in place.
    EXPECT_FALSE(face.fromjson("nonsense"));
    EXPECT_EQ(*face.re, (std::vector<int>{7, 1, 2}));
    face.clear();
    EXPECT_FALSE(face.re.has_value());

    mylist<int> list;
    // mylist has no absent state, so a text without re reads successfully as an empty list.
    ASSERT_TRUE(list.fromjson("{}"));
    EXPECT_TRUE(list.re.empty());
}

}  // namespace

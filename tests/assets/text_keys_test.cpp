// The text-key check: every text the code reads by a literal key is in the simplified table, every key prefix
// the code builds keys from starts some key there, and the traditional table has exactly the same keys in the
// same one-key-per-line sorted layout (tools/make-traditional writes it). What the scanner sees as a lookup is
// described in text_key_scan.h.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "text_key_scan.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of a table in file order; checks the one-key-per-line layout on the way.
std::vector<std::string> table_keys(const std::string& name) {
    const fs::path file = platform::asset_path(name, ".json");
    const std::string text = read_file(file);
    const auto table = nlohmann::ordered_json::parse(text, nullptr, false);
    EXPECT_TRUE(!table.is_discarded() && table.is_object()) << file << " is not a JSON object";
    std::vector<std::string> keys;
    if (table.is_discarded() || !table.is_object()) return keys;
    for (const auto& [key, value] : table.items()) {
        EXPECT_TRUE(value.is_string()) << file << ": " << key;
        keys.push_back(key);
    }
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(static_cast<size_t>(lines), keys.size() + 2)
        << file << " must hold one key per line (a key given twice counts too): run tools/make-traditional";
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_LT(keys[i - 1], keys[i]) << file << " keys are not sorted: run tools/make-traditional";
    return keys;
}

TEST(TextKeys, EveryKeyTheCodeReadsIsInTheTable) {
    const auto keys = table_keys("text/chstext/af");
    const std::set<std::string> table(keys.begin(), keys.end());
    const auto uses = scan_text_keys_in(fs::path(VYR_SOURCE_DIR) / "src");
    ASSERT_FALSE(uses.empty()) << "the scanner found no lookups at all";
    size_t full = 0;
    for (const auto& use : uses) {
        if (use.prefix) {
            const auto it = table.lower_bound(use.key);
            EXPECT_TRUE(it != table.end() && it->compare(0, use.key.size(), use.key) == 0)
                << use.where << ": no text key starts with \"" << use.key << "\"";
        } else {
            ++full;
            EXPECT_TRUE(table.count(use.key)) << use.where << ": text key \"" << use.key
                                              << "\" is missing from assets/text/chstext/af.json";
        }
    }
    EXPECT_GT(full, 0u);
}

TEST(TextKeys, TraditionalTableHasTheSameKeysInTheSameOrder) {
    const auto simplified = table_keys("text/chstext/af");
    const auto traditional = table_keys("text/chztext/af");
    EXPECT_EQ(simplified, traditional) << "run tools/make-traditional";
}

TEST(TextKeys, LanguageNames) {
    EXPECT_EQ(table_keys("text/lan"), (std::vector<std::string>{"lan0", "lan1"}));
}

// The scanner itself, on the forms of text_key_scan.h.
TEST(TextKeyScan, FindsLiteralKeysAndPrefixesOnly) {
    const std::string source = R"src(
        auto a = dns::af.at("job0");
        auto b = af.at(male ? "srela6" : "srela7");
        auto c = dns::af.at("province" + std::to_string(p));
        auto d = dns::af.at(prefix + "_tail");
        auto e = dns::af.at(std::string("nested") + x);
        auto f = other.af.at("member");
        auto g = ptr->af.at("pointer");
        auto h = ns::af.at("elsewhere");
        // dns::af.at("comment")
        /* dns::af.at("block") */
        auto i = "dns::af.at(\"inside a string\")";
        auto j = R"x(dns::af.at("raw"))x";
        auto k = dns::af.find("found");
        auto l = dns::af.get_or("fallback", "not a key");
        auto m = dns::af.at(
            "split over"
            " lines");
        auto n = dns::af.at(dns::af.at("inner"));
        char q = '"'; auto r = dns::af.at("after char");
        int big = 1'000'000; auto s = dns::af.at("after number");
    )src";
    std::vector<std::string> keys, prefixes;
    for (const auto& use : scan_text_keys(source, "x.cpp")) (use.prefix ? prefixes : keys).push_back(use.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"job0", "srela6", "srela7", "found", "fallback", "split over lines",
                                              "inner", "after char", "after number"}));
    EXPECT_EQ(prefixes, (std::vector<std::string>{"province"}));
    EXPECT_EQ(scan_text_keys("\n\n  x = dns::af.at(\"k\");", "f.cpp").at(0).where, "f.cpp:3");
}

TEST(TextKeyScan, CallsOfWrappersAreLookups) {
    const std::string source = R"src(
        namespace {
        const std::string& text(const std::string& key) { return af.at(key); }
        std::string text(const std::string& stem, int n) { return af.at(stem + std::to_string(n)); }
        std::string word(int sex, const std::string& k3 = "x") const { return dns::af.at(k3); }
        }
        auto a = text("pblank1");
        auto b = text("gov", 4) + text(flag ? "yes" : "no");
        auto c = label.text("member call");
        auto d = text(name);
        auto e = word(3, "srela6") + word(4);
    )src";
    std::vector<std::string> keys, prefixes;
    for (const auto& use : scan_text_keys(source, "x.cpp")) (use.prefix ? prefixes : keys).push_back(use.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"pblank1", "yes", "no", "srela6"}));
    EXPECT_EQ(prefixes, (std::vector<std::string>{"gov"}));
}

}  // namespace

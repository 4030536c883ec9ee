// Every sprite the face tables and costume rules can ask for is in the committed atlases, so neither the face
// check nor the renderer ever meets a missing part; and the atlases hold what the sprite loader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "world/dns.h"
#include "world/init.h"

namespace {

struct rect {
    int x, y, w, h;
};

struct png_size {
    int w = 0, h = 0;
};

// Width and height from the PNG header (signature, then the IHDR chunk).
png_size read_png_size(const std::string& resource) {
    std::ifstream in(platform::asset_path("sprites/" + resource, ".png"), std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {};
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    return {be32(16), be32(20)};
}

std::map<std::string, rect> read_atlas(const std::string& resource) {
    const auto doc = nlohmann::json::parse(platform::read_asset_text("sprites/" + resource, ".json"));
    std::map<std::string, rect> rects;
    for (const auto& [name, r] : doc.at("sprites").items())
        rects[name] = {r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(), r.at(3).get<int>()};
    return rects;
}

// Names an atlas lacks, in the order asked.
std::vector<std::string> missing(const std::map<std::string, rect>& atlas, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names)
        if (!atlas.contains(n)) out.push_back(n);
    return out;
}

constexpr std::array<const char*, 6> hair_suffix{"", "_c", "_u", "_u_c", "_b", "_b_c"};
constexpr std::array<const char*, 2> cloth_suffix{"", "_c"};

template <size_t N>
void add_costume_names(std::vector<std::string>& names, const std::string& prefix, const std::string& word,
                       const ordered_map<int, std::array<int, N>>& table, const std::array<const char*, N>& suffix) {
    for (int key : table.keys()) {
        const auto& flags = table.at(key);
        for (size_t i = 0; i < N; ++i)
            if (flags[i] == 1) names.push_back(prefix + word + std::to_string(key) + suffix[i]);
    }
}

class FaceSprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dns::init(); }
};

// An adult is drawn from atlas "body/c" + the face's sex code. A face inherits parts from the parent of its own
// sex without range checks, so each adult atlas holds both sexes' part ranges.
TEST_F(FaceSprites, AdultAtlasesHoldEveryPartIndexOfBothSexes) {
    const std::vector<std::pair<std::string, std::array<int, 2>>> parts{
        {"body", dns::c_bodyn}, {"brow", dns::c_brown}, {"eye", dns::c_eyen},     {"eyee", dns::c_eyen},
        {"eyeb", dns::c_eyen},  {"mou", dns::c_moun},   {"bhair", dns::c_bhairn}, {"fhair", dns::c_fhairn}};
    for (int k : {3, 4}) {
        const std::string prefix = "c" + std::to_string(k) + "_";
        std::vector<std::string> names{prefix + "ear0", prefix + "ear1", prefix + "bhair-1", prefix + "accf0",
                                       prefix + "accf1"};
        for (const auto& [word, counts] : parts)
            for (int i = 0; i <= std::max(counts[0], counts[1]); ++i) names.push_back(prefix + word + std::to_string(i));
        EXPECT_EQ(missing(read_atlas("body/c" + std::to_string(k)), names), std::vector<std::string>{}) << k;
    }
}

TEST_F(FaceSprites, AdultAtlasesHoldTheOldAgeMarksOfTheirTables) {
    auto names_of = [](int k, const auto& olde, const auto& oldm) {
        const std::string prefix = "c" + std::to_string(k) + "_";
        std::vector<std::string> names;
        for (int n : olde) names.push_back(prefix + "olde" + std::to_string(n));
        for (int n : oldm) names.push_back(prefix + "oldm" + std::to_string(n));
        return names;
    };
    EXPECT_EQ(missing(read_atlas("body/c3"), names_of(3, dns::olde3, dns::oldm3)), std::vector<std::string>{});
    EXPECT_EQ(missing(read_atlas("body/c4"), names_of(4, dns::olde4, dns::oldm4)), std::vector<std::string>{});
}

// The costume table follows the person's sex code and the atlas the face's; an attendant's sex code becomes 3
// whatever the face, so each adult atlas holds the costumes of both sexes' tables.
TEST_F(FaceSprites, AdultAtlasesHoldEveryCostumeOfBothTables) {
    // Ornaments of offices and palace ranks: offices 3 and 2, ranks 1, 2 to 5 (rank + 5), 6, 19, 10, 12 and 14, 16.
    const std::vector<int> ornaments{19, 18, 1, 7, 8, 9, 10, 16, 11, 3, 6, 13};
    for (int k : {3, 4}) {
        const std::string prefix = "c" + std::to_string(k) + "_";
        std::vector<std::string> names;
        add_costume_names(names, prefix, "acch", dns::hair3h, hair_suffix);
        add_costume_names(names, prefix, "acch", dns::hair4h, hair_suffix);
        add_costume_names(names, prefix, "cloth", dns::cloth3h, cloth_suffix);
        add_costume_names(names, prefix, "cloth", dns::cloth4h, cloth_suffix);
        for (int n : ornaments) names.push_back(prefix + "acce" + std::to_string(n));
        EXPECT_GT(names.size(), 150u);
        EXPECT_EQ(missing(read_atlas("body/c" + std::to_string(k)), names), std::vector<std::string>{}) << k;
    }
}

// Babies and children are drawn from atlas "body/c" + (sex code - 2) with fixed parts, their ears by index, and
// the clothes of the child clothing rule (costume mark 105, palace ranks 9, 11, 13, 15 to 18, 80s, 90s, 110,
// punished, rich, everyone else).
TEST_F(FaceSprites, YoungAtlasesHoldTheBabyAndChildLooks) {
    for (int k : {1, 2}) {
        const std::string p = "c" + std::to_string(k) + "_";
        std::vector<std::string> names{p + "babybody", p + "babyhair", p + "babycloth", p + "babyacch_b",
                                       p + "babyear0", p + "babyear1", p + "body0",     p + "ear0",
                                       p + "ear1",     p + "brow0",    p + "mou0",      p + "eye0",
                                       p + "eyeb0",    p + "fhair0",   p + "bhair0",    p + "bhair-1",
                                       p + "accf0",    p + "acch105_u", p + "acch105_b"};
        for (int cloth : {105, 2, 4, 13, 81, 91, 110, 70, 60}) names.push_back(p + "cloth" + std::to_string(cloth));
        EXPECT_EQ(missing(read_atlas("body/c" + std::to_string(k)), names), std::vector<std::string>{}) << k;
    }
}

// Face layers are composed by drawing them at one origin: every face sprite is a whole 256 x 256 frame inside its
// sheet, as the sprite loader demands.
TEST_F(FaceSprites, FaceSpritesAreWholeFramesInsideTheirSheets) {
    for (int k : {1, 2, 3, 4}) {
        const std::string resource = "body/c" + std::to_string(k);
        const png_size size = read_png_size(resource);
        ASSERT_GT(size.w, 0) << resource;
        for (const auto& [name, r] : read_atlas(resource)) {
            EXPECT_EQ(name.rfind("c" + std::to_string(k) + "_", 0), 0u) << name;
            EXPECT_TRUE(r.w == 256 && r.h == 256 && r.x >= 0 && r.y >= 0 && r.x + r.w <= size.w &&
                        r.y + r.h <= size.h)
                << resource << " " << name;
        }
    }
}

// Plain images the face rig and the screens name: the sex icons, the seasons, every background number the
// banquets and palace visits use (and the hall, banquet moments and audiences), the endings and the blank sprite.
TEST_F(FaceSprites, PlainImagesTheScreensNameExist) {
    std::set<int> backgrounds{0, 10, 11, 14, 20, 25};
    backgrounds.insert(dns::partybg.begin(), dns::partybg.end());
    backgrounds.insert(dns::movebg.begin(), dns::movebg.end());
    std::vector<std::string> names{"body/faceico3", "body/faceico4", "bg/cg0", "bg/cg1", "ui_blank"};
    for (int n : backgrounds) names.push_back("bg/bg" + std::to_string(n));
    for (int n = 0; n < 4; ++n) names.push_back("bg/timebg" + std::to_string(n));
    for (const auto& name : names) {
        EXPECT_GT(read_png_size(name).w, 0) << name;
        EXPECT_FALSE(platform::asset_exists("sprites/" + name, ".json")) << name << " must be a plain image";
    }
}

}  // namespace

// The save forms its texts directly, without a JSON tree per record. Every one must be the very bytes the JSON
// library's compact dump gives for the same values (what older builds wrote and what a reader may compare):
// each person's record of a world aged by play, and every part of the set its month saved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "fixtures/autoplay.h"
#include "persistence/cipher.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/compress.h"
#include "platform/files.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/person_json.h"

namespace {

using ordered = nlohmann::ordered_json;

// A person's record as a tree, the way it was formed before.
std::string tree_text(const person& p) {
    ordered j;
    j["ni"] = p.ni;
    j["nb"] = p.nb;
    j["didsave"] = p.didsave;
    const std::pair<const char*, const std::optional<std::vector<int>>*> arrays[] = {
        {"_f", &p._f},     {"_t", &p._t},     {"_l1k", &p._l1k}, {"_l1v", &p._l1v}, {"_l2k", &p._l2k},
        {"_l2v", &p._l2v}, {"_r1k", &p._r1k}, {"_r1v", &p._r1v}, {"_r2k", &p._r2k}, {"_r2v", &p._r2v},
        {"_w", &p._w},     {"_s", &p._s},     {"c0", &p.c0},     {"c1", &p.c1},     {"c2", &p.c2},
        {"c3", &p.c3}};
    for (const auto& [key, array] : arrays) j[key] = *array ? ordered(**array) : ordered::array();
    return j.dump();
}

// Whether text is what the library dumps for the value it parses to; a JSON string that itself holds a person
// record or a face is checked the same way, one level down.
void expect_canonical(const std::string& text, const std::string& where) {
    const ordered parsed = ordered::parse(text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << where;
    EXPECT_EQ(parsed.dump(), text) << where;
    const auto inner = [&](const ordered& v) {
        if (v.is_string() && v.get<std::string>().starts_with("{")) expect_canonical(v.get<std::string>(), where + " item");
    };
    if (parsed.is_array())
        for (const auto& v : parsed) inner(v);
    if (parsed.is_object() && parsed.contains("re"))
        for (const auto& v : parsed["re"]) inner(v);
}

TEST(SaveTexts, RecordsAndEveryPartOfAnAgedWorldsSetAreTheLibrarysBytes) {
    autoplay game(20240611);
    game.new_game();
    for (int m = 0; m < 24 && !game.reign_over(); ++m) game.run_month();
    root::wait_for_save();

    int records = 0;
    for (auto& [id, holder] : dns::persons) {
        holder->save();
        ASSERT_EQ(write_personjson(*holder), tree_text(*holder)) << "person " << id;
        ++records;
    }
    EXPECT_GT(records, 500);

    auto& files = dynamic_cast<platform::memory_file_store&>(platform::data_files());
    int parts = 0;
    for (const std::string& name : files.names()) {
        if (!name.ends_with(".sa") || name.ends_with("_backup.sa") || name.ends_with("_backup1.sa")) continue;
        const std::string part = name.substr(0, name.size() - 3);
        std::string text = files.read_text(name);
        const bool store = part.ends_with("_key") || part.ends_with("_value");
        if (store) text = dns::DecryptDES(text, root::_uuid);
        if (!text.empty() && static_cast<unsigned char>(text[0]) == 0x78)
            text = save_set::read_compressed_text(files, name);
        if (part == "floats_value") continue;  // floats keep their own shortest form
        ++parts;
        // The appended families and the faces are itemlists: items each followed by ",".
        if (text.ends_with(","))
            expect_canonical("[" + save_set::itemlist_inner(text) + "]", name);
        else
            expect_canonical(text, name);
    }
    EXPECT_GE(parts, 20);
}

}  // namespace

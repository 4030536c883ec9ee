#include <gtest/gtest.h>

#include <string>

#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "world/dns.h"
#include "world/person_json.h"

namespace {

template <typename Map>
std::vector<std::pair<int, int>> pairs(const Map& m) {
    std::vector<std::pair<int, int>> out;
    for (const auto& [k, v] : m) out.emplace_back(k, v);
    return out;
}

void expect_same_record(const person& a, const person& b) {
    EXPECT_EQ(a.ni, b.ni);
    EXPECT_EQ(a.nb, b.nb);
    EXPECT_EQ(a.didsave, b.didsave);
    EXPECT_EQ(a.tags.items(), b.tags.items());
    EXPECT_EQ(a.flags.items(), b.flags.items());
    EXPECT_EQ(a.cds.items(), b.cds.items());
    EXPECT_EQ(a.cds0.items(), b.cds0.items());
    EXPECT_EQ(a.apps.items(), b.apps.items());
    EXPECT_EQ(a.employee.items(), b.employee.items());
    EXPECT_EQ(a.didwife.items(), b.didwife.items());
    EXPECT_EQ(pairs(a.love), pairs(b.love));
    EXPECT_EQ(pairs(a.relove), pairs(b.relove));
    EXPECT_EQ(pairs(a.loyalty), pairs(b.loyalty));
    EXPECT_EQ(pairs(a.reloyalty), pairs(b.reloyalty));
}

// A saved text of the writer's layout; fields can be left out or replaced for the failure cases.
std::string saved_text(const std::string& ni, const std::string& nb, const std::string& rest) {
    return R"({"ni":)" + ni + R"(,"nb":)" + nb + R"(,"didsave":[4,2])" + rest + "}";
}
const std::string all_arrays =
    R"(,"_f":[],"_t":[],"_l1k":[],"_l1v":[],"_l2k":[],"_l2v":[],"_r1k":[],"_r1v":[],"_r2k":[],"_r2v":[],)"
    R"("_w":[],"_s":[],"c0":[],"c1":[],"c2":[],"c3":[])";

std::string slots(int n) {
    std::string s = "[";
    for (int k = 0; k < n; ++k) s += (k ? "," : "") + std::to_string(k == 3 ? 12 : 7);
    return s + "]";
}

TEST(PersonSave, SavedAndLoadedRecordIsEqualInOrder) {
    world_builder w;
    person p;
    p.id(12);
    p.sex(4);
    p.pre(-12.5f);
    p.skill0(77.7f);
    p.namefs(true);
    p.oc(false);
    for (int t : {17, 3}) p.tags.add(t);
    for (int f : {72, 0, 10}) p.flags.add(f);
    for (int c : {30, 21}) p.cds.add(c);
    p.cds0.add(21);
    p.apps.add(5);
    p.employee.add(8);
    p.didwife.add(40);
    p.didsave = {9, 3};
    p.love.set(7, 80);
    p.love.set(2, 10);
    p.relove.set(7, 60);
    p.loyalty.set(1, -30);
    p.loyalty.set(9, 25);
    p.reloyalty.set(9, 11);
    p.loyalty.erase(1);
    p.loyalty.set(4, 3);  // takes the freed place: order 4, 9

    p.save();
    const std::string text = write_personjson(p);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.rfind(R"({"ni":[-1,0,0,12,)", 0), 0u);
    EXPECT_NE(text.find(R"("_t":[17,3],"_l1k":[4,9],"_l1v":[3,25],)"), std::string::npos);
    EXPECT_NE(text.find(R"("nb":[false,false,true,true,false,false],"didsave":[9,3],"_f":[72,0,10])"),
              std::string::npos);

    auto back = read_personjson(text);
    back->load();
    expect_same_record(p, *back);
    EXPECT_FALSE(back->_f || back->_t || back->_l1k || back->_r2v || back->_w || back->_s || back->c0 || back->c3);
    EXPECT_FALSE(back->oc());
}

TEST(PersonSave, ShortRecordIsCompletedWithDefaults) {
    auto p = read_personjson(saved_text(slots(50), "[true,false,false,true,true]", all_arrays));
    p->load();
    ASSERT_EQ(p->ni.size(), 52u);
    EXPECT_EQ(p->id(), 12);
    EXPECT_EQ(p->marryyear(), 0);
    EXPECT_EQ(p->lpos(), 0);
    ASSERT_EQ(p->nb.size(), 6u);
    EXPECT_TRUE(p->leave());
    EXPECT_FALSE(p->nb[person::bslot::reserved]);

    // Longer arrays are carried whole.
    auto longer = read_personjson(saved_text(slots(54), "[true,false,false,true,false,false,true]", all_arrays));
    longer->load();
    EXPECT_EQ(longer->ni.size(), 54u);
    EXPECT_EQ(longer->nb.size(), 7u);
}

TEST(PersonSave, OptionalArraysMayBeMissing) {
    // No "_w", "_s", "c3" and no map arrays: empty containers, didsave from "didsave".
    auto p = read_personjson(saved_text(slots(52), "[true,false,false,true,false,false]",
                                        R"(,"_f":[1],"_t":[2],"c0":[3],"c1":[3],"c2":[])"));
    p->load();
    EXPECT_EQ(p->didsave, (std::vector<int>{4, 2}));
    EXPECT_TRUE(p->didwife.empty() && p->employee.empty() && p->love.empty() && p->loyalty.empty());
    EXPECT_EQ(p->cds.items(), (std::vector<int>{3}));

    // A present but empty "_l1k" gives four empty maps.
    auto q = read_personjson(saved_text(slots(52), "[true,false,false,true,false,false]", all_arrays));
    q->load();
    EXPECT_TRUE(q->love.empty() && q->relove.empty() && q->loyalty.empty() && q->reloyalty.empty());
}

TEST(PersonSave, MalformedRecordIsRejected) {
    const std::string nb = "[true,false,false,true,false,false]";
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string rest = all_arrays;
        rest.replace(rest.find(from), from.size(), to);
        return saved_text(slots(52), nb, rest);
    };
    const std::string bad_texts[] = {
        "not json",
        "[1,2,3]",
        saved_text("[1,\"x\"]", nb, all_arrays),             // a slot that is no number
        saved_text("[1.5]", nb, all_arrays),                 // nor an int
        saved_text("[99999999999]", nb, all_arrays),         // nor fits one
        saved_text("[2147483648]", nb, all_arrays),          // one past either end of the range
        saved_text("[-2147483649]", nb, all_arrays),
        saved_text("[01]", nb, all_arrays),                  // numbers JSON does not have
        saved_text("[-]", nb, all_arrays),
        saved_text(slots(52), nb, all_arrays) + "x",         // text after the record
        saved_text(slots(52), "[1,0]", all_arrays),          // bools that are numbers
        saved_text(slots(52), nb, R"(,"_f":{})"),            // an array that is an object
        replace(R"("_f":[],)", ""),                          // required arrays missing
        replace(R"("c2":[],)", ""),
        replace(R"("_r2v":[],)", ""),                        // a map array missing while "_l1k" is there
        replace(R"("_l1k":[],"_l1v":[])", R"("_l1k":[1,2],"_l1v":[5])"),    // fewer values than keys
        replace(R"("_l2k":[],"_l2v":[])", R"("_l2k":[1,1],"_l2v":[5,6])"),  // a repeated key
    };
    for (const auto& text : bad_texts) {
        EXPECT_THROW(
            {
                auto p = read_personjson(text);
                p->load();
            },
            game_error)
            << text;
    }
}

// The game writes one compact form and reads it without the JSON library; every other valid form of the same
// record must still read the same.
TEST(PersonSave, OtherValidFormsReadAsTheWrittenOne) {
    const std::string nb = "[true,false,false,true,false,false]";
    std::string rest = all_arrays;
    rest.replace(rest.find(R"("_f":[])"), 7, R"("_f":[3,-4,2147483647,-2147483648])");
    const std::string written = saved_text(slots(52), nb, rest);
    auto spaced = written;
    for (size_t at = 0; (at = spaced.find(',', at)) != std::string::npos; at += 3) spaced.replace(at, 1, " ,\n");
    const std::string others[] = {
        spaced,
        R"({"_f":[3,-4,2147483647,-2147483648],)" + written.substr(1),  // repeated key: the last counts
        R"({"unknown":[1.5],)" + written.substr(1),                     // a key the game does not read
        saved_text("[-0" + slots(52).substr(2), nb, rest),              // -0 is 0 (the first slot is 7 otherwise)
    };
    auto expected = read_personjson(written);
    EXPECT_EQ(expected->_f, (std::vector<int>{3, -4, 2147483647, -2147483648}));
    for (size_t k = 0; k < std::size(others); ++k) {
        auto p = read_personjson(others[k]);
        std::vector<int> ni = expected->ni;
        if (k == 3) ni[0] = 0;
        EXPECT_EQ(p->ni, ni) << others[k];
        EXPECT_EQ(p->nb, expected->nb) << others[k];
        EXPECT_EQ(p->didsave, expected->didsave) << others[k];
        EXPECT_EQ(p->_f, expected->_f) << others[k];
        EXPECT_EQ(p->c3, expected->c3) << others[k];
    }
    // null is an absent array.
    auto nulled = read_personjson(R"({"ni":null,"nb":null,"_w":null})");
    EXPECT_EQ(nulled->ni, person().ni);
    EXPECT_FALSE(nulled->_w);
}

TEST(PersonSave, LoggabilityIsDecidedOnceperRecord) {
    world_builder w;
    auto dead = [] {
        auto p = std::make_unique<person>();
        p->live(false);
        p->deadyear(10);
        return p;
    };
    dns::ints.set("year", 12);
    auto first = dead();
    EXPECT_TRUE(first->canlog());
    dns::ints.set("year", 20);
    EXPECT_TRUE(first->canlog());  // cached
    EXPECT_EQ(first->canlog1(), 2);
    EXPECT_FALSE(dead()->canlog());

    auto departed = dead();
    departed->leave(true);
    EXPECT_TRUE(departed->canlog());
    auto snapshot = dead();
    snapshot->flags.add(77);
    EXPECT_TRUE(snapshot->canlog());
}

}  // namespace

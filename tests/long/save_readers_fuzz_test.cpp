// Seeded fuzzing of the save set's text readers: the person record, the proposal and the keyed stores. Bad text
// must be refused the way each reader promises (game_error, or false / nothing), never crash or throw otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "long/fuzz_mutator.h"
#include "world/person_json.h"
#include "world/proposal.h"
#include "world/stores.h"

namespace {

constexpr int rounds = 1500;

std::string sample_person() {
    person p;
    p.id(12);
    p.sex(4);
    p.pre(-12.5f);
    for (int t : {17, 3}) p.tags.add(t);
    for (int f : {72, 0, 10}) p.flags.add(f);
    p.loyalty.set(4, -30);
    p.loyalty.set(9, 80);
    p.love.set(4, 70);
    p.reloyalty.set(7, 5);
    p.relove.set(7, 90);
    p.cds.add(31);
    p.cds0.add(32);
    p.apps.add(2);
    p.employee.add(40);
    p.didwife.add(5);
    p.didsave = {3, 1};
    p.save();
    return write_personjson(p);
}

// Read and load as the save set does; an accepted record writes and reads back to the same text.
void read_person(const std::string& text) {
    auto p = read_personjson(text);
    p->load();
    p->save();
    const std::string once = write_personjson(*p);
    auto again = read_personjson(once);
    again->load();
    again->save();
    EXPECT_EQ(write_personjson(*again), once) << shown_input(text);
}

std::string sample_proposal() {
    pro p;
    p.id = 4;
    p.pid = 17;
    p.content = {21, 3, -1};
    p.talk.set(12, 2);
    p.talk.set(7, 1);
    p.save();
    return write_projson(p);
}

void read_proposal(const std::string& text) {
    pro p = read_projson(text);
    p.load();
    p.save();
    const std::string once = write_projson(p);
    pro again = read_projson(once);
    again.load();
    again.save();
    EXPECT_EQ(write_projson(again), once) << shown_input(text);
}

// The inputs of one reader: byte edits and tree edits of its samples, plus a few fixed hard cases.
template <typename Check>
void fuzz(const std::vector<std::string>& samples, std::uint32_t seed, Check&& check) {
    fuzz_mutator m(seed);
    for (const std::string& hard : {std::string(), std::string("null"), std::string("{}"), std::string("[]"),
                                    deeply_nested(100000), deeply_nested(100000, "{\"re\":", "}"),
                                    deeply_nested(50000, "{\"ni\":[", "]}")})
        check(hard);
    for (int i = 0; i < rounds; ++i) {
        const std::string& sample = samples[m.below(samples.size())];
        if (m.chance(50)) {
            check(m.mutate(sample));
        } else {
            check(m.mutate_json(nlohmann::json::parse(sample)).dump());
        }
    }
}

TEST(SaveReadersFuzz, PersonRecordRaisesGameErrorOnly) {
    fuzz({sample_person(), R"({"ni":[1,2],"nb":[true],"_f":[],"_t":[],"c0":[],"c1":[],"c2":[]})"}, 1,
         [](const std::string& text) { expect_game_error_only(text, read_person); });
}

TEST(SaveReadersFuzz, ProposalRaisesGameErrorOnly) {
    fuzz({sample_proposal(), R"({"id":2})"}, 2,
         [](const std::string& text) { expect_game_error_only(text, read_proposal); });
}

// setre and the list readers answer false or nothing for bad text; they never throw. What they accept writes
// back to text they accept again with the same content.
template <typename Store>
void setre_round_trip(const std::string& keys, const std::string& values) {
    Store store;
    if (!store.setre(keys, values)) return;
    Store again;
    ASSERT_TRUE(again.setre(store.keytojson(), store.valuetojson())) << shown_input(keys) << shown_input(values);
    EXPECT_EQ(again.keytojson(), store.keytojson());
    EXPECT_EQ(again.valuetojson(), store.valuetojson());
}

template <typename T>
void list_round_trip(const std::string& text) {
    mylist<T> list;
    myarray<T> array;
    if (list.fromjson(text) != array.fromjson(text)) ADD_FAILURE() << shown_input(text);
    if (!list.re.empty() || array.re) {
        mylist<T> again;
        ASSERT_TRUE(again.fromjson(list.tojson())) << shown_input(text);
        EXPECT_EQ(again.tojson(), list.tojson());
    }
}

TEST(SaveReadersFuzz, StoresAndListsRefuseBadTextWithoutThrowing) {
    const std::vector<std::string> samples{
        R"({"re":["year","month","money"]})", R"({"re":[1,-2,2147483647]})", R"({"re":[0.5,-0.0,3e38,1e-45]})",
        R"({"re":[true,false,true]})",        R"({"re":["一","二",""]})",     R"({"re":[]})"};
    size_t turn = 0;
    fuzz(samples, 3, [&](const std::string& text) {
        expect_no_exception(text, [&](const std::string& t) {
            list_round_trip<int>(t);
            list_round_trip<float>(t);
            list_round_trip<bool>(t);
            list_round_trip<std::string>(t);
            // The text as keys against a sample of values, and as values against a sample of keys.
            {
                const std::string& other = samples[turn++ % samples.size()];
                setre_round_trip<mydicint>(t, other);
                setre_round_trip<mydicint>(other, t);
                setre_round_trip<mydicfloat>(other, t);
                setre_round_trip<mydicbool>(other, t);
                setre_round_trip<mydicstring>(other, t);
                setre_round_trip<savestring>(t, other);
            }
        });
    });
}

}  // namespace

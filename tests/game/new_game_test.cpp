/*
 * Starts new games from a preset cast and checks the world, the opening panel or the error screen
 * that results. A cast is three JSON texts, for persons, faces and history records; use_cast hands
 * them to the scene and has to come before root::startgame, which loads them into the dns tables
 * and sets up the realm, the ruler and a first proposal. The last two tests call load_preset_cast
 * directly, without the changes a game start makes. Results are read from the dns globals, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fixtures/records.h"
#include "fixtures/shell_scene.h"
#include "fixtures/world_builder.h"
#include "game/new_game.h"
#include "game/preset_cast.h"
#include "game/startup.h"
#include "rules/world/faces.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person_json.h"
#include "world/proposal.h"

namespace {

TEST(new_game, starts_the_realm_with_the_preset_cast_and_the_ruler) {
    shell_scene scene;
    scene.use_cast(small_cast());
    root::startgame();

    EXPECT_EQ(dns::ints["year"], 1);
    EXPECT_EQ(dns::ints["month"], 3);
    EXPECT_EQ(dns::ints["dyear0"], 1);
    EXPECT_EQ(dns::ints["nowpro"], -1);
    EXPECT_EQ(root::money(), 500000);
    const int populations[] = {150000, 130000, 110000, 150000, 170000, 160000, 180000, 110000, 240000};
    // Provinces count from 1 and the array from 0: provpopu9 is checked against populations[8],
    // which is 240000.
    for (int p = 1; p <= 9; ++p) EXPECT_EQ(dns::ints["provpopu" + std::to_string(p)], populations[p - 1]) << p;
    for (const char* key : {"army0", "army1", "kingdom0army", "kingdom1army"}) EXPECT_EQ(dns::ints[key], 10000);

    ASSERT_EQ(dns::persons.size(), 5u);
    for (auto& entry : dns::persons) EXPECT_TRUE(entry.second->oc()) << entry.first;
    EXPECT_EQ(dns::personsface.size(), 5u);
    // The faces from the cast are also entered in saveface, one for each of the five persons.
    EXPECT_EQ(dns::saveface.size(), 5u);

    const person& ruler = dns::person_at(1);
    EXPECT_EQ(dns::kingid(), 1);
    EXPECT_EQ(ruler.sex(), 4);
    EXPECT_EQ(ruler.age(), 26);
    EXPECT_EQ(ruler.birthm(), 1);
    EXPECT_EQ(ruler.birthd(), 1);
    EXPECT_EQ(ruler.ni[person::slot::skill0], 7600);
    EXPECT_EQ(ruler.ni[person::slot::skills0], 101);
    EXPECT_EQ(ruler.ni[person::slot::skills1], 130);
    EXPECT_EQ(ruler.job(), 1);
    EXPECT_TRUE(ruler.tags.contains(0));
    EXPECT_TRUE(ruler.namels() && ruler.namefs());
    EXPECT_EQ(ruler.namef(), 0);
    EXPECT_EQ(std::count(dns::liveperson.begin(), dns::liveperson.end(), 1), 0);  // indexes rebuilt

    EXPECT_EQ(dns::ints["bd"], 2);
    EXPECT_EQ(dns::ints["hsat"], 41);
    EXPECT_EQ(dns::ints["hval"], 33);
}

// The house name goes down the ruler's line, and there only to those who carry the ruler's family:
// child and grandchild get it, while a child named for another family and a sister of the same
// family do not.
TEST(new_game, the_rulers_descendants_of_the_rulers_family_take_the_house_name) {
    shell_scene scene;
    // Only ids leave the block below, because startgame loads the cast anew and references into
    // the builder's world would not carry over.
    int child = -1, grandchild = -1, fathers_child = -1, sister = -1;
    {
        world_builder w;
        person& ruler = w.ruler(4, 40);
        // A start needs a person 2, who brings the first proposal, so a second person joins the
        // ruler in the cast.
        w.official(12, 2);
        // The ruler's family in the cast: 15 from province 3.
        auto of_rulers_family = [&ruler](person& p) {
            p.namel(ruler.namel());
            p.prov(ruler.prov());
        };
        ruler.namel(15);
        ruler.prov(3);
        person& c = w.child(ruler, nullptr, 20);
        of_rulers_family(c);
        // A child of the child, so the rule has to reach past the first generation.
        person& g = w.child(c, nullptr, 1);
        of_rulers_family(g);
        person& f = w.child(ruler, nullptr, 8);
        // Family 7 instead of 15, with the same province: descent and province together are not
        // enough.
        f.namel(7);  // named for its father's family
        f.prov(3);
        // Family and province match here, but there is no descent from the ruler.
        person& s = w.add(4, 38);
        of_rulers_family(s);
        // Faces have to be in place before write_preset_cast, which turns the dns tables into the
        // texts of the cast.
        for (auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
        child = c.id();
        grandchild = g.id();
        fathers_child = f.id();
        sister = s.id();
        scene.use_cast(root::write_preset_cast());
    }
    root::startgame();
    EXPECT_TRUE(dns::person_at(1).namels());
    EXPECT_TRUE(dns::person_at(child).namels());
    EXPECT_TRUE(dns::person_at(grandchild).namels());
    EXPECT_FALSE(dns::person_at(fathers_child).namels());
    EXPECT_FALSE(dns::person_at(sister).namels());  // the ruler's birth family keeps its name
}

TEST(new_game, preset_histories_are_their_owners_and_wait_for_the_first_save) {
    shell_scene scene;
    scene.use_cast(small_cast());
    root::startgame();
    // The four preset records, then the proposal's record of this game (every new record waits there too).
    ASSERT_EQ(dns::saveinfohistory.size(), 5u);
    EXPECT_EQ(dns::saveinfohistory.back(), dns::allhistory.front());
    // The first number of a record is its owner's id, so each preset record leads to a person
    // whose own history must hold it too.
    for (std::size_t i = 0; i < 4; ++i) {
        const historyview record = dns::saveinfohistory[i];
        const person& owner = dns::person_at(record.front());
        EXPECT_NE(std::find(owner.history.begin(), owner.history.end(), record), owner.history.end());
    }
    // The proposal's record is the only one made during this game.
    EXPECT_EQ(dns::allhistory.size(), 1u);
    // The body starts with the record's type, and 45 is the one the proposal leaves.
    EXPECT_EQ(record_body(dns::allhistory.front())[0], 45);
    EXPECT_EQ(history_of_type(dns::person_at(1), 0).size(), 1u);
}

TEST(new_game, one_standing_proposal_of_kind_0_by_person_2) {
    shell_scene scene;
    scene.use_cast(small_cast());
    root::startgame();
    ASSERT_EQ(dns::pros.size(), 1u);
    const pro& p = *dns::pros.at(0);
    EXPECT_EQ(p.pid, 2);
    EXPECT_EQ(p.time, 999);
    EXPECT_EQ(p.content, std::vector<int>{0});
    const auto records = history_of_type(dns::person_at(2), 45);
    ASSERT_EQ(records.size(), 1u);
    // After the type comes what rejobint(false) gives for person 2, then the proposer and the
    // kind, the same 2 and 0 as in pid and content.
    EXPECT_EQ(records[0], (std::vector<int>{45, dns::person_at(2).rejobint(false), 2, 0}));
}

TEST(new_game, the_panel_opens_with_the_default_names_and_a_new_era_name_each_game) {
    shell_scene scene;
    scene.use_cast(small_cast());
    // The set keeps distinct names. The check asks for more than one among four games, not for
    // four, so a name that comes up twice does not fail it.
    std::set<std::string> eras;
    for (int game = 0; game < 4; ++game) {
        root::startgame();
        const std::string base = "Canvas/this1/startgame/content/";
        EXPECT_EQ(scene.ui.text_of(base + "bg1/input0/InputField"), dns::af.at("fnamel"));
        EXPECT_EQ(scene.ui.text_of(base + "bg1/input1/InputField"), dns::af.at("fnamef"));
        EXPECT_EQ(scene.ui.text_of(base + "bg7/text0/InputField"), dns::af.at("dname"));
        eras.insert(scene.ui.text_of(base + "bg7/text1/InputField"));
    }
    EXPECT_GT(eras.size(), 1u);
    EXPECT_FALSE(eras.contains(""));
}

TEST(new_game, a_missing_or_malformed_cast_stops_on_the_error_screen) {
    const root::preset_cast_texts good = small_cast();
    struct broken {
        const char* what;
        root::preset_cast_texts texts;
        // A part of the text expected on the detail line, enough to tell which file, entry or
        // person is meant.
        const char* detail;
    };
    // Most rows spoil one text and keep the other two good. Entries are counted from 1, so the
    // short second record of a log is reported as entry 2. The person and face lists hold each
    // entry as a JSON text inside a string, hence the double escapes. 1e309 is above the largest
    // double, about 1.8e308, and 99999999999 is above the largest 32-bit int, 2147483647.
    const broken cases[] = {
        {"no person file", {"", good.faces, good.log}, "preperson/fperson"},
        {"no log file", {good.persons, good.faces, ""}, "preperson/fpersonlog"},
        {"person file not a list", {"{\"re\":7}", good.faces, good.log}, "preperson/fperson"},
        {"person text not an object", {"{\"re\":[\"[1,2]\"]}", good.faces, good.log}, "entry 1"},
        {"empty face", {good.persons, "{\"re\":[\"{\\\"re\\\":[]}\"]}", good.log}, "preperson/fpersonf, entry 1"},
        {"log owner missing", {good.persons, good.faces, "[[99,1,3,4]]"}, "belongs to person 99"},
        {"log item not ints", {good.persons, good.faces, "[[1,\"x\"]]"}, "preperson/fpersonlog, entry 1"},
        {"log record without its type", {good.persons, good.faces, "[[1,1,3,0],[1,1,3]]"},
         "preperson/fpersonlog, entry 2: history record without owner, year, month and type"},
        {"no proposer", {"{\"re\":[]}", "{\"re\":[]}", "[]"}, "person 2"},
        {"number beyond a double", {"{\"re\":[\"{\\\"ni\\\":[1e309]}\"]}", good.faces, good.log}, "entry 1"},
        {"face number beyond an int", {good.persons, "{\"re\":[\"{\\\"re\\\":[1,99999999999]}\"]}", good.log},
         "preperson/fpersonf"},
        {"truncated log", {good.persons, good.faces, "[[1,1,3,0],[2"}, "preperson/fpersonlog"},
    };
    for (const broken& b : cases) {
        // A new scene for each row, so that the checks look at the screen of this start and not at
        // one left by the row before.
        shell_scene scene;
        scene.use_cast(b.texts);
        root::startgame();
        EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/fatalerror")) << b.what;
        EXPECT_EQ(scene.ui.text_of("Canvas/this1/fatalerror/Text"), dns::af.at("casterror")) << b.what;
        EXPECT_NE(scene.ui.text_of("Canvas/this1/fatalerror/detail").find(b.detail), std::string::npos)
            << b.what << ": " << scene.ui.text_of("Canvas/this1/fatalerror/detail");
        EXPECT_FALSE(scene.ui.is_shown("Canvas/this1/startgame")) << b.what;
    }
}

// The texts are compared character by character, which pins the order of persons, faces and
// records as well as their contents. startgame is left out, since it would add the proposal's
// record to the log.
TEST(preset_cast, a_written_cast_reads_back_with_the_same_persons_faces_and_records_in_order) {
    const root::preset_cast_texts texts = small_cast();
    shell_scene scene;
    root::load_preset_cast(texts);
    const root::preset_cast_texts again = root::write_preset_cast();
    EXPECT_EQ(again.persons, texts.persons);
    EXPECT_EQ(again.faces, texts.faces);
    EXPECT_EQ(again.log, texts.log);
}

TEST(preset_cast, a_later_person_with_the_same_id_replaces_the_earlier_one_and_a_stray_face_is_kept) {
    shell_scene scene;
    const root::preset_cast_texts texts = small_cast();
    root::load_preset_cast(texts);
    person& first = dns::person_at(3);
    first.age(77);
    first.save();
    // Taken before the tables are cleared, as first refers to a person in dns::persons.
    const std::string replacement = write_personjson(first);
    // With both tables empty, the persons and faces checked below come from the second load alone.
    dns::persons.clear();
    dns::personsface.clear();
    mylist<std::string> persons;
    persons.fromjson(texts.persons);
    // The list now has six entries, two of them for id 3. Five persons remain after the load, and
    // the age of 77 comes from the later entry.
    persons.re.push_back(replacement);
    // The only face is for id 40, which belongs to no person of the cast; it is stored as given,
    // with just two numbers.
    root::load_preset_cast({persons.tojson(), "{\"re\":[\"{\\\"re\\\":[40,3]}\"]}", "[]"});
    EXPECT_EQ(dns::persons.size(), 5u);
    EXPECT_EQ(dns::person_at(3).age(), 77);
    EXPECT_EQ(dns::personsface.at(40), (facerecord{40, 3}));
}

}  // namespace

/*
 * Checks the functions that turn ids, codes and numbers into game text: names, places, numerals,
 * dates, words chosen by sex, and colour tags. The fixture loads the text tables before a test
 * runs, and expected texts are mostly joined from those same tables, so rewording a table does not
 * break them. A few literal Chinese strings pin the wording itself. Tests change shared state
 * under dns, such as custom names, era years and the table script, so a new test should set what
 * it depends on.
 */
#include "world/names.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"

namespace {

// The texts of a sequence of keys, joined.
std::string keys(std::initializer_list<const char*> list) {
    // An empty list gives an empty text, which is what the numeral cases for 0 and -3 expect.
    std::string text;
    for (const char* k : list) text += dns::af.at(k);
    return text;
}

class Names : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the world is built first and the tables are
    // loaded after it.
    void SetUp() override { load_text_tables(); }
    world_builder world_;
};

TEST_F(Names, FullNameJoinsFamilyAndGivenNameFromTheLists) {
    person& man = world_.add(3);
    man.namel(3);
    man.namef(1);
    person& woman = world_.add(4);
    woman.namel(7);
    woman.namef(0);
    // The sex code picks the list of given names: code 3 reads namef3, code 4 reads namef4. Family
    // names come from one shared list.
    EXPECT_EQ(dns::rename(man.id()), dns::namel[3] + dns::namef3[1]);
    EXPECT_EQ(dns::rename(woman.id()), dns::namel[7] + dns::namef4[0]);
    EXPECT_EQ(dns::renamel(woman.id()), dns::namel[7]);
    EXPECT_EQ(dns::renamepjob(woman.id()), dns::namel[7] + dns::af.at("pjob0"));
    // An id without a person gives an empty text here, whereas the kinship words further down
    // throw for the same id.
    EXPECT_EQ(dns::rename(99), "");
    EXPECT_EQ(dns::renamel(99), "");
    EXPECT_EQ(dns::renamepjob(99), "");
}

TEST_F(Names, IndexesPastTheirListAreRepairedOnThePerson) {
    person& p = world_.add(4);
    p.namel(static_cast<int>(dns::namel.size()) + 5);
    // The size itself is the first index past the end, so this tests the exact boundary, while the
    // family index lies well beyond it.
    p.namef(static_cast<int>(dns::namef4.size()));
    // The scripted draw differs from 0, provided the list has more than two names, so a redrawn
    // given name can be told from a plain reset.
    const int drawn = static_cast<int>(dns::namef4.size()) - 2;
    scripted_random draws({static_cast<double>(drawn)});
    EXPECT_EQ(dns::rename(p.id()), dns::namel[0] + dns::namef4[drawn]);
    // The repair is stored on the person, so later calls find valid indexes: the family index
    // falls back to 0 and the given index keeps the drawn value.
    EXPECT_EQ(p.namel(), 0);
    EXPECT_EQ(p.namef(), drawn);
    // A negative index is bad data, not a read out of range.
    p.namel(-1);
    EXPECT_THROW(dns::rename(p.id()), game_error);
}

TEST_F(Names, CustomNamesComeFromTheHelpTexts) {
    dns::helps.set("hnamel", "凌");
    dns::helps.set("hnamef0", "昭华");
    dns::helps.set("hnamef1", "长乐");
    person& ruler = world_.ruler();
    ruler.namels(true);
    ruler.namefs(true);
    ruler.namef(1);
    // With both custom switches on, namef selects the numbered text: index 1 reads hnamef1.
    EXPECT_EQ(dns::rename(ruler.id()), "凌长乐");
    // This one takes hnamef0 even though the ruler's index is still 1.
    EXPECT_EQ(dns::rep1name(), "凌昭华");
    // The count runs from number 0 up to the first gap: with 0, 1 and 3 present it stops at 2, and
    // filling number 2 below makes it 4.
    dns::helps.set("hnamef3", "x");
    EXPECT_EQ(dns::gethnamefnum(), 2);
    dns::helps.set("hnamef2", "");  // an empty custom name still takes its number
    EXPECT_EQ(dns::gethnamefnum(), 4);
}

TEST_F(Names, RandomNamesJoinTwoNameParts) {
    // The two draws are used in order, the first for the front part and the second for the back
    // part.
    scripted_random draws({4, 0});
    EXPECT_EQ(dns::rannamer(), dns::soulname[4] + dns::soulname[0]);
}

TEST_F(Names, Places) {
    EXPECT_EQ(dns::repos(3), dns::af.at("province3"));
    EXPECT_EQ(dns::repos(20), dns::af.at("kingdom0"));
    EXPECT_EQ(dns::repos(30), dns::af.at("kingdom1"));
    EXPECT_EQ(dns::repos(40), dns::af.at("province40"));
    // Code 40 is where the two functions differ: repos gives a province text, reposs a kingdom
    // text.
    EXPECT_EQ(dns::reposs(40), dns::af.at("kingdom2"));
    EXPECT_EQ(dns::reposs(9), dns::af.at("province9"));
    // Any other code: the table's text for an unknown land, whatever the table says.
    dns::af.set("unknownplace", "化外");
    EXPECT_EQ(dns::reposs(15), "化外");
    EXPECT_EQ(dns::reposs(-1), "化外");
}

// Numerals as key sequences, the same in both tables.
TEST(Numerals, WordsByPlaceWithoutZeros) {
    for (text_script script : {text_script::simplified, text_script::traditional}) {
        load_text_tables(script);
        struct numeral {
            int n;
            std::initializer_list<const char*> words;
        };
        // A leading ten drops its one (15 is n10 n5), but after a higher place the one is spoken
        // (115 is n1 n100 n1 n10 n5). Empty places are skipped without a zero word, as in 105.
        for (const numeral& c : {numeral{7, {"n7"}},
                                 numeral{10, {"n10"}},
                                 numeral{15, {"n10", "n5"}},
                                 numeral{20, {"n2", "n10"}},
                                 numeral{105, {"n1", "n100", "n5"}},
                                 numeral{110, {"n1", "n100", "n1", "n10"}},
                                 numeral{115, {"n1", "n100", "n1", "n10", "n5"}},
                                 numeral{1000, {"n1", "n1000"}},
                                 numeral{2015, {"n2", "n1000", "n1", "n10", "n5"}},
                                 numeral{9999, {"n9", "n1000", "n9", "n100", "n9", "n10", "n9"}},
                                 numeral{0, {}},
                                 numeral{-3, {}}}) {
            EXPECT_EQ(dns::renum(c.n), keys(c.words)) << c.n;
        }
        EXPECT_EQ(dns::renum(2015), "二千一十五");
        // From 10000 the thousands would need a word of two digits: bad input, not a wrong text.
        EXPECT_THROW(dns::renum(12000), game_error);
        EXPECT_EQ(dns::getmonth(11), keys({"n10", "n1", "date2"}) + " ");
    }
}

TEST_F(Names, EraChangeStartsAtItsFirstYear) {
    // The number entry holds the first year of an era and the text entry under the same key holds
    // its name.
    dns::ints.set("dyear0", 1);
    dns::helps.set("dyear0", "永安");
    dns::ints.set("dyear1", 23);
    dns::helps.set("dyear1", "贞元");
    // The first year of an era uses the special word year1 instead of the numeral n1.
    EXPECT_EQ(dns::getyear(1), "永安" + keys({"year1", "date1"}) + " ");
    EXPECT_EQ(dns::getyear(22), "永安" + dns::renum(22) + dns::af.at("date1") + " ");
    EXPECT_EQ(dns::getyear(23), "贞元" + keys({"year1", "date1"}) + " ");
    // Years count from the era's start inclusively: 25 - 23 + 1 = 3.
    EXPECT_EQ(dns::getyear(25), "贞元" + dns::renum(3) + dns::af.at("date1") + " ");
    EXPECT_EQ(dns::getyear(0), dns::af.at("pblank3"));
    EXPECT_EQ(dns::getyear(-4), dns::af.at("pblank3"));
    EXPECT_EQ(dns::getyear(23), "贞元元年 ");
    load_text_tables(text_script::traditional);
    EXPECT_EQ(dns::getyear(25), "贞元三年 ");  // era names are the player's own text
}

TEST_F(Names, WithoutAnyEraTheYearCountsFromOne) {
    // This expectation holds only while no era is set, as an era would put its name in front.
    EXPECT_EQ(dns::getyear(5), dns::renum(5) + dns::af.at("date1") + " ");
}

TEST_F(Names, WordsBySexCode) {
    person& man = world_.add(3);
    person& woman = world_.add(4);
    using word = std::string (*)(int);
    // Pairs a word function with the table keys expected for sex codes 3 and 4, so one loop can
    // check them alike.
    struct kin {
        word f;
        const char *key3, *key4;
    };
    // The key numbers follow no rule between the sexes (srela21 then srela20, but srela14 then
    // srela15), so both are written out.
    for (const kin& k : {kin{dns::muqin, "srela6", "srela7"}, kin{dns::nver, "srela14", "srela15"},
                         kin{dns::nvzi, "snvzi3", "snvzi4"}, kin{dns::erxi, "srela70", "srela71"},
                         kin{dns::sunnv, "srela21", "srela20"}, kin{dns::waisunnv, "srela23", "srela22"},
                         kin{dns::jiemei, "srela50", "srela49"}, kin{dns::qizi, "srela17", "srela12"},
                         kin{dns::jimu, "srela52", "srela51"}, kin{dns::jizi, "srela54", "srela53"},
                         kin{dns::weihunqi, "srela18", "srela13"}, kin{dns::xinniang, "sbride3", "sbride4"},
                         kin{dns::ta, "stype3", "stype4"}, kin{dns::zi, "szi3", "szi4"}}) {
        EXPECT_EQ(k.f(man.id()), dns::af.at(k.key3)) << k.key3;
        EXPECT_EQ(k.f(woman.id()), dns::af.at(k.key4)) << k.key4;
        EXPECT_THROW(k.f(99), game_error) << k.key3;
    }
    EXPECT_EQ(dns::qizi(man.id()), "丈夫");
    EXPECT_EQ(dns::keqi(man.id()), dns::af.at("skeqi3"));
    // Unlike the functions in the loop, keqi and sexs accept a missing person and answer with the
    // word for code 4.
    EXPECT_EQ(dns::keqi(99), dns::af.at("skeqi4"));
    EXPECT_EQ(dns::sexs(man.id()), dns::af.at("stype3"));
    EXPECT_EQ(dns::sexs(99), dns::af.at("stype4"));
}

TEST(Colours, TagHasUpperCaseChannelsWithoutLeadingZeros) {
    EXPECT_EQ(dns::recolors(dns::colorr), "<color=#FF7878FF>");
    // Channels are written in hexadecimal one after another: 1, 2, FF and 0 join to 12FF0, so a
    // zero channel still gives one digit.
    EXPECT_EQ(dns::recolors(dns::colour{1, 2, 255, 0}), "<color=#12FF0>");
    EXPECT_EQ(dns::recolors(dns::colour{16, 171, 15, 100}), "<color=#10ABF64>");
}

}  // namespace

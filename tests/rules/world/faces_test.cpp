/*
 * Checks how face records are drawn at random, inherited, repaired, queued for saving and made
 * handsome or plain. A record is a flat row of 46 ints kept in dns::personsface under the person's
 * id. creatface draws one from nothing, creatsonface mixes those of two parents, and checkface
 * replaces one that cannot be drawn; the last two also queue the new face in dns::saveface. Tests
 * of random results fix the seed and check ranges or counts over many draws, while those of exact
 * choices script the draws one by one.
 */
#include "rules/world/faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "platform/random.h"
#include "world/dns.h"

namespace {

// Sprite words of the parts a face record numbers, with their elements.
constexpr std::array<std::pair<const char*, int>, 8> part_sprites{
    {{"body", 2}, {"ear", 3}, {"brow", 4}, {"eye", 5}, {"eyeb", 5}, {"mou", 6}, {"bhair", 7}, {"fhair", 8}}};

// A colour is three entries in a row starting at the given index. The index is printed on failure,
// since one face is checked at several places.
void expect_native_colour(const facerecord& f, int at) {
    EXPECT_TRUE(f[at] >= 0 && f[at] <= 359) << at;
    EXPECT_TRUE(f[at + 1] >= 20 && f[at + 1] <= 119) << at;
    EXPECT_TRUE(f[at + 2] >= 20 && f[at + 2] <= 159) << at;
}

// A stored face of the given parts (everything else 0).
facerecord& give_face(const person& p, int body, int brow, int eye, int mouth, int ear = 0) {
    facerecord f(dns::facerecord_size, 0);
    f[0] = p.id();
    f[1] = p.sex();
    f[2] = body;
    f[3] = ear;
    f[4] = brow;
    f[5] = eye;
    f[6] = mouth;
    // Hands back the stored record, not the local copy, so callers can go on changing it, as
    // set_colours(give_face(...), 500) does.
    return dns::personsface.set(p.id(), f);
}

// Two parents aged 40 and their newborn, linked through the legal parent slots fa and mo.
struct family3 {
    person& f;
    person& m;
    person& child;
};
// The names father and mother only mean the slots fa and mo; either may hold either sex code. No
// faces are stored here, so a test has to call give_face for each parent that should have one.
family3 parents_and_child(world_builder& w, int father_sex, int mother_sex, int child_sex) {
    person& f = w.add(father_sex, 40);
    person& m = w.add(mother_sex, 40);
    person& child = w.add(child_sex, 0);
    child.fa(f.id());
    child.mo(m.id());
    return {f, m, child};
}

void set_colours(facerecord& f, int first) {
    // Fills the nine colour entries 10 to 18. With first = 500 they become 510 to 518, above
    // anything a random colour can hold, so an inherited colour cannot be mistaken for a drawn
    // one.
    for (int e = 10; e < 19; ++e) f[e] = first + e;
}

// Fixes the layout of a record: id, sex code, the numbered parts in 2 to 8, clothing in 9, nine
// colour entries in 10 to 18, zeros in 19 to 21. After that come three blocks of four, four pairs
// from 34 to 41, and a last block of four from 42 to 45.
TEST(Creatface, EverySexAndNationStaysWithinTheDrawableRanges) {
    platform::seed_random(11);
    for (int sex : {3, 4}) {
        // The part tables are indexed by sex code minus 3, so 3 uses slot 0 and 4 uses slot 1.
        const size_t s = static_cast<size_t>(sex - 3);
        for (int nation : {0, 8, 9, 11}) {
            for (int n = 0; n < 300; ++n) {
                const facerecord f = dns::creatface(77, sex, nation);
                ASSERT_EQ(f.size(), 46u);
                EXPECT_EQ(f[0], 77);
                EXPECT_EQ(f[1], sex);
                for (const auto& [word, element] : part_sprites)
                    EXPECT_TRUE(dns::face_sprite_exists(sex, word, f[element])) << word << f[element];
                // Old faces need an overlay for every eye and mouth a new face can have.
                const auto& olde = sex == 3 ? std::span<const int>(dns::olde3) : std::span<const int>(dns::olde4);
                const auto& oldm = sex == 3 ? std::span<const int>(dns::oldm3) : std::span<const int>(dns::oldm4);
                // Strictly less, because the eye number is used as an index into the overlay list;
                // one equal to the size would already be past its end.
                EXPECT_LT(f[5], static_cast<int>(olde.size()));
                EXPECT_LT(f[6], static_cast<int>(oldm.size()));
                EXPECT_EQ(f[3], nation == 11 ? 1 : 0);
                EXPECT_TRUE(f[9] >= 0 && f[9] <= dns::c_cloth1n[s]);
                EXPECT_EQ(f[19], 0);
                EXPECT_EQ(f[20], 0);
                EXPECT_EQ(f[21], 0);
                // Each of these blocks is a number from 0 to 2 followed by its own colour, so the
                // colour starts one entry later.
                for (int at : {22, 26, 30, 42}) {
                    EXPECT_TRUE(f[at] >= 0 && f[at] <= 2) << at;
                    expect_native_colour(f, at + 1);
                }
                const std::array<int, 4> acc{dns::c_hacc1n[s], dns::c_hacc2n[s], dns::c_hacc3n[s], dns::c_hacc4n[s]};
                // Number and tint alternate: k = 1 checks the number at 36 and the tint at 37.
                for (size_t k = 0; k < 4; ++k) {
                    EXPECT_TRUE(f[34 + 2 * k] >= 0 && f[34 + 2 * k] <= acc[k]);
                    EXPECT_TRUE(f[35 + 2 * k] >= 0 && f[35 + 2 * k] <= 359);
                }
                const std::vector<int> colours(f.begin() + 10, f.begin() + 19);
                // Nations 8, 9 and 11 have fixed colours for all nine entries. Any other nation
                // tested here gets a first colour from narrow ranges at 10 to 12 and two freely
                // drawn native colours at 13 and 16.
                if (nation == 8) {
                    EXPECT_TRUE(std::equal(colours.begin(), colours.end(), dns::foriface0.begin()));
                } else if (nation == 9) {
                    EXPECT_TRUE(std::equal(colours.begin(), colours.end(), dns::foriface1.begin()));
                } else if (nation == 11) {
                    EXPECT_EQ(colours, (std::vector<int>{0, 30, 125, 10, 200, 150, 150, 10, 200}));
                } else {
                    EXPECT_EQ(f[10], 0);
                    EXPECT_TRUE(f[11] >= 34 && f[11] <= 129);
                    EXPECT_TRUE(f[12] >= 63 && f[12] <= 109);
                    expect_native_colour(f, 13);
                    expect_native_colour(f, 16);
                }
            }
        }
    }
    // A sex code outside the tables must throw before it is used as an index.
    EXPECT_THROW(dns::creatface(1, 5, 0), game_error);
}

// The range test alone would pass if some numbers never came up. Here 4000 draws must reach both 0
// and the table value itself, which shows that c_bodyn and the others hold the highest valid
// number, not a count.
TEST(Creatface, EveryPartNumberAndItsExtremesAreDrawn) {
    platform::seed_random(5);
    std::array<int, 9> highest{};
    // Starts above any part number so that the first draw replaces it. Both arrays have nine slots
    // so that a record index can be used directly.
    std::array<int, 9> lowest{99, 99, 99, 99, 99, 99, 99, 99, 99};
    for (int n = 0; n < 4000; ++n) {
        const facerecord f = dns::creatface(1, 4, 0);
        for (int e = 2; e <= 8; ++e) {
            highest[e] = std::max(highest[e], f[e]);
            lowest[e] = std::min(lowest[e], f[e]);
        }
    }
    EXPECT_EQ(highest[2], dns::c_bodyn[1]);
    EXPECT_EQ(highest[4], dns::c_brown[1]);
    EXPECT_EQ(highest[5], dns::c_eyen[1]);
    EXPECT_EQ(highest[6], dns::c_moun[1]);
    EXPECT_EQ(highest[7], dns::c_bhairn[1]);
    EXPECT_EQ(highest[8], dns::c_fhairn[1]);
    // Entry 3 is left out because the ear follows from the nation and is not drawn.
    for (int e : {2, 4, 5, 6, 7, 8}) EXPECT_EQ(lowest[e], 0) << e;
}

TEST(SpriteCatalogue, NamesTheAtlasesAndPartsOfTheFaceTables) {
    EXPECT_TRUE(dns::face_atlas_exists(3));
    EXPECT_TRUE(dns::face_atlas_exists(1));
    EXPECT_FALSE(dns::face_atlas_exists(5));
    EXPECT_FALSE(dns::face_atlas_exists(0));
    // The two sex codes do not share their ranges: eye 48 exists for 3 but not for 4, so a part
    // copied across has to be limited.
    EXPECT_TRUE(dns::face_sprite_exists(3, "eye", 48));
    EXPECT_FALSE(dns::face_sprite_exists(4, "eye", 48));
    EXPECT_TRUE(dns::face_sprite_exists(4, "bhair", -1));
    EXPECT_TRUE(dns::face_sprite_exists(3, "oldm", 24));
    // Numbers can have gaps, as 24 exists while 23 does not, so a comparison with the highest
    // number cannot replace this lookup.
    EXPECT_FALSE(dns::face_sprite_exists(3, "oldm", 23));
    EXPECT_TRUE(dns::face_sprite_exists(1, "body", 0));
    EXPECT_FALSE(dns::face_sprite_exists(1, "body", 3));  // children share one body
    EXPECT_FALSE(dns::face_sprite_exists(3, "tail", 0));
}

struct like_parent_case {
    int child_sex, father_sex, mother_sex;
    bool like_is_father;
};

class LikeParent : public ::testing::TestWithParam<like_parent_case> {};

// The child follows one parent in body, brow, eye and mouth, with at most one of them its own, and
// takes all nine colours from the other. The ear may come from either.
TEST_P(LikeParent, PartsComeFromTheParentOfTheChildsSexAndColoursFromTheOther) {
    const like_parent_case c = GetParam();
    world_builder w;
    auto [f, m, child] = parents_and_child(w, c.father_sex, c.mother_sex, c.child_sex);
    // Parts both parents' sex codes can draw, distinct between the parents.
    set_colours(give_face(f, 1, 2, 3, 4, 0), 500);
    // Differs from the father's face in every part compared and in the ear, so each inherited
    // value can be traced to one parent.
    set_colours(give_face(m, 3, 4, 5, 6, 1), 600);
    const facerecord& like = c.like_is_father ? dns::personsface.at(f.id()) : dns::personsface.at(m.id());
    const facerecord& other = c.like_is_father ? dns::personsface.at(m.id()) : dns::personsface.at(f.id());

    platform::seed_random(3);
    int own_mouths = 0;
    for (int n = 0; n < 200; ++n) {
        // Emptied on every round, so that finding the child in it afterwards proves this call
        // queued the face.
        dns::saveface.clear();
        const facerecord face = dns::creatsonface(child.id());
        EXPECT_EQ(face[0], child.id());
        EXPECT_EQ(face[1], c.child_sex);
        int differing = 0;
        for (int e : {2, 4, 5, 6}) differing += face[e] != like[e] ? 1 : 0;
        EXPECT_LE(differing, 1);
        own_mouths += face[6] != like[6] ? 1 : 0;
        EXPECT_TRUE(face[3] == like[3] || face[3] == other[3]);
        EXPECT_TRUE(std::equal(face.begin() + 10, face.begin() + 19, other.begin() + 10));
        EXPECT_TRUE(dns::saveface.contains(child.id()));
    }
    // Two in five of 200 would be about 80; asking for more than 40 leaves room for chance,
    // including an own mouth that happens to equal the parent's.
    EXPECT_GT(own_mouths, 40);  // the child keeps its own mouth about two times in five
}

// In these rows the father is followed when his sex code is the child's, and the mother otherwise,
// even if hers does not match either, as in the last row.
INSTANTIATE_TEST_SUITE_P(Creatsonface, LikeParent,
                         ::testing::Values(like_parent_case{3, 3, 4, true}, like_parent_case{4, 3, 4, false},
                                           like_parent_case{3, 3, 3, true}, like_parent_case{4, 3, 3, false},
                                           like_parent_case{3, 4, 4, false}));

TEST(Creatsonface, PartsFromAParentOfTheOtherSexCodeAreHeldToTheChildsRanges) {
    world_builder w;
    auto [f, m, daughter] = parents_and_child(w, 3, 3, 4);
    // With mo cleared, the second parent can be found only through mo0. If that slot were not
    // read, the child would count as having one parent and get a random face.
    daughter.mo(-1);
    daughter.mo0(m.id());  // the biological mother-side parent counts before the legal one
    give_face(f, 2, 2, 2, 2);
    give_face(m, 9, 21, 48, 49);  // the highest parts of sexcode 3, beyond those of sexcode 4

    platform::seed_random(8);
    for (int n = 0; n < 50; ++n) {
        const facerecord face = dns::creatsonface(daughter.id());
        EXPECT_LE(face[2], dns::c_bodyn[1]);
        EXPECT_LE(face[4], dns::c_brown[1]);
        EXPECT_LE(face[5], dns::c_eyen[1]);
        EXPECT_LE(face[6], dns::c_moun[1]);
        // Each part taken from m is cut down to the highest number for sex code 4. At most one of
        // the four may be the child's own, so at least three must sit exactly at that limit.
        int inherited = 0;
        inherited += face[2] == dns::c_bodyn[1] ? 1 : 0;
        inherited += face[4] == dns::c_brown[1] ? 1 : 0;
        inherited += face[5] == dns::c_eyen[1] ? 1 : 0;
        inherited += face[6] == dns::c_moun[1] ? 1 : 0;
        EXPECT_GE(inherited, 3);
    }
}

TEST(Creatsonface, ACourtParentStillInItsColoursPassesThemOn) {
    world_builder w;
    auto [f, m, son] = parents_and_child(w, 3, 4, 3);
    // Rank and colours are both needed: f holds rank 80 and wears foriface0. The son has his sex
    // code and would otherwise take the colours of m, 610 to 618.
    w.hold_rank(f, 80);
    facerecord& court = give_face(f, 1, 1, 1, 1);
    std::copy(dns::foriface0.begin(), dns::foriface0.end(), court.begin() + 10);
    set_colours(give_face(m, 1, 1, 1, 1), 600);

    platform::seed_random(4);
    facerecord face = dns::creatsonface(son.id());
    EXPECT_TRUE(std::equal(dns::foriface0.begin(), dns::foriface0.end(), face.begin() + 10));

    // Out of the court's colours the rank alone passes nothing on.
    dns::personsface.at(f.id())[11] = 31;
    face = dns::creatsonface(son.id());
    EXPECT_TRUE(std::equal(face.begin() + 10, face.begin() + 19, dns::personsface.at(m.id()).begin() + 10));
}

// Only the father exists and has a face, so there is nothing to mix. The fallback uses the child's
// own sex code and the native colour range, and is queued like an inherited face.
TEST(Creatsonface, WithoutBothParentsFacesTheChildGetsARandomNativeFaceQueued) {
    world_builder w;
    person& f = w.add(3, 40);
    person& child = w.add(4, 0);
    child.fa(f.id());
    give_face(f, 1, 1, 1, 1);
    platform::seed_random(2);
    const facerecord face = dns::creatsonface(child.id());
    EXPECT_EQ(face[1], 4);
    EXPECT_TRUE(face[11] >= 34 && face[11] <= 129);
    EXPECT_TRUE(dns::saveface.contains(child.id()));
    // An id with no person behind it throws here, whereas checkface only logs it.
    EXPECT_THROW(dns::creatsonface(99), game_error);
}

struct facetocha_case {
    int sex, cha, brow, eye, mouth, expected;
};

class FaceToCharacter : public ::testing::TestWithParam<facetocha_case> {};

// facetocha looks at brow, eye and mouth in that order, each rule working on the cha left by the
// one before, and then removes tags that do not suit the result.
TEST_P(FaceToCharacter, RulesApplyInOrderAndUnfittingTraitsGo) {
    const facetocha_case c = GetParam();
    world_builder w;
    person& p = w.add(c.sex, 30);
    p.cha(c.cha);
    // Both tags are given in every case, so the checks below can see which one is taken away: 5
    // stays only with a final cha of 2, 6 only with 0, and an end value of 1 or 3 loses both.
    p.tags.add(5);
    p.tags.add(6);
    give_face(p, 0, c.brow, c.eye, c.mouth);
    dns::facetocha(p.id());
    EXPECT_EQ(p.cha(), c.expected);
    EXPECT_EQ(p.tags.contains(5), c.expected == 2);
    EXPECT_EQ(p.tags.contains(6), c.expected == 0);
}

// Order shows in the first row, where eye 13 raises cha from 0 and mouth 19 brings it back to 0.
// For sex code 4, eye 9 alone turns 3 into 1, but when brow 2 has already made it 0 the eye leaves
// it there.
INSTANTIATE_TEST_SUITE_P(Facetocha, FaceToCharacter,
                         ::testing::Values(facetocha_case{3, 0, 0, 13, 19, 0},  // eye 13 raises, mouth 19 lowers
                                           facetocha_case{3, 0, 0, 13, 4, 3},   // raised and kept
                                           facetocha_case{3, 2, 5, 0, 0, 0},    // brow 5 on a cha of 2
                                           facetocha_case{3, 1, 5, 0, 0, 1},    // brow 5 leaves cha 1
                                           facetocha_case{3, 3, 0, 18, 1, 1},
                                           facetocha_case{3, 2, 0, 0, 7, 2},    // nothing applies
                                           facetocha_case{4, 3, 2, 9, 0, 0},    // brow 2 first, then cha 0 stays
                                           facetocha_case{4, 3, 0, 9, 0, 1},
                                           facetocha_case{4, 0, 0, 1, 0, 1},
                                           facetocha_case{4, 3, 0, 0, 1, 1}));

TEST(Checkface, AnOldPersonsEyeWithoutAnOverlayGetsANewFace) {
    world_builder w;
    person& p = w.add(4, 50);
    give_face(p, 1, 1, 40, 1);  // eye 40: a sexcode-3 eye copied onto a face of sexcode 4
    platform::log_capture log;
    platform::seed_random(6);
    // At 50 the person needs an old-age overlay, and sex code 4 has none for eye 40. The whole
    // face is drawn again, not just the eye, and the new one is logged and queued.
    dns::checkface(p.id());
    const facerecord& face = dns::personsface.at(p.id());
    EXPECT_LE(face[5], dns::c_eyen[1]);
    EXPECT_EQ(face[1], 4);
    EXPECT_TRUE(log.contains("错误脸部0"));
    EXPECT_TRUE(dns::saveface.contains(p.id()));
}

// Three reasons to leave a face alone: an age of 45 is not yet past the limit, tag 0 exempts a
// person of 70, and eye 48 with mouth 49 do have overlays for sex code 3.
TEST(Checkface, FacesThatCanBeDrawnStayAsTheyAre) {
    world_builder w;
    person& young = w.add(4, 45);  // no old-age overlay until past 45
    person& ageless = w.add(4, 70);
    ageless.tags.add(0);
    person& sound = w.add(3, 70);
    give_face(young, 1, 1, 40, 1);
    give_face(ageless, 1, 1, 40, 1);
    give_face(sound, 1, 1, 48, 49, 7);  // a sprite merely missing from its atlas is no failure
    platform::log_capture log;
    for (const person* p : {&young, &ageless, &sound}) {
        // A copy, since checkface may change the stored record in place.
        const facerecord before = dns::personsface.at(p->id());
        dns::checkface(p->id());
        EXPECT_EQ(dns::personsface.at(p->id()), before);
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(dns::saveface.empty());
}

// Covers no record at all, a sex code without an atlas and a record of three entries. Each is
// replaced by a full record carrying the person's own sex code, so the 7 in the broken face is not
// taken over.
TEST(Checkface, MissingFacesAtlasesAndPersonsNeverFail) {
    world_builder w;
    person& faceless = w.add(3, 30);
    person& strange = w.add(3, 30);
    give_face(strange, 1, 1, 1, 1)[1] = 7;  // no atlas "body/c7"
    person& short_face = w.add(3, 30);
    dns::personsface.set(short_face.id(), facerecord{short_face.id(), 3, 1});
    platform::log_capture log;
    platform::seed_random(9);
    for (const person* p : {&faceless, &strange, &short_face}) {
        dns::checkface(p->id());
        ASSERT_TRUE(dns::personsface.contains(p->id()));
        EXPECT_EQ(dns::personsface.at(p->id()).size(), 46u);
        EXPECT_EQ(dns::personsface.at(p->id())[1], 3);
        EXPECT_TRUE(dns::saveface.contains(p->id()));
    }
    EXPECT_NO_THROW(dns::checkface(404));  // nobody under that id: logged only
    EXPECT_FALSE(dns::personsface.contains(404));
    // One line for each of the three repaired persons and one for the unknown id.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(Savenewface, QueuesTheWrappedTextUnderTheFacesId) {
    world_builder w;
    facerecord face(46, 0);
    face[0] = 12;
    face[1] = 3;
    dns::savenewface(face);
    face[2] = 5;
    dns::savenewface(face);
    // The id in entry 0 is the key, so the second call replaces the first text instead of adding
    // to it; the 5 in the text below shows that the later face is kept.
    ASSERT_EQ(dns::saveface.size(), 1u);
    EXPECT_EQ(dns::saveface.at(12).substr(0, 18), "{\"re\":[12,3,5,0,0,");
    // Reading the text back must give the same 46 entries, so the wrapper has to match what
    // myarray parses.
    myarray<int> back;
    ASSERT_TRUE(back.fromjson(dns::saveface.at(12)));
    EXPECT_EQ(*back.re, face);
}

// Brow and mouth change only if they are on a plain list, but an eye changes whenever it is not on
// the handsome one.
TEST(Beauty, PlainPartsAndEveryEyeOutsideTheListAreReplaced) {
    facerecord face(46, 0);
    face[1] = 3;
    face[2] = 4;  // in neither body list: stays
    face[4] = 2;  // a plain brow
    face[5] = 0;  // not a handsome eye
    face[6] = 0;  // a plain mouth
    // Used up in the order brow, eye, mouth, each draw being an index into the matching beauty
    // list. The body takes none; a draw spent on it would shift the other three.
    scripted_random draws({0, 1, 2});
    dns::beauty(face);
    EXPECT_EQ(face[2], 4);
    EXPECT_EQ(face[4], dns::beautybrow3[0]);
    EXPECT_EQ(face[5], dns::beautyeye3[1]);
    EXPECT_EQ(face[6], dns::beautymou3[2]);
}

TEST(Beauty, AHandsomeFaceOfSexcode4KeepsItsParts) {
    facerecord face(46, 0);
    face[1] = 4;
    face[2] = 1;
    face[4] = 4;
    face[5] = 3;
    face[6] = 6;
    const facerecord before = face;
    // The script is empty because a face that needs no change should ask for no draw.
    scripted_random none({});
    // The same object comes back, so the face is edited in place and calls can be chained.
    EXPECT_EQ(&dns::beauty(face), &face);
    EXPECT_EQ(face, before);
}

TEST(Ugly, EitherTheMouthOrTheEyeBecomesPlain) {
    facerecord face(46, 0);
    face[1] = 4;
    face[5] = 3;
    face[6] = 6;
    {
        // The first draw is the record entry to change, 6 for the mouth or 5 for the eye, and the
        // second is the index into the plain list for it: {6, 3} picks uglymou4[3]. The other part
        // is left as it was.
        scripted_random draws({6, 3});
        dns::ugly(face);
    }
    EXPECT_EQ(face[6], dns::uglymou4[3]);
    EXPECT_EQ(face[5], 3);
    {
        scripted_random draws({5, 9});
        dns::ugly(face);
    }
    EXPECT_EQ(face[5], dns::uglyeye4[9]);
}

}  // namespace

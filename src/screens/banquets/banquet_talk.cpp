/*
 * Finds the ordinary words of a banquet guest, used when the step has no special line for that
 * guest. read gathers the guest's ties to the ruler, the persons in the banquet's record, the
 * winner and a friend in the incident into one banquet_guest. repartytalk then passes it, with the
 * guest's cha, to first_line and the table of rows. A row pairs a condition with line numbers, and
 * some rows name a function that joins several texts into one sentence. The conditions work from
 * that banquet_guest and a few shared dns lists, so a new fact about the occasion belongs in read.
 */
#include "screens/banquets/banquet_talk.h"

#include <algorithm>

#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person_marks.h"

namespace talk {
namespace {

using b = banquet_guest;
using root::audience_lines::chance;
using root::audience_lines::ptalk;

std::string text(const std::string& key) { return dns::af.at(key); }
// The second half of a split text has the same number with _1 added: second_part(45) reads
// ptalk45_1. Texts are split this way when a name or pronoun stands in their middle.
std::string second_part(int n) { return text("ptalk" + std::to_string(n) + "_1"); }
// The pronoun for the other sex than the speaker's.
std::string other_sex_pronoun(const b& c) { return text(c.p.sex() == 3 ? "stype4" : "stype3"); }
std::string name_of(int id) { return dns::rename(id); }

bool tag(const b& c, int t) { return c.p.tags.contains(t); }
// Fifteen is the last young age; guests under 4 also have a row of their own near the top of the
// table.
bool young(const b& c) { return c.p.age() < 16; }
bool job_is(const b& c, int j) { return c.p.job() == j; }
// The test for -1 keeps a guest whose mo() is -1 from passing as the ruler's child when there is
// no ruler.
bool rulers_child(const b& c) { return c.ruler != -1 && c.p.mo() == c.ruler; }
// Goes by the post alone: the guest's job() has to be one of those in localminister.
bool governor(const b& c) {
    return std::find(dns::localminister.begin(), dns::localminister.end(), c.p.job()) != dns::localminister.end();
}
// A host of -1 is the court, or a record too short to name one, and matches no guest.
bool is_host(const b& c) { return c.host != -1 && c.p.id() == c.host; }
// second is the third entry of the record, and its role changes with the kind: one of the couple
// at a wedding (7), the celebrant (8), the general (9), the child (10) or the deceased (11).
bool is_second(const b& c) { return c.second != -1 && c.p.id() == c.second; }
bool has_winner(const b& c) { return c.winner != -1; }
// has_winner is tested first so that a winner of -1 is not compared with an id.
bool is_winner(const b& c) { return has_winner(c) && c.p.id() == c.winner; }
bool kind_is(const b& c, int k) { return c.kind == k; }
// Two ways lead here: love of 70 with the shared_bed mark, or love of 30 for the ruler's partner.
// Love 45 is thus enough for a partner but not for a guest who only has the mark. Holders of job 9
// are left out on both ways, since that test stands outside the brackets.
bool intimate(const b& c) {
    return ((c.love >= 70 && c.p.flags.contains(mark::shared_bed)) || (c.love >= 30 && c.partner)) && !job_is(c, 9);
}
bool spouse_of_wedding(const b& c) {
    return kind_is(c, 7) && c.p.id() != -1 && (c.p.id() == c.second || c.p.id() == c.third);
}

// ---- sayings that are more than one text ----

std::string friend_named(int, const b& c) {
    // The line number is ignored: half the time ptalk0 stands before the friend's name, otherwise
    // ptalk1 stands after it. That is why the row lists only 0 and names ptalk1 separately. The
    // row's condition ensures that friend_in_incident is not -1 here.
    const std::string name = name_of(c.friend_in_incident);
    return chance(0.5f) ? ptalk(0) + name : name + ptalk(1);
}
// second is the deceased here, and 470 is the one line of its row that needs dns::ta of the
// deceased in front.
std::string mourning_with_pronoun(int n, const b& c) {
    return n == 470 ? dns::ta(c.second) + ptalk(470) : ptalk(n);
}
// The place of dname depends on the number: between the two parts of 45 and 46, and in front of
// 47. A new line that needs dname has to be added here, or it comes out without it.
std::string with_dynasty(int n, const b&) {
    const std::string dname = dns::helps["dname"];
    if (n == 45 || n == 46) return ptalk(n) + dname + second_part(n);
    if (n == 47) return dname + ptalk(47);
    return ptalk(n);
}
// Only 28, 29 and 378 are split around the pronoun. The other numbers of the rows that use this
// function are whole texts and have no second part to look up.
std::string with_other_pronoun(int n, const b& c) {
    return n == 28 || n == 29 || n == 378 ? ptalk(n) + other_sex_pronoun(c) + second_part(n) : ptalk(n);
}
std::string wedding_love(int n, const b& c) {
    if (n != 472) return ptalk(n);
    return ptalk(472) + dns::ta(c.love_second >= 70 ? c.third : c.second) + ptalk(3);
}
std::string gathering_winner(int n, const b& c) {
    return n == 190 ? ptalk(190) + name_of(c.winner) : name_of(c.winner) + ptalk(n);
}
std::string cohost_winner(int n, const b& c) {
    return n == 264 ? ptalk(264) + name_of(c.winner) + second_part(264) : name_of(c.winner) + ptalk(n);
}
// Both numbers of its row, 233 and 234, follow the name, so n needs no test.
std::string gifted_winner(int n, const b& c) { return name_of(c.winner) + ptalk(n); }

const numbers toddler_lines{3, 2, 433, 498, 499};

// The kinds a row serves.
template <int... K>
bool in_kinds(const b& c) {
    // Folds into one comparison for each K, joined by ||: in_kinds<2, 7> holds for kind 2 or 7.
    // With the kinds as template arguments, the functions built on this take the guest alone,
    // which lets a row use them directly as its condition.
    return ((c.kind == K) || ...);
}
// The office lines of the household servants.
template <int... K>
bool steward(const b& c) {
    return in_kinds<K...>(c) && job_is(c, 6);
}
// Asks for sex 4 besides job 7, the narrower of the two conditions on that job.
template <int... K>
bool maid(const b& c) {
    return in_kinds<K...>(c) && job_is(c, 7) && c.p.sex() == 4;
}
// Does not look at the sex, so it holds for maids too. The maid's row has to stay ahead of the
// manservant's, or 312 would take the place of 309.
template <int... K>
bool manservant(const b& c) {
    return in_kinds<K...>(c) && job_is(c, 7);
}
template <int... K>
bool groom(const b& c) {
    return in_kinds<K...>(c) && job_is(c, 8);
}
// The kinds that end in the common lines.
bool common_kind(const b& c) { return in_kinds<2, 7, 8, 9, 10>(c); }

// The order of the rows matters: narrow conditions stand ahead of wider ones they overlap, as a
// tagged guest at the year's end also meets the plain year's-end condition. Where a row has four
// lists, they stand for cha 0 to 3; the spring row for a defect leaves 0 and 2 empty because its
// condition admits only 1 and 3. Keys in a row's closing braces are texts its function reads
// beyond the listed numbers, so adding 46 to the courtier row for tag 6 calls for ptalk46_1 there
// too.
const row<b> rows[] = {
    {"a speech defect", [](const b& c) { return tag(c, 16); }, any({1107})},
    {"a small child", [](const b& c) { return c.p.age() < 4; }, any(toddler_lines)},
    {"a disloyal child or grandchild of the ruler",
     [](const b& c) { return !c.loyal && (rulers_child(c) || c.p.isgson()); }, any({3})},
    {"the incident, a friend in it", [](const b& c) { return c.friend_in_incident != -1; }, any({0}), 0.1f, 0,
     friend_named, {"ptalk1"}},
    {"ill", [](const b& c) { return tag(c, 17); }, any({489, 490, 491}), 0.3f},
    {"disloyal", [](const b& c) { return !c.loyal; }, any({3})},

    // The funeral.
    {"funeral: a child", [](const b& c) { return kind_is(c, 11) && young(c); }, each(2, 3, 2, 4)},
    {"funeral: an attendant", [](const b& c) { return kind_is(c, 11) && job_is(c, 9); }, any({5})},
    {"funeral: loved the deceased", [](const b& c) { return kind_is(c, 11) && c.love_second >= 70; },
     any({469, 470, 471, 3}), 0.0f, 0, mourning_with_pronoun},
    {"funeral: the ruler's own, of the family",
     [](const b& c) {
         // Guests who neither love the ruler at 70 nor are the ruler's partner leave here, before
         // the family list is built.
         if (!kind_is(c, 11) || !(c.love >= 70 || c.partner)) return false;
         // dress in banquet_hall.cpp makes the same call to choose who wears costume 105, so both
         // agree on who belongs to the family.
         const auto fami = dns::getfami1(c.second, true, true);
         return std::find(fami.begin(), fami.end(), c.p.id()) != fami.end();
     },
     any({123})},
    {"funeral: words of comfort", [](const b& c) { return kind_is(c, 11); }, any({6, 40, 41, 42, 84, 85, 389}),
     0.3f},
    {"funeral: silence", [](const b& c) { return kind_is(c, 11); }, any({3})},

    // Those close to the ruler.
    {"intimate at the year's end", [](const b& c) { return intimate(c) && kind_is(c, 0); }, any({396, 397}), 0.5f},
    {"intimate, tag 5", [](const b& c) { return intimate(c) && tag(c, 5); }, any({126, 127})},
    {"intimate, tag 6", [](const b& c) { return intimate(c) && tag(c, 6); }, any({124, 125})},
    {"intimate", intimate, {{{11, 128}, {12, 53}, {11}, {13, 129}}}},
    {"loves the ruler", [](const b& c) { return c.love >= 70 && !job_is(c, 9); }, each(15, 16, 17, 14)},

    // Ordinary guests.
    {"a foreign courtier, tag 6", [](const b& c) { return c.p.pjob() >= 80 && tag(c, 6); },
     any({45, 49, 51, 130, 131, 132}), 0.5f, 0, with_dynasty, {"ptalk45_1"}},
    {"a foreign courtier", [](const b& c) { return c.p.pjob() >= 80 && !tag(c, 6); },
     any({45, 46, 47, 48, 49, 50, 51, 52}), 0.5f, 0, with_dynasty, {"ptalk45_1", "ptalk46_1"}},
    {"a young grandchild of the ruler", [](const b& c) { return !rulers_child(c) && c.p.isgson() && young(c); },
     any({516, 517, 518})},
    {"a grandchild of the ruler", [](const b& c) { return !rulers_child(c) && c.p.isgson(); }, any({522, 524, 525})},
    {"a governor's thanks", [](const b& c) { return !rulers_child(c) && governor(c); }, any({398}), 0.1f},
    {"a guest's courtesy", [](const b& c) { return !rulers_child(c) && !governor(c); },
     {{{84, 10, 85, 389}, {84, 10, 85, 95, 389}, {84, 10, 85, 389}, {84, 10, 85, 389}}}, 0.1f},
    {"the ruler's young child", [](const b& c) { return rulers_child(c) && young(c); }, any({64, 65, 66, 510}), 0.3f},
    {"the ruler's child", [](const b& c) { return rulers_child(c) && !young(c); }, any({64, 67, 68, 69}), 0.3f},

    // By the banquet's kind. The year's end.
    {"year's end: the young", [](const b& c) { return kind_is(c, 0) && young(c); },
     {{{21, 171, 176}, {18, 173, 174}, {19, 171, 175}, {20, 172, 175}}}},
    {"year's end, tag 5", [](const b& c) { return kind_is(c, 0) && tag(c, 5); },
     any({24, 26, 27, 29, 30, 34, 35, 154, 163, 165, 166}), 0.0f, 0, with_other_pronoun, {"ptalk29_1"}},
    {"year's end, tag 6", [](const b& c) { return kind_is(c, 0) && tag(c, 6); },
     any({31, 32, 155, 156, 157, 158, 159, 164})},
    {"year's end", [](const b& c) { return kind_is(c, 0); },
     {{{24, 28, 29, 31, 32, 35, 163, 167, 168, 169, 170},
       {22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 35, 154, 160, 161, 162, 163, 183},
       {22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 154, 163, 179, 180},
       {22, 23, 25, 26, 28, 29, 30, 32, 33, 34, 35, 154, 163, 177, 178, 179, 180, 181, 182}}},
     0.0f, 0, with_other_pronoun, {"ptalk28_1", "ptalk29_1"}},

    // Midsummer.
    {"midsummer: the young", [](const b& c) { return kind_is(c, 1) && young(c); }, each(7, 9, 133, 8)},
    {"midsummer, tag 5", [](const b& c) { return kind_is(c, 1) && tag(c, 5); }, any({137, 138, 139})},
    {"midsummer, tag 6", [](const b& c) { return kind_is(c, 1) && tag(c, 6); }, any({134, 135, 136, 147, 317})},
    {"midsummer", [](const b& c) { return kind_is(c, 1); },
     {{{36, 39, 140, 141, 144, 147, 317},
       {38, 39, 43, 44, 142, 143, 317},
       {37, 38, 43, 144, 140, 145, 146},
       {43, 148, 149, 150, 151, 152, 153}}}},

    // Spring, the young who may marry.
    {"spring, tag 5", [](const b& c) { return kind_is(c, 3) && tag(c, 5); }, any({357, 358, 359, 360, 377})},
    {"spring, tag 6", [](const b& c) { return kind_is(c, 3) && tag(c, 6); }, any({353, 354, 355, 356, 376})},
    {"spring, with a defect", [](const b& c) { return kind_is(c, 3) && tag(c, 13) && (c.p.cha() == 1 || c.p.cha() == 3); },
     {{{}, {365, 366, 367, 368}, {}, {369, 370, 372, 373}}}},
    {"spring", [](const b& c) { return kind_is(c, 3); },
     {{{361, 362, 363, 364, 375},
       {365, 366, 367, 368, 374},
       {378, 379, 380, 381, 382},
       {369, 370, 371, 372, 373}}},
     0.0f, 0, with_other_pronoun, {"ptalk378_1"}},

    // A gathering at a host's house, its contest.
    {"gathering: the young", [](const b& c) { return kind_is(c, 4) && young(c); }, each(54, 55, 56, 57)},
    {"gathering: the winner, tag 6", [](const b& c) { return kind_is(c, 4) && is_winner(c) && tag(c, 6); },
     any({184})},
    {"gathering: the winner", [](const b& c) { return kind_is(c, 4) && is_winner(c); }, each(185, 186, 187, 188)},
    {"gathering: of the winner", [](const b& c) { return kind_is(c, 4) && has_winner(c); }, any({189, 190}), 0.1f, 0,
     gathering_winner},
    {"gathering, tag 5", [](const b& c) { return kind_is(c, 4) && tag(c, 5); },
     any({100, 101, 102, 106, 195, 196, 197})},
    {"gathering, tag 6", [](const b& c) { return kind_is(c, 4) && tag(c, 6); },
     any({96, 101, 103, 106, 191, 192, 193, 194})},
    {"gathering, quiet with a defect", [](const b& c) { return kind_is(c, 4) && c.p.cha() == 3 && tag(c, 13); },
     any({97, 102, 206, 208, 209, 210, 211, 212})},
    {"gathering", [](const b& c) { return kind_is(c, 4); },
     {{{96, 97, 98, 99, 100, 101, 103, 106, 199, 200, 201},
       {104, 96, 97, 98, 99, 100, 101, 105, 107, 198, 202},
       {96, 99, 100, 101, 102, 103, 105, 106, 107, 204, 205},
       {97, 102, 206, 207, 208, 209, 210, 211, 212}}}},

    // A gathering with a co-host.
    {"co-hosted: the young", [](const b& c) { return kind_is(c, 5) && young(c); }, each(59, 60, 61, 62)},
    {"co-hosted: an attendant", [](const b& c) { return kind_is(c, 5) && job_is(c, 9); }, any({63})},
    {"co-hosted: the winner, tag 5", [](const b& c) { return kind_is(c, 5) && is_winner(c) && tag(c, 5); },
     any({259})},
    {"co-hosted: the winner, tag 6", [](const b& c) { return kind_is(c, 5) && is_winner(c) && tag(c, 6); },
     any({258})},
    {"co-hosted: the winner", [](const b& c) { return kind_is(c, 5) && is_winner(c); }, each(260, 261, 262, 263)},
    {"co-hosted: of the winner", [](const b& c) { return kind_is(c, 5) && has_winner(c); }, any({264, 265}), 0.1f, 0,
     cohost_winner, {"ptalk264_1"}},
    {"co-hosted, tag 5", [](const b& c) { return kind_is(c, 5) && tag(c, 5); },
     any({108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120})},
    {"co-hosted, tag 6", [](const b& c) { return kind_is(c, 5) && tag(c, 6); },
     any({213, 214, 215, 216, 217, 218})},
    {"co-hosted", [](const b& c) { return kind_is(c, 5); },
     {{{108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120, 219},
       {108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120, 220},
       {108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120},
       {116, 117, 220, 221, 222, 223, 224, 225, 226}}}},

    // A gathering of the gifted.
    {"gifted: the winner, tag 5", [](const b& c) { return kind_is(c, 6) && is_winner(c) && tag(c, 5); }, any({227})},
    {"gifted: the winner, tag 6", [](const b& c) { return kind_is(c, 6) && is_winner(c) && tag(c, 6); }, any({228})},
    {"gifted: the winner", [](const b& c) { return kind_is(c, 6) && is_winner(c); }, each(229, 230, 231, 232)},
    {"gifted: of the winner", [](const b& c) { return kind_is(c, 6) && has_winner(c); }, any({233, 234}), 0.1f, 0,
     gifted_winner},
    {"gifted, tag 5", [](const b& c) { return kind_is(c, 6) && tag(c, 5); }, any({240, 243, 241, 242, 244, 245, 316})},
    {"gifted, tag 6 with a defect", [](const b& c) { return kind_is(c, 6) && tag(c, 6) && tag(c, 13); },
     any({235, 236, 237, 248})},
    {"gifted, tag 6", [](const b& c) { return kind_is(c, 6) && tag(c, 6); }, any({235, 236, 237, 238, 239, 248})},
    {"gifted", [](const b& c) { return kind_is(c, 6); },
     {{{249, 250, 251, 252, 248, 244, 316},
       {246, 247, 253, 254, 255, 256, 244, 245, 242, 241, 316},
       {241, 242, 243, 244, 245, 257, 316},
       {266, 267, 268, 269, 270, 271, 272}}}},

    // The family banquets and the autumn banquet: the host first.
    {"the host", [](const b& c) { return common_kind(c) && is_host(c); }, each(313, 315, 311, 314)},
    {"the wedding: a cold spouse",
     [](const b& c) {
         if (!spouse_of_wedding(c)) return false;
         // Takes the speaker's love for the other one of the couple. In a record {7, -1, 12, 15},
         // guest 12 is second, so love_third, the love for 15, is what counts.
         const int other_love = c.p.id() == c.second ? c.love_third : c.love_second;
         return other_love < 30 && !tag(c, 12);
     },
     any({3})},
    {"the wedding: a spouse", spouse_of_wedding, any({284})},
    {"the wedding: loves a spouse",
     [](const b& c) { return kind_is(c, 7) && (c.love_second >= 70 || c.love_third >= 70); },
     any({3, 472, 473, 474, 475}), 0.0f, 0, wedding_love},
    {"the birthday: the celebrant", [](const b& c) { return kind_is(c, 8) && is_second(c); }, any({295})},
    {"the birthday: an attendant", [](const b& c) { return kind_is(c, 8) && job_is(c, 9); }, any({63})},
    {"the victory: the general", [](const b& c) { return kind_is(c, 9) && is_second(c); }, any({300})},
    {"the first birthday: the child", [](const b& c) { return kind_is(c, 10) && is_second(c); }, any({304})},
    {"a steward", steward<7, 8, 9, 10>, any({308})},
    {"a maid", maid<7, 8, 9, 10>, any({309})},
    {"a manservant", manservant<7, 8, 9, 10>, any({312})},
    {"a groom", groom<7, 8, 9, 10>, any({310})},
    {"the wedding, tag 5", [](const b& c) { return kind_is(c, 7) && tag(c, 5); }, any({286}), 0.2f},
    {"the wedding, tag 6", [](const b& c) { return kind_is(c, 7) && !tag(c, 5) && tag(c, 6); },
     any({285, 287, 288, 289, 290}), 0.2f},
    {"the wedding, warm with a defect",
     [](const b& c) { return kind_is(c, 7) && !tag(c, 5) && !tag(c, 6) && c.p.cha() == 1 && tag(c, 13); },
     any({287, 288, 290, 292}), 0.2f},
    {"the wedding",
     [](const b& c) { return kind_is(c, 7) && !tag(c, 5) && !tag(c, 6) && !(c.p.cha() == 1 && tag(c, 13)); },
     {{{287, 288, 299}, {287, 288, 290, 291, 292}, {287, 288, 289, 290, 299}, {287, 289, 293, 294}}}, 0.2f},
    {"the birthday", [](const b& c) { return kind_is(c, 8); }, any({296, 297, 298, 299}), 0.2f},
    {"the victory", [](const b& c) { return kind_is(c, 9); }, any({299, 301, 302, 303}), 0.2f},
    {"the first birthday, with a defect", [](const b& c) { return kind_is(c, 10) && !tag(c, 6) && tag(c, 13); },
     any({306, 307}), 0.2f},
    {"the first birthday", [](const b& c) { return kind_is(c, 10) && !tag(c, 6) && !tag(c, 13); },
     any({305, 306, 307}), 0.2f},

    // The common lines.
    {"common: the young", [](const b& c) { return common_kind(c) && young(c); },
     {{{70, 71, 72}, {73, 74, 75, 76}, {77, 78, 79, 72}, {80, 81, 82, 83}}}},
    {"common: a steward", steward<2, 7, 8, 9, 10>, any({308})},
    {"common: a maid", maid<2, 7, 8, 9, 10>, any({309})},
    {"common: a manservant", manservant<2, 7, 8, 9, 10>, any({312})},
    {"common: a groom", groom<2, 7, 8, 9, 10>, any({310})},
    {"common, tag 5", [](const b& c) { return common_kind(c) && tag(c, 5); },
     any({345, 346, 347, 348, 336, 334, 332})},
    {"common, tag 6", [](const b& c) { return common_kind(c) && tag(c, 6); },
     any({340, 341, 342, 343, 344})},
    {"common", nullptr,
     {{{318, 319, 320, 321, 322, 323, 324, 386, 384},
       {325, 326, 327, 328, 329, 387, 388, 348},
       {330, 331, 332, 333, 333, 334, 335, 336, 384, 385, 352, 348, 347},
       {337, 338, 339, 349, 350, 351, 352}}}},
};

// Loyalty is read at two thresholds: 0 or more toward the ruler makes the guest loyal, while a
// friend in the incident takes at least 1.
banquet_guest read(int pid) {
    person& p = dns::person_at(pid);
    const int ruler = dns::kingid();
    // Records differ in length, and an absent entry reads as -1. For {8, -1, 57} the kind is 8,
    // the host is the court, second is 57 and third is -1.
    auto element = [](std::size_t i) { return i < dns::partycontent.size() ? dns::partycontent[i] : -1; };
    int friend_id = -1;
    // An incident counts only while partyevent is 1 to 4. Otherwise friend_id stays -1, which
    // closes the friend's row to this guest.
    if (dns::partyevent >= 1 && dns::partyevent <= 4)
        for (int id : dns::partype)
            if (id != -1 && p.getloyalty(id) >= 1) {
                // The first match in the order of partype is kept, even if the guest has more
                // loyalty to a later one.
                friend_id = id;
                break;
            }
    const int second = element(2), third = element(3);
    // The values fill banquet_guest by position, so their order has to follow its declaration.
    // Swapping second and third, for example, would still compile and mix up the couple. An absent
    // second or third counts as love 0, which keeps the rows that ask for love of 70 shut.
    return {p,
            ruler,
            p.getlove(ruler),
            p.getloyalty(ruler) >= 0,
            ruler != -1 && p.par() == ruler,
            element(0),
            element(1),
            second,
            third,
            dns::partywiner,
            friend_id,
            second == -1 ? 0 : p.getlove(second),
            third == -1 ? 0 : p.getlove(third)};
}

}  // namespace

// The span views the table itself, which lives as long as the program, so a caller may keep it.
std::span<const row<banquet_guest>> banquet_talk_rows() { return rows; }

}  // namespace talk

namespace root {

// The result of first_line is dereferenced without a test, which relies on the end of the table:
// the row "common" has no condition and a filled list for each of the four cha values. New rows
// therefore belong above it, and none of its lists may be emptied.
std::string repartytalk(int p0) {
    const talk::banquet_guest c = talk::read(p0);
    // The last row holds for everyone.
    return *talk::first_line(talk::banquet_talk_rows(), c, c.p.cha());
}

}  // namespace root

/*
 * Picks a person's greeting by walking ordered tables of rules. The read function gathers the
 * facts about speaker, ruler and visit into one greeting, which the row tests then share. For a
 * visit, removetalk tries the encounter rows first and, if they yield nothing, goes on to
 * removetalk0, which reads the facts again without the encounter and uses the everyday rows. The
 * order of the rows is part of the logic, because many tests are broad and count on earlier rows
 * having taken the special cases.
 */
#include "screens/banquets/greetings.h"

#include "shell/resources.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person_marks.h"

namespace talk {
namespace {

using g = greeting;
using root::audience_lines::ptalk;

// Stands first in both tables, so it outranks encounter, kinship and season alike.
bool defect(const g& c) { return c.p.tags.contains(16); }
bool toddler(const g& c) { return c.p.age() < 4; }
// Also true of those under 4, so the small child's row has to come before the rows that use this
// test.
bool young(const g& c) { return c.p.age() < 16; }
// Loyalty 0 still counts as loyal; disloyalty begins at -1.
bool loyal(const g& c) { return c.loyalty >= 0; }
bool disloyal(const g& c) { return !loyal(c); }
bool ill(const g& c) { return c.p.tags.contains(17); }
bool tag5(const g& c) { return c.p.tags.contains(5); }
bool tag6(const g& c) { return c.p.tags.contains(6); }
bool bedded(const g& c) { return c.p.flags.contains(mark::shared_bed); }

// Without the check for -1, a person whose mo() is -1 would pass as the ruler's child while there
// is no ruler.
bool rulers_child(const g& c) { return c.ruler != -1 && c.p.mo() == c.ruler; }
bool father_lives(const g& c) { return dns::checklive(c.p.fa()); }
// Love of 70 is enough for anyone, 30 for the partner, and loyalty is needed in both cases. With
// love 45 and loyalty 0 the partner is fond and another person is not; with love 90 and loyalty -1
// nobody is.
bool fond(const g& c) { return loyal(c) && (c.love >= 70 || (c.love >= 30 && c.partner)); }
bool loyal_partner(const g& c) { return c.partner && loyal(c); }
// Both ends count and the range cannot wrap past the year's end, which is why the winter row tests
// months 11 to 12 and month 1 separately.
bool in_months(const g& c, int from, int to) { return c.month >= from && c.month <= to; }

// The encounter's participants.
bool is_p0(const g& c) { return c.p0 != -1 && c.p.id() == c.p0; }
bool is_p1(const g& c) { return c.p1 != -1 && c.p.id() == c.p1; }
// Outside an encounter the code is -1, which no row asks for, so the encounter rows all fail then.
bool code_is(const g& c, int code) { return c.code == code; }

// Persons of the preset cast who have audience lines of their own while its first ruler reigns.
template <int id>
bool cast_member(const g& c) {
    // Under any other ruler, or outside an audience, these persons drop to the general rows
    // further down.
    return c.istalk && c.ruler == 1 && c.p.id() == id;
}
// Both bounds are included; 1 << 30 serves as an open upper end.
template <int lo, int hi>
bool talk_rank(const g& c) {
    return c.istalk && c.p.pjob() >= lo && c.p.pjob() <= hi;
}

// "ptalk" + n spoken after the title and name of the participant named.
std::string after_p0_title(int n, const g& c) { return dns::renamepjob(c.p0) + ptalk(n); }
// The stronger consort names the weaker one in the middle of one line.
std::string stronger_consort(int n, const g& c) {
    // Of the four lines only 1089 is built from parts: its first half, the title and name of p1,
    // then "ptalk1089_1". The row names that extra key because its number list alone does not
    // reveal it.
    if (n != 1089) return ptalk(n);
    return ptalk(1089) + dns::renamepjob(c.p1) + dns::af.at("ptalk1089_1");
}
std::string weaker_consort(int n, const g& c) { return n == 1091 || n == 1093 ? after_p0_title(n, c) : ptalk(n); }
std::string mourning_the_mother(int n, const g& c) { return n == 1105 || n == 1107 ? after_p0_title(n, c) : ptalk(n); }

const numbers toddler_lines{3, 2, 433, 498, 499};
const numbers courtesy{10, 84, 85, 389};
const numbers courtesy_plain{10, 84, 85, 95, 389};

const row<g> place_rows[] = {
    {"a speech defect", defect, any({3})},
    {"a small child", toddler, any(toddler_lines)},
    {"not loyal", disloyal, any({3})},
    {"the new acquaintance", [](const g& c) { return code_is(c, 0) && is_p0(c); }, each(1075, 1076, 1077, 1078)},
    {"the ruler's only spouse here", [](const g& c) { return code_is(c, 1) && c.p1 == -1 && is_p0(c); },
     each(1067, 1068, 1069, 1070)},
    {"the first of two spouses", [](const g& c) { return code_is(c, 1) && is_p0(c); }, each(1059, 1060, 1061, 1062)},
    {"the second of two spouses", [](const g& c) { return code_is(c, 1) && is_p1(c); }, each(1063, 1064, 1065, 1066)},
    {"the resident's welcome", [](const g& c) { return code_is(c, 2) && is_p0(c); }, each(1071, 1072, 1073, 1074)},
    {"the first of two consorts at odds", [](const g& c) { return code_is(c, 3) && is_p0(c); },
     each(1079, 1080, 1081, 1082)},
    {"the second of two consorts at odds", [](const g& c) { return code_is(c, 3) && is_p1(c); },
     each(1083, 1084, 1085, 1086)},
    {"the mother of the newborn", [](const g& c) { return code_is(c, 4) && is_p0(c); }, each(1098, 1099, 1100, 1101)},
    {"the stronger consort", [](const g& c) { return code_is(c, 5) && is_p0(c); }, each(1087, 1088, 1089, 1090), 0.0f,
     0, stronger_consort, {"ptalk1089_1"}},
    {"the weaker consort", [](const g& c) { return code_is(c, 5) && is_p1(c); }, each(1091, 1092, 1093, 1094), 0.0f, 0,
     weaker_consort},
    {"others at the birth", [](const g& c) { return code_is(c, 4); }, any({1095, 1096, 1097})},
    {"mourning a mother dead in childbirth", [](const g& c) { return code_is(c, 6); },
     any({1102, 1103, 1104, 1105, 1106, 1107, 1108, 3}), 0.0f, 0, mourning_the_mother},
};

// The seasonal pairs, by the month and the character; the chance is taken whenever the rule is reached.
constexpr int season = 1;

// Kinship precedes feelings, and within it the narrower row comes first: the grown child's rows do
// not test age and rely on the young child's rows above. Past the hostile row anyone who is not
// the partner has loyalty 0 or more. A row with a chance (0.2 for a season, 0.3 for illness) can
// be passed over though its test holds, so later rows must suit that person too: a loyal partner
// in month 5 who misses summer may still be greeted as fond. A partner with loyalty from -30 to -1
// is neither fond nor bitter and reaches the plain partner rows.
const row<g> everyday_rows[] = {
    {"a speech defect", defect, any({3})},
    {"a small child", toddler, any(toddler_lines)},
    {"the ruler's young child, the father alive",
     [](const g& c) { return rulers_child(c) && young(c) && father_lives(c); },
     any({64, 65, 66, 510, 511, 512, 514, 519, 520, 521, 513})},
    {"the ruler's young child", [](const g& c) { return rulers_child(c) && young(c); },
     any({64, 65, 66, 510, 511, 512, 514, 519, 520, 521})},
    {"the ruler's grown child, the father alive", [](const g& c) { return rulers_child(c) && father_lives(c); },
     any({1109, 1110, 1111, 509, 513})},
    {"the ruler's grown child", rulers_child, any({1109, 1110, 1111, 509})},
    {"the ruler's young grandchild", [](const g& c) { return c.p.isgson() && young(c); },
     any({519, 520, 521, 522, 516, 517, 518})},
    {"the ruler's grandchild", [](const g& c) { return c.p.isgson(); }, any({522, 524, 525})},
    {"an attendant", [](const g& c) { return c.p.job() == 9; }, any({2371, 2372, 2373})},
    {"hostile, not the partner", [](const g& c) { return !c.partner && disloyal(c); }, each(2426, 2427, 2428, 2429)},
    {"spring", [](const g& c) { return loyal_partner(c) && in_months(c, 2, 4); },
     {{{1030, 1047}, {1028, 1050}, {1027, 1048}, {1029, 1049}}}, 0.2f, season},
    {"summer", [](const g& c) { return loyal_partner(c) && in_months(c, 5, 7); },
     {{{1031, 1046}, {1032, 1044}, {1037, 1046}, {1034, 1045}}}, 0.2f, season},
    {"autumn", [](const g& c) { return loyal_partner(c) && in_months(c, 8, 10); },
     {{{1035, 1052}, {1036, 1053}, {1037, 1054}, {1038, 1051}}}, 0.2f, season},
    {"winter", [](const g& c) { return loyal_partner(c) && (in_months(c, 11, 12) || c.month == 1); },
     {{{1039, 1055}, {1040, 1056}, {1041, 1057}, {1043, 1042, 1058}}}, 0.2f, season},
    {"fond and ill", [](const g& c) { return fond(c) && ill(c); }, each(485, 486, 487, 488)},
    {"fond, shared the bed, tag 5", [](const g& c) { return fond(c) && bedded(c) && tag5(c); }, any({1000, 1006})},
    {"fond, shared the bed, tag 6", [](const g& c) { return fond(c) && bedded(c) && tag6(c); }, any({1001, 1007})},
    {"fond, shared the bed", [](const g& c) { return fond(c) && bedded(c); },
     {{{1002, 1008}, {1003, 1009}, {1004, 1010}, {1005, 1011}}}},
    {"fond, tag 5", [](const g& c) { return fond(c) && tag5(c); }, any({1012})},
    {"fond, tag 6", [](const g& c) { return fond(c) && tag6(c); }, any({1013})},
    {"fond", fond, each(1014, 1015, 1016, 1017)},
    {"a bitter partner", [](const g& c) { return c.partner && c.loyalty < -30; }, each(493, 494, 495, 496)},
    {"the partner, tag 5", [](const g& c) { return c.partner && tag5(c); }, any({1018})},
    {"the partner, tag 6", [](const g& c) { return c.partner && tag6(c); }, any({1019})},
    {"the partner", [](const g& c) { return c.partner; }, each(1020, 1021, 1022, 1023)},
    {"ill", ill, any({489, 490, 491, 492}), 0.3f},
    {"a palace attendant", [](const g& c) { return c.p.job() == 10; }, any({1018, 1024, 1025, 1026})},
    {"in audience: person 2", cast_member<2>, any({2374, 2375, 2376, 2377})},
    {"in audience: person 287", cast_member<287>, any({2378, 2379, 2380, 2381})},
    {"in audience: person 288", cast_member<288>, any({2382, 2383, 2384, 2385})},
    {"in audience: person 289", cast_member<289>, any({2386, 2387, 2388, 2389})},
    {"in audience: person 290", cast_member<290>, any({2390, 2391, 2392, 2393})},
    {"in audience: person 291", cast_member<291>, any({2394, 2395, 2396, 2397})},
    {"in audience: the first foreign court", talk_rank<80, 89>, any({2414, 2415, 2416, 2417})},
    {"in audience: the second foreign court", talk_rank<90, 99>, any({2418, 2419, 2420, 2421})},
    {"in audience: a rank of 100 or more", talk_rank<100, 1 << 30>, any({2422, 2423, 2424, 2425})},
    {"in audience: the young", [](const g& c) { return c.istalk && young(c); }, any({2430, 2431, 2432, 2433})},
    {"in audience", [](const g& c) { return c.istalk; },
     {{{2398, 2399, 2400, 2401}, {2402, 2403, 2404, 2405}, {2406, 2407, 2408, 2409}, {2410, 2411, 2412, 2413}}}},
    {"the palace greeting", nullptr, {{courtesy, courtesy_plain, courtesy, courtesy}}},
};

greeting read(int pid, bool istalk, bool at_place) {
    person& p = dns::person_at(pid);
    const int ruler = dns::kingid();
    const bool visit = at_place && dns::partyevent != -1;
    // A place the encounter has not filled reads as -1, which is how a lone spouse is recognised:
    // with dns::partype holding just 12, p0 is 12 and p1 is -1.
    auto participant = [&](std::size_t i) { return visit && i < dns::partype.size() ? dns::partype[i] : -1; };
    // The values go in by position and must follow the field order of greeting; love and loyalty
    // are both int, so swapping them would still compile. The partner test excludes ruler -1 so
    // that an absent ruler matches nobody.
    return {p,
            ruler,
            p.getlove(ruler),
            p.getloyalty(ruler),
            ruler != -1 && p.par() == ruler,
            root::month(),
            istalk,
            visit ? dns::partyevent : -1,
            participant(0),
            participant(1)};
}

}  // namespace

std::span<const row<greeting>> place_greeting_rows() { return place_rows; }
std::span<const row<greeting>> everyday_greeting_rows() { return everyday_rows; }

}  // namespace talk

namespace root {

std::string removetalk(int p0) {
    const talk::greeting c = talk::read(p0, false, true);
    if (auto said = talk::first_line(talk::place_greeting_rows(), c, c.p.cha())) return *said;
    // Passes false for istalk, so the audience rows cannot answer at a palace place.
    return removetalk0(p0, false);
}

std::string removetalk0(int p0, bool istalk) {
    // The result below is dereferenced unchecked, so the final everyday row must stay last,
    // without a test or a chance.
    const talk::greeting c = talk::read(p0, istalk, false);
    // The last row holds for everyone.
    return *talk::first_line(talk::everyday_greeting_rows(), c, c.p.cha());
}

}  // namespace root

/*
 * Resolves the ruler's flirt with one person, then the reactions of those who witness it. flirt()
 * has decide() choose an outcome before anything is changed and turns back if a paying outcome
 * finds no point left; after that it pays, draws the line, writes the records and adds the love.
 * bystanders() passes each eligible seat to bystander(), whose matching branch changes that
 * person's numbers and ends in react() for the record and the spoken line. Both halves go by the
 * first rule that fits, so the order of the branches is itself a rule.
 */
#include "rules/actions/flirt.h"

#include <vector>

#include "rules/actions/talk_draws.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace actions {
namespace {

// The lines of a case: the one for a speech defect, then by character.
struct lines {
    numbers defect;
    by_character<numbers> by_cha;
};

// Tag 16 is tested before character. The result can refer into l, so a caller that passes a
// temporary must copy the numbers within the same expression, as willing_line() does by returning
// them by value.
const numbers& pick(const person& p, const lines& l) { return p.tags.contains(16) ? l.defect : of(p, l.by_cha); }

// How a flirt ends.
struct outcome {
    bool paying = true;
    bool success = false;
    // Bounds of the love won, read on success alone; failed() leaves both at 0.
    int gain_lo = 0;
    int gain_hi = 0;
    numbers said;
    bool pleads_relative = false;  // case 5: the relative under accusation is recorded
    bool slighted = false;         // case 8: the guest of honour's loyalty falls
};

outcome failed(bool paying, const numbers& said) { return {paying, false, 0, 0, said}; }
// A success costs a point in each case and takes 1 as its lower bound, so won(4, ...) asks for a
// gain between 1 and 4.
outcome won(int hi, const numbers& said) { return {true, true, 1, hi, said}; }

// The willing table. The preset cast has pairs of its own while person 1 rules.
numbers willing_line(const person& p, int love, int ruler) {
    // Flag 5 is the one the_night() in night_visit.cpp sets on the person visited.
    const bool night = p.flags.contains(5);
    const bool partner = p.par() == ruler;
    const int pjob = p.pjob();
    // -1 matches no id in the table, so under any other ruler mine stays null and the general
    // lines apply.
    const int cast = ruler == 1 ? p.id() : -1;
    struct own {
        int id;
        numbers w5, w6, w7;
    };
    static const std::vector<own> preset{{2, {2479, 2469}, {2461, 2462}, {2275, 2276}},
                                         {288, {2470, 2471}, {2463, 2464}, {2277, 2278}},
                                         {290, {2472, 2473}, {2465, 2466}, {2279, 2280}},
                                         {291, {2474, 2475}, {2467, 2468}, {2281, 2282}}};
    const own* mine = nullptr;
    for (const auto& o : preset)
        if (o.id == cast) mine = &o;
    const bool defect = p.tags.contains(16);

    // Low love is judged before pjob. With love 40, flag 5 settles the line here, while a partner
    // without the flag goes on to the pjob tests and then to the love >= 30 case.
    if ((love < 30 && (partner || night)) || (love >= 30 && love <= 49 && night))
        return pick(p, {{3}, {{{2020, 2052}, {2021, 2053}, {2022, 2054}, {2023, 2055}}}});
    if (pjob >= 80 && pjob <= 89) return pick(p, {{446}, {{{2024, 2056}, {2025, 2057}, {2026, 2058}, {2027, 2059}}}});
    if (pjob >= 90 && pjob <= 99) return pick(p, {{446}, {{{2028, 2060}, {2029, 2061}, {2030, 2062}, {2031, 2063}}}});
    // A pjob from 100 to 109 fits none of the three ranges and goes on to the tests of love.
    if (pjob >= 110) return pick(p, {{446}, {{{2291, 2292}, {2293, 2294}, {2295, 2296}, {2297, 2298}}}});
    if (love >= 30 && (partner || (love >= 50 && night))) {
        if (mine && !defect) return mine->w5;
        return pick(p, {{446}, {{{2012, 2044}, {2013, 2045}, {2014, 2046}, {2015, 2047}}}});
    }
    if (love >= 70 && !partner && !night) {
        if (mine && !defect) return mine->w6;
        return pick(p, {{446}, {{{2016, 2048}, {2017, 2049}, {2018, 2050}, {2019, 2051}}}});
    }
    // Whoever gets this far is neither the ruler's partner nor marked with flag 5, and has love
    // below 70; the tests above have taken the other combinations. With love 60, for example,
    // either tie would have matched the love >= 30 case.
    if (mine) return mine->w7;
    const int rank = p.jobl();
    const int job = p.job();
    if (rank >= 1 && rank <= 5) return pick(p, {{454}, {{{2032, 2064}, {2033, 2065}, {2034, 2066}, {2035, 2067}}}});
    if (rank > 5) return pick(p, {{459}, {{{2036, 2068}, {2037, 2069}, {2038, 2070}, {2039, 2071}}}});
    if (job == 6 || job == 7 || job == 8)
        return pick(p, {{454}, {{{2156, 2157}, {2158, 2159}, {2160, 2161}, {2162, 2163}}}});
    if (job == 9) return pick(p, {{3}, {{{2164}, {2164}, {2164}, {2164}}}});
    return pick(p, {{454}, {{{2040, 2072}, {2041, 2073}, {2042, 2074}, {2043, 2075}}}});
}

bool is_guest_of_honour(int id) { return id == party(2) || id == party(3); }

outcome decide(person& p, int ruler, int relation, bool at_banquet) {
    const int love = p.getlove(ruler);
    // Away from a banquet kind is -1, so the rules for 7 and 11 cannot match whatever party()
    // holds.
    const int kind = at_banquet ? party(0) : -1;
    // Tag 12 is enough by itself. Otherwise islove() must hold together with love of at least 70,
    // no marriage, or the ruler as partner: at love 50 a person married to someone else is
    // unwilling.
    const bool willing = (p.islove(ruler) && (love > 69 || !p.ismarried(false) || p.par() == ruler)) ||
                         p.tags.contains(12);
    if (kind == 11 && of_guests_family(p)) return failed(false, {2484});
    if (p.bahu()) {
        if (love >= 70) return won(9, pick(p, {{446}, {{{2316}, {2317}, {2318}, {2319}}}}));
        if (willing) return won(4, pick(p, {{446}, {{{2324}, {2325}, {2326}, {2327}}}}));
        return failed(true, pick(p, {{459}, {{{2320}, {2321}, {2322}, {2323}}}}));
    }
    // Stands before the loyalty and willing tests, so a person with a relative to plead for gives
    // in however little they care for the ruler.
    if (relation != -1) {
        outcome o = won(4, pick(p, {{3}, {{{2076, 2077}, {2078, 2079}, {2080, 2081}, {2082, 2083}}}}));
        o.pleads_relative = true;
        return o;
    }
    if (p.pjob() < 0) return won(2, pick(p, {{3}, {{{2328}, {2329}, {2330}, {2331}}}}));
    // Negative loyalty ends the flirt before willing is consulted, so even love of 90 does not
    // help. This refusal is free.
    if (p.getloyalty(ruler) < 0) return failed(false, pick(p, {{2315}, {{{2004}, {2005}, {2006}, {2007}}}}));
    if (kind == 7 && is_guest_of_honour(p.id())) {
        // Love alone decides here, not willing: at 69 the flirt fails, costs a point and lowers
        // loyalty, at 70 it succeeds.
        if (love < 70) {
            outcome o = failed(true, pick(p, {{459}, {{{2144}, {2145}, {2146}, {2147}}}}));
            o.slighted = true;
            return o;
        }
        return won(9, pick(p, {{454}, {{{2148}, {2149}, {2150}, {2151}}}}));
    }
    if (kind == 11) return failed(false, pick(p, {{459}, {{{2152}, {2153}, {2154}, {2155}}}}));
    if (willing) return won(p.job() == 9 ? 2 : 9, willing_line(p, love, ruler));
    return failed(false, pick(p, {{459}, {{{2008}, {2009}, {2010}, {2011}}}}));
}

// Writes the flirt into both logs. At a banquet the types are 254 and 256 for a success, 258 and
// 260 for a failure; elsewhere each is one higher. The last parameter is the banquet kind or the
// place, and the person's own record names the ruler before it.
void record(person& p, person& ruler, bool success, const flirt_scene& scene) {
    const int tc = p.rejobint(false);
    if (scene.at_banquet) {
        const int kind = party(0);
        ruler.addhistory({success ? 254 : 258, tc, p.id(), kind});
        p.addhistory({success ? 256 : 260, tc, p.id(), ruler.id(), kind});
    } else {
        ruler.addhistory({success ? 255 : 259, tc, p.id(), scene.place});
        p.addhistory({success ? 257 : 261, tc, p.id(), ruler.id(), scene.place});
    }
}

// ---- the bystanders ----

// A bystander's reaction: the history type, how its parameters are made, its line.
enum class params { with_p, plain, with_p_id, with_guest };

struct reaction {
    int type;
    params with;
    lines said;
    bool neutral_bubble = false;
};

// Each record starts with the type, b's title, b and the ruler, and r.with decides the rest: type
// 262 with with_p becomes {262, b's title, b, ruler, p's title, p}.
void react(person& b, person& p, int ruler, const reaction& r, const bystander_seat& seat,
           std::vector<bystander_reaction>& said) {
    const int btc = b.rejobint(false);
    std::vector<int> record{r.type, btc, b.id(), ruler};
    switch (r.with) {
    case params::with_p:
        record.insert(record.end(), {p.rejobint(false), p.id()});
        break;
    case params::with_p_id:
        record.push_back(p.id());
        break;
    case params::with_guest:
        record.insert(record.end(), {titlecode(party(2)), party(2)});
        break;
    case params::plain:
        break;
    }
    b.addhistory(record);
    // A silent bystander still gets the record and the changes made by bystander(); just the draw
    // and the line are left out.
    if (!seat.speaks) return;
    said.push_back({b.id(), draw(pick(b, r.said)), r.neutral_bubble});
}

const lines jealous_of_mighty{{1107}, {{{442}, {443}, {444}, {445}}}};
const lines jealous{{1107}, {{{403}, {404}, {405}, {406}}}};
const lines scornful{{1107}, {{{407}, {408}, {409}, {410}}}};
const lines affronted{{452}, {{{415}, {415}, {415}, {415}}}};
const lines murmur{{1107}, {{{411}, {412}, {413}, {414}}}};
const lines pleased{{453}, {{{421}, {422}, {423}, {424}}}};
const lines displeased{{1107}, {{{417}, {418}, {419}, {420}}}};
const lines heartbroken{{1107}, {{{434}, {435}, {436}, {437}}}};

void scheme(person& b, int lo, int hi) { b.blacknum(b.blacknum() + between(lo, hi)); }
void toward_ruler(person& b, int ruler, int lo, int hi, bool canheat) {
    b.addlo(ruler, between(lo, hi), false, canheat);
}

// The first case that fits b; false when none does.
bool bystander(person& b, person& p, int ruler, const bystander_seat& seat, bool at_banquet,
               std::vector<bystander_reaction>& said) {
    // A tie to the ruler outranks the banquet rules, so a guest of honour with love of 70 reacts
    // with jealousy and not as one affronted.
    const bool drawn = b.getlove(ruler) > 69 || b.par() == ruler;
    if (drawn && p.bahu()) {
        scheme(b, 0, 2);
        // The resentment falls on p here and b's loyalty to the ruler is left alone, unlike in the
        // next case.
        b.addlo(p.id(), between(-15, -6), false, true);
        react(b, p, ruler, {262, params::with_p, jealous_of_mighty, true}, seat, said);
        return true;
    }
    if (drawn) {
        scheme(b, 0, 2);
        // Comes on top of the draw in scheme(): a draw of 1 raises blacknum by 6 in all.
        b.blacknum(b.blacknum() + 5);
        toward_ruler(b, ruler, -15, -6, false);
        b.addlove(ruler, between(-7, -2), false);
        react(b, p, ruler, {263, params::with_p, jealous, true}, seat, said);
        return true;
    }
    // bystanders() admits people of exactly 15, but this test needs 16, so a 15-year-old goes on
    // to the cases below.
    if (p.job() == 9 && b.age() > 15) {
        toward_ruler(b, ruler, -10, -2, false);
        react(b, p, ruler, {264, params::plain, scornful}, seat, said);
        return true;
    }
    const int kind = at_banquet ? party(0) : -1;
    if (kind == 7 && is_guest_of_honour(p.id())) {
        if (is_guest_of_honour(b.id())) {
            scheme(b, 0, 9);
            toward_ruler(b, ruler, -30, -16, true);
            react(b, p, ruler, {265, params::with_p_id, affronted}, seat, said);
        } else if (b.id() == party(1)) {
            toward_ruler(b, ruler, -30, -16, true);
            react(b, p, ruler, {266, params::with_p_id, affronted}, seat, said);
        } else {
            toward_ruler(b, ruler, -5, -2, false);
            react(b, p, ruler, {267, params::with_p_id, murmur}, seat, said);
        }
        return true;
    }
    if (kind == 11) {
        // party(1) is tested first and so takes offence whatever they think of the guest. Of the
        // others, those with negative loyalty to party(2) become more loyal to the ruler.
        if (b.id() == party(1)) {
            toward_ruler(b, ruler, -30, -16, true);
            react(b, p, ruler, {268, params::with_p, affronted}, seat, said);
        } else if (b.getloyalty(party(2)) < 0) {
            toward_ruler(b, ruler, 1, 4, true);
            react(b, p, ruler, {269, params::with_guest, pleased}, seat, said);
        } else {
            toward_ruler(b, ruler, -10, -2, false);
            react(b, p, ruler, {270, params::with_guest, displeased}, seat, said);
        }
        return true;
    }
    // Reached last: at a banquet of kind 11, or of kind 7 with p a guest of honour, the cases
    // above have already returned and b's love for p does not count.
    if (b.getlove(p.id()) > 69 || b.par() == p.id()) {
        toward_ruler(b, ruler, -10, -2, true);
        scheme(b, 0, 2);
        react(b, p, ruler, {271, params::with_p, heartbroken}, seat, said);
        return true;
    }
    return false;
}

}  // namespace

flirt_result flirt(int pid, const flirt_scene& scene) {
    const int ruler_id = dns::kingid();
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(ruler_id);
    const int relation = p.checkfamionls(true);
    const outcome o = decide(p, ruler_id, relation, scene.at_banquet);
    if (o.paying) {
        // Tested before the draw and the first record, so the early return leaves both persons as
        // they were. With 1 point the flirt goes ahead and leaves 0.
        if (root::hp() < 1) return {true, false, 0, relation};
        root::sethp(root::hp() - 1);
    }
    const int line = draw(o.said);
    if (o.pleads_relative) p.addhistory({873, p.rejobint(false), p.id(), relation, p.checkfamionlsid(true)});
    if (o.slighted) p.addlo(ruler_id, between(-15, -6), false, false);
    record(p, ruler, o.success, scene);
    if (o.success) p.addlove(ruler_id, between(o.gain_lo, o.gain_hi), false);
    return {false, o.success, line, relation};
}

std::vector<bystander_reaction> bystanders(int pid, const std::vector<bystander_seat>& seats, bool at_banquet) {
    std::vector<bystander_reaction> said;
    const int ruler = dns::kingid();
    if (ruler == -1) return said;
    person& p = dns::person_at(pid);
    for (const bystander_seat& seat : seats) {
        // The person flirted with may hold a seat too but is no bystander. Skipped, silent and
        // unmoved people add nothing to said, so its entries must be matched to seats by id and
        // not by position.
        if (seat.id == p.id()) continue;
        person* b = dns::find_person(seat.id);
        if (!b || b->age() < 15) continue;
        bystander(*b, p, ruler, seat, at_banquet, said);
    }
    return said;
}

}  // namespace actions

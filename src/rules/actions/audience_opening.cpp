/*
 * Chooses the number of the line a person opens an audience with. opening_line goes through the
 * special cases, then a first meeting, then the banquet or the place event, and ends with general
 * talk. A helper that returns nullopt passes the choice on to the next rule. This is not a plain
 * query: it sets flag 0 to mark the person as met, and a first meeting may change feelings and
 * write history, so calling it twice can give different results.
 */
#include "rules/actions/audience_opening.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "rules/actions/talk_draws.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace actions {
namespace {

// A past life that is not -1 must have a record.
person* past_life(const person& p) { return p.pastlife() == -1 ? nullptr : &dns::person_at(p.pastlife()); }

// Reads the love held in the past life, not p's present love; without a past life the answer is
// false.
bool past_loves(const person& p, int ruler) {
    person* past = past_life(p);
    return past && past->getlove(ruler) >= 70;
}

// Step 5: the first meeting. A line only for love at first sight.
std::optional<int> first_meeting(person& p, int ruler) {
    // The cases below exclude one another: the first that fits ends the meeting, so a bond from a
    // past life leaves no room for love at first sight.
    const std::vector<int> who{p.rejobint(false), p.id(), ruler};
    if (past_loves(p, ruler) && p.checkcanlove(ruler, false)) {
        p.addhistory({881, who[0], who[1], who[2]});
        p.addlove(ruler, between(70, 89), true);
        p.addlo0(ruler, 30, true);
        return std::nullopt;
    }
    if (const person* past = past_life(p); past && past->getloyalty(ruler) >= 70) {
        p.addhistory({882, who[0], who[1], who[2]});
        // Loyalty is set to the past life's value, which is at least 70 here.
        p.setloyalty(ruler, past->getloyalty(ruler), false, true);
        return std::nullopt;
    }
    const auto& saved = dns::person_at(ruler).didsave;
    if (std::find(saved.begin(), saved.end(), p.id()) != saved.end()) {
        p.reben(ruler, -3, 0, 0);
        return std::nullopt;
    }
    if (p.age() <= 45 && p.checkfallin(ruler, true) && p.job() != 9 && chance(0.1f)) {
        p.addflag(3);
        const int host = party(1);
        // With no host (-1) the title slot gets 0, so titlecode is not called for a missing
        // person.
        p.addhistory({110, who[0], who[1], party(0), host == -1 ? 0 : titlecode(host), host, ruler});
        p.addlove(ruler, between(60, 89), true);
        p.addlo(ruler, 10, false, true);
        return of(p, by_character<int>{399, 400, 401, 402});
    }
    return std::nullopt;
}

int banquet_line(person& p, int ruler) {
    const int love = p.getlove(ruler);
    const int kind = party(0);
    const bool partner = p.par() == ruler;
    // Tested before the intimate lines, so at a banquet of kind 11 a partner with family among the
    // guests gets 123 whatever the love.
    if (kind == 11 && (love > 69 || partner) && of_guests_family(p)) return 123;
    // Love 50 is enough for a partner, while anyone else needs 70 and flag 5.
    if (((love >= 70 && p.flags.contains(5)) || (love >= 30 && partner)) && p.job() != 9) {
        if (kind == 0 && chance(0.5f)) return draw({396, 397});
        if (p.tags.contains(5)) return draw({126, 127});
        if (p.tags.contains(6)) return draw({124, 125});
        static const by_character<numbers> intimate{{{11, 128}, {12, 53}, {11}, {13, 129}}};
        return draw(of(p, intimate));
    }
    // Only those without flag 5 who are not the ruler's partner get this far, since the test above
    // took the others.
    if (love >= 70 && p.job() != 9) {
        // Character 3 has a line of its own; 0 shares the line of any other character.
        const int c = p.cha();
        return c == 3 ? 14 : c == 1 ? 16 : c == 2 ? 17 : 15;
    }
    if (p.mo() == ruler) {
        numbers list = p.age() < 16 ? numbers{64, 65, 66, 510, 511, 512, 514, 519, 520, 521, 273}
                                    : numbers{1109, 1110, 1111, 509, 64, 67, 68, 69};
        // The extra line joins the pool only while the father is alive.
        if (dns::checklive(p.fa())) list.push_back(513);
        return draw(list);
    }
    if (p.isgson()) return draw(p.age() < 16 ? numbers{519, 520, 521, 522, 516, 517, 518} : numbers{522, 524, 525});
    if (p.isggson()) return draw(p.age() < 16 ? numbers{523, 526, 527, 528} : numbers{523, 526, 527});
    if (kind == 6 && p.pjob() >= 80) return 458;
    // Job codes are matched exactly, so 300 is on the list and 301 is not.
    static const numbers outer{300, 400, 500, 600, 700, 800, 900, 1000, 1100, 2000, 2100};
    if (std::find(outer.begin(), outer.end(), p.job()) != outer.end()) return 398;
    if (p.cha() == 1 && !p.tags.contains(13)) return draw({84, 10, 85, 95, 389});
    return draw({84, 10, 85, 389});
}

// The place-event rules; nothing when the event has no line for p.
std::optional<int> event_line(const person& p) {
    const int first = actor(0);
    const int second = actor(1);
    // The -1 test keeps an empty role from matching anyone.
    const bool is_first = first != -1 && p.id() == first;
    const bool is_second = second != -1 && p.id() == second;
    switch (dns::partyevent) {
    case 0:
        if (is_first) return of(p, by_character<int>{1075, 1076, 1077, 1078});
        break;
    case 1:
        if (is_first) return of(p, by_character<int>{1067, 1068, 1069, 1070});
        if (is_second) return of(p, by_character<int>{1063, 1064, 1065, 1066});
        break;
    case 2:
        // Tag 13 replaces the last line of the table, 1074, with 1112.
        if (is_first) return of(p, by_character<int>{1071, 1072, 1073, p.tags.contains(13) ? 1112 : 1074});
        break;
    case 3:
        if (is_first) return of(p, by_character<int>{1079, 1080, 1081, 1082});
        if (is_second) return of(p, by_character<int>{1083, 1084, 1085, 1086});
        break;
    case 4:
        if (is_first) return of(p, by_character<int>{1098, 1099, 1100, 1101});
        // This event has a line for everyone present, so it never falls through to general talk;
        // event 6 does the same without looking at roles.
        return draw({1095, 1096, 1097});
    case 5:
        if (is_first) {
            // Character 2 is answered ahead of the table, which holds 0 instead of a line in its
            // third place. The second role below does likewise for characters 0 and 2.
            if (p.cha() == 2) return 1089;
            return of(p, by_character<int>{1087, 1088, 0, 1090});
        }
        if (is_second) {
            if (p.cha() == 0) return 1091;
            if (p.cha() == 2) return 1093;
            return of(p, by_character<int>{0, 1092, 0, 1094});
        }
        break;
    case 6: return draw({1102, 1103, 1104, 1105, 1106, 1107, 1108, 3});
    default:
        break;
    }
    return std::nullopt;
}

int general_line(person& p, int ruler, bool alone) {
    const int love = p.getlove(ruler);
    const bool night = p.flags.contains(5);
    const bool close = close_to_ruler(p, ruler);
    // Being alone comes first: the same close person gets other lines in company, where tags 5 and
    // 6 also count.
    if (alone && close)
        return night ? of(p, by_character<int>{2227, 2228, 2229, 2230})
                     : of(p, by_character<int>{2231, 2232, 2233, 2234});
    if (close) {
        if (night) {
            if (p.tags.contains(5)) return draw({1000, 1006});
            if (p.tags.contains(6)) return draw({1001, 1007});
            static const by_character<numbers> pairs{{{1002, 1008}, {1003, 1009}, {1004, 1010}, {1005, 1011}}};
            return draw(of(p, pairs));
        }
        if (p.tags.contains(5)) return 1012;
        if (p.tags.contains(6)) return 1013;
        return of(p, by_character<int>{1014, 1015, 1016, 1017});
    }
    if (love < 30 && p.par() == ruler) {
        if (p.tags.contains(5)) return 1018;
        if (p.tags.contains(6)) return 1019;
        return of(p, by_character<int>{1020, 1021, 1022, 1023});
    }
    // From here on only the ruler's own children remain, split at age 16.
    if (p.mo() != ruler) return draw(p.cha() == 1 ? numbers{84, 85, 95, 389} : numbers{84, 85, 389});
    if (p.age() < 16) return draw({64, 65, 66});
    return draw(p.tags.contains(13) ? numbers{1109, 1110} : numbers{1109, 1110, 1111});
}

}  // namespace

int opening_line(int pid, const opening_scene& scene) {
    person& p = dns::person_at(pid);
    const int ruler = dns::kingid();
    // Read before anything sets flag 0, because the tests below need to know whether this is the
    // first meeting.
    const bool met = p.flags.contains(0);
    // Returns without setting flag 0, as does the tag 17 line below, so the first meeting is still
    // to come at a later audience.
    if (p.age() < 4) return draw({3, 2, 433, 498, 499});
    if (p.tags.contains(16)) {
        p.addflag(0);
        return 3;
    }
    if (p.tags.contains(17) && chance(0.3f)) return 497;
    const int loyalty = p.getloyalty(ruler);
    if (loyalty < 0) {
        p.addflag(0);
        // A disloyal person skips first_meeting, so the love from a past life is handled here;
        // flag 0 then keeps it from being granted again.
        if (!met && past_loves(p, ruler)) {
            p.addhistory({883, p.rejobint(false), p.id(), ruler});
            p.addlove(ruler, between(70, 89), true);
            return 2478;
        }
        return draw({3, 390, 389, 391});
    }
    // The ruler's own children have no first meeting; they are just marked as met further down.
    if (!met && ruler != -1 && p.mo() != ruler) {
        p.addflag(0);
        // Without a line the talk goes on, and any love or loyalty just gained already counts in
        // the rules below.
        if (auto fell = first_meeting(p, ruler)) return *fell;
    }
    p.addflag(0);
    if (scene.alone && p.bahu() && p.getlove(ruler) >= 70)
        return of(p, by_character<int>{2223, 2224, 2225, 2226});
    // A banquet settles the line by itself, so place events are looked at only outside one.
    if (scene.at_banquet) return banquet_line(p, ruler);
    if (auto event = event_line(p)) return *event;
    return general_line(p, ruler, scene.alone);
}

}  // namespace actions

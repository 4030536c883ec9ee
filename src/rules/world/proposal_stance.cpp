/*
 * Scores how strongly one official objects to a proposal and names the lines that voice the
 * objection. proposal_opposition reads the kind from element 0 of the content, gathers the
 * official's loyalty, skill and the year's accounts in a view_of, and hands that to the formula
 * for the kind. A score of 0 means no objection; loyalty toward the ruler mostly lowers it, and
 * feelings toward the people concerned shift it. opposition_keys turns the same kind into text
 * keys without seeing the score, so a new kind needs a case in both switches.
 */
#include "rules/world/proposal_stance.h"

#include <algorithm>

#include "platform/error.h"
#include "rules/world/offices.h"
#include "rules/world/palace.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace dns {
namespace {

float max0(float v) { return v >= 0.0f ? v : 0.0f; }

// Parameter i of the content (the kind is element 0); a content too short for its kind is bad data.
int param(const std::vector<int>& content, int i) { return checked_at(content, i, "proposal parameter"); }

// The foreign ruler of kingdom k, -1 when the throne is empty.
int foreign_ruler(int k) { return k == 1 ? kingdom1id() : kingdom0id(); }

// Post codes step by 100 per province from 200, so province 3 has its governor at 500.
int governor(int p) { return rejobp(p * 100 + 200); }

// What the court's state looks like to one official.
struct view_of {
    // Held by reference, so the view must not outlive the official. The other fields are read once
    // at construction and do not follow later changes.
    person& o;
    int L;  // loyalty toward the ruler
    int S;  // first skill, truncated
    int Yin = ints["yearin"];
    int Yout = ints["yearout"];

    explicit view_of(person& official)
        : o(official), L(official.getloyalty(kingid())), S(static_cast<int>(official.skill0())) {}

    // The stronger of o's loyalty and love toward x; 0 for nobody (a vacant post subtracts nothing).
    float F(int x) const { return x == -1 ? 0.0f : static_cast<float>(std::max(o.getloyalty(x), o.getlove(x))); }

    // How much o favours x as a candidate for a rank.
    float W(int x) const {
        // An unknown x counts with no pre. With pre 60, loyalty 50 and love 30 the result is 140 -
        // 80 = 60, or 70 when x is in the official's getfami3 set.
        const person* p = find_person(x);
        float w = (p ? p->pre() : 0.0f) + static_cast<float>(o.getloyalty(x)) + static_cast<float>(o.getlove(x)) - 80.0f;
        if (getfami3(o.id()).contains(x)) w += 10.0f;
        return w;
    }
};

int ruler_age() {
    const person* r = find_person(kingid());
    return r ? r->age() : 0;
}

bool at_war(int k) { return flags["onwar" + std::to_string(k)]; }

// Kinds 1 and 2: a rank for x, against the one o would rather see there (c; -1 nobody better).
float rival_candidate(const view_of& v, int c, float wc, int x) {
    // Backing the same person means no objection. Otherwise the 100 sets the level for equals: a
    // favourite at 60 against x at 40 gives 120, and only an x at least 100 ahead brings it to 0.
    if (c == x) return 0.0f;
    return max0(wc - v.W(x) + 100.0f);
}

// The official's own choice comes first, then firstprincess. With neither, the result is a flat
// 1000, whoever x is.
float heir(const view_of& v, int x) {
    int c = v.o.supportp();
    if (c == -1) c = firstprincess();
    if (c == -1) return 1000.0f;
    return rival_candidate(v, c, v.W(c), x);
}

float principal_consort(const view_of& v, int x) {
    int best = -1;
    float score = 0.0f;
    // Compares the first holder of each of ranks 2 to 5. Only a score above 0 counts and a tie
    // keeps the lower rank number; if nobody qualifies, x is measured against 0.
    for (int r = 2; r <= 5; ++r) {
        const int h = repjobp(r);
        if (h == -1) continue;
        const float w = v.W(h);
        if (w > score) {
            score = w;
            best = h;
        }
    }
    return rival_candidate(v, best, score, x);
}

// The feeling toward the foreign ruler works in opposite directions: it lowers the objection to
// kind 4 and raises it for kind 5. At war, with loyalty 60 and feeling 20, kind 4 gives 20 and
// kind 5 gives 60.
float troops(const view_of& v, int kind, int a) {
    const float R = v.F(foreign_ruler(a));
    const bool strong_neighbour = static_cast<float>(getkingdompow(a)) * 1.5f > static_cast<float>(getarmypow(a));
    if (kind == 4) {
        // The order of the tests matters: war overrides a deficit, and a deficit overrides a
        // strong neighbour.
        const float base = at_war(a) ? 100.0f : v.Yin < v.Yout ? 200.0f : strong_neighbour ? 100.0f : 150.0f;
        return max0(base - static_cast<float>(v.L) - R);
    }
    const float base = at_war(a) || v.Yin > v.Yout || strong_neighbour ? 100.0f : 50.0f;
    return max0(base - static_cast<float>(v.L) + R);
}

float war(const view_of& v, int k) {
    // The army must exceed one and a half times the kingdom's strength for the lower base; an
    // exact match still gives 150.
    int base = static_cast<float>(getkingdompow(k)) * 1.5f < static_cast<float>(getarmypow(k)) ? 100 : 150;
    base -= v.L;
    switch (v.o.cha()) {
        case 0: base -= 30; break;
        case 1: base -= 20; break;
        case 3: base += 20; break;
        default: break;
    }
    // Good relations make war harder to accept. With base 100, loyalty 40, character 0 and
    // relations at 50, the result is 100 - 40 - 30 + 30 = 60.
    if (getkingdomlo(k) >= 50) base += 30;
    return max0(static_cast<float>(base));
}

float envoy(const view_of& v, int k, int x) {
    const person* sent = find_person(x);
    const person* ruler = find_person(foreign_ruler(k));
    // A missing envoy or an empty throne counts as skill 0.
    const float diff = (sent ? sent->skill0() : 0.0f) - (ruler ? ruler->skill0() : 0.0f);
    const int M = static_cast<int>((getofficeeffforuse(9) * 0.7f + diff * 0.7f) * 100.0f);
    return max0(static_cast<float>(200 - v.L - v.S) - v.F(x) - static_cast<float>(M));
}

}  // namespace

// Parameters are read inside the case that needs them, so content too short for its kind raises an
// error instead of being scored.
float proposal_opposition(person& o, const std::vector<int>& content) {
    const view_of v(o);
    const float L = static_cast<float>(v.L);
    const float S = static_cast<float>(v.S);
    const int kind = checked_at(content, 0, "proposal kind");
    switch (kind) {
        case 0:
            // The two curves differ widely: at loyalty 50 the first gives 80 - 342.5 + 360 = 97.5
            // and the second 10.
            if (o.checkshijia()) return 0.032f * L * L - 6.85f * L + 360.0f;
            return (100.0f - L) / 100.0f * 20.0f;
        case 1: return heir(v, param(content, 1));
        case 2: return principal_consort(v, param(content, 1));
        case 3: {
            // Adds 100 when the proposal's yearly cost would push spending above income; breaking
            // even is still accepted.
            const int d = v.Yout + getpromoneyyear(content) > v.Yin ? 100 : 0;
            return max0(200.0f - L - S + static_cast<float>(d));
        }
        case 4:
        case 5: return troops(v, kind, param(content, 1));
        case 6:
        case 18:
        case 19:
        case 20: return max0(100.0f - L);
        case 7: return max0(100.0f - L - v.F(repjobp(param(content, 1))));
        case 8:
        case 11: {
            const int p = param(content, 1);
            const bool trouble = flags["prov" + std::to_string(p) + (kind == 8 ? "t0" : "t1")];
            float base = 0.0f;
            // For kind 8 trouble reverses the effect of loyalty and skill: at 60 and 40 the base
            // is 50 with trouble and 150 without. For kind 11 only the skill changes sign, giving
            // 50 and 130. Favour toward the governor is then subtracted.
            if (kind == 8) base = trouble ? 150.0f - L - S : L + S + 50.0f;
            else base = trouble ? 150.0f - S - L : 150.0f + S - L;
            return max0(base - v.F(governor(p)));
        }
        case 9:
        case 10: return max0(100.0f - L - v.F(governor(param(content, 1))));
        case 12: return war(v, param(content, 1));
        case 13:
        case 14:
        case 15:
        // Kinds 13 to 16 become mission types 0 to 3, so the two numberings must stay in step.
        case 16: return max0(200.0f - L - static_cast<float>(mission_score(param(content, 1), kind - 13)));
        case 17: return envoy(v, param(content, 1), param(content, 2));
        case 21:
        case 22:
        case 23: {
            const float B = o.cha() == 1 || o.cha() == 2 ? 70.0f : 80.0f;
            return max0(B - L);
        }
        case 24:
            // Too high a price or a year already in deficit gives a flat 100, which no loyalty
            // reduces.
            if (static_cast<long long>(getpromoney(content)) > root::money() || v.Yout > v.Yin) return 100.0f;
            return max0(100.0f - L);
        default: return 0.0f;
    }
}

// Keys are a stem plus the character digit, so character 2 gets talkdisagree02 as the common
// strong line. Holders of tag 16 get keys without a digit.
opposition_lines opposition_keys(const person& o, int kind) {
    const std::string cha = std::to_string(o.cha());
    const bool mute = o.tags.contains(16);  // a speech defect says the same few words to everything
    // The lines most kinds share.
    auto common = [&] {
        opposition_lines l;
        l.strong = mute ? "talkdisagreed0" : "talkdisagree0" + cha;
        if (mute) l.mild = "talkdisagreed1";
        else if (kind == 0 && o.cha() == 1 && o.age() > ruler_age() + 10) l.mild = "talkdisagree111";
        else if (o.cha() == 1 && o.tags.contains(13)) l.mild = "talkdisagree110";
        else l.mild = "talkdisagree1" + cha;
        return l;
    };
    auto own = [&](const char* mild, const char* strong) {
        if (mute) return opposition_lines{"talkdisagreed1", "talkdisagreed0"};
        return opposition_lines{mild + cha, strong + cha};
    };
    switch (kind) {
        case 0:
        case 3:
        case 6:
        case 7:
        case 9:
        case 10:
        case 18:
        case 19:
        case 20:
        case 24: return common();
        case 1:
        case 2: return own("talkdisagree3", "talkdisagree2");
        case 4:
        case 5: return own("talkdisagree5", "talkdisagree4");
        case 8:
        case 11: {
            opposition_lines l = common();
            // Only the strong key is kept from own, so the empty mild stem is never used. Going
            // through own keeps the tag 16 case working.
            l.strong = own("", "talkdisagree6").strong;
            return l;
        }
        case 12: return own("talkdisagree8", "talkdisagree7");
        case 13:
        case 14:
        case 15:
        case 16:
        case 17: return own("talkdisagree10", "talkdisagree9");
        case 21:
        case 23: return own("talkdisagree3", "talkdisagree4");
        case 22: {
            opposition_lines l = own("talkdisagree3", "talkdisagree4");
            // Kind 22 differs from 21 and 23 only here: a holder of tag 16 says the mild line at
            // both strengths.
            if (mute) l.strong = "talkdisagreed1";
            return l;
        }
        default: return {};
    }
}

// With relations at 60 and an office effect of 0.5, s is 30 + 24 = 54, so type 0 returns 34 and
// type 3 returns 58 after truncation. The result is capped at 100 but has no floor: at relations
// 0, type 2 returns -30, which raises the objection in proposal_opposition.
int mission_score(int k, int type) {
    const float lo = static_cast<float>(getkingdomlo(k));
    float s = lo * 0.5f + getofficeeffforuse(9) * (lo * 0.8f);
    switch (type) {
        case 0: s -= 20.0f; break;
        case 1: s -= 25.0f; break;
        case 2: s -= 30.0f; break;
        case 3: s = s * 0.9f + 10.0f; break;
        default: break;
    }
    return static_cast<int>(std::min(s, 100.0f));
}

}  // namespace dns

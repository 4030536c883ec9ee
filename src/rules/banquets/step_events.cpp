/*
 * Plays out what happens during a banquet: it picks the guests shown at a step, tells the incident
 * waiting in dns::partyevent, or rolls for an event that suits the kind of banquet. The functions
 * share the banquet's state in dns: partycontent gives the kind, host and people named, partype
 * the incident's actors, partyp the guests who are present to the ruler, and partyeventh whether
 * the contest has been held. What happened goes into the histories and comes back as a step_told,
 * where a default one means nothing to tell. A guest's request made by date is settled later by
 * accept_date or decline_date. Flag 0 marks guests already met, so that meet_guests_on_leaving
 * takes only the rest.
 */
#include "rules/banquets/step_events.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/random.h"
#include "rules/banquets/incidents.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace banquet {
namespace {

bool below(float p) { return platform::rand01() < p; }
// A whole number from a to b, both included.
int from_to(int a, int b) { return platform::rand_range(a, b + 1); }

int tc(int id) { return dns::person_at(id).rejobint(false); }
role as_named(int id) { return {id, tc(id)}; }

int actor(std::size_t i) { return checked_at(dns::partype, static_cast<long long>(i), "incident actor"); }
// Optional actors must be tested with this before actor reads them, since an empty place may be
// missing or hold -1.
bool has_actor(std::size_t i) { return dns::partype.size() > i && dns::partype[i] != -1; }

void history(int owner, std::vector<int> list) { dns::person_at(owner).addhistory(list); }

// Incident 0: a guest close to the ruler falls ill, or the banquet goes wrong without one; it ends the banquet.
step_told incident_0(const hosting& h, int ruler) {
    step_told told{0, {}, 0};
    if (has_actor(0)) {
        const int gid = actor(0);
        person& g = dns::person_at(gid);
        // Flag 0 keeps meet_guests_on_leaving from giving this guest a first meeting as well.
        g.addflag(0);
        const float v = platform::rand01();
        // A draw below 0.01 is also below 0.02: it gives outcome 3 alone, never 3 and then 4.
        const int outcome = v < 0.01f ? 3 : (v < 0.02f ? 4 : 5);
        g.addtag(17);
        if (outcome != 5) {
            g.addtag(outcome == 3 ? 14 : 15);
            // The sum stops at 100: 90 plus a draw of 25 gives 100. Outcome 5 leaves the number
            // alone.
            g.blacknum(std::min(100, g.blacknum() + from_to(0, 29)));
        }
        const std::vector<int> record{104, tc(gid), gid, h.kind, h.host_title, h.host, outcome};
        g.addhistory(record);
        history(ruler, record);
        told.persons = {as_named(gid)};
        told.detail = outcome;
    } else {
        history(ruler, {101, h.kind, h.host_title, h.host});
    }
    // A host of -1 means nobody hosts, and must not be looked up as a person.
    if (h.host != -1) {
        person& host = dns::person_at(h.host);
        host.addhistory({103, h.kind, h.host_title, h.host, 1});
        host.pre(host.pre() - 10.0f);
    }
    // The inquiry falls due next month (turn/banquets.cpp); until then no banquet opens with another.
    dns::ints.set("partyevent0time", 1);
    return told;
}

// Incidents 1 and 2: a match proposed, or an affair found out, between A and B.
step_told incident_1_2(int code, const hosting& h, int ruler) {
    // Both actors are required and both are returned, but the ruler's record for code 1 names A
    // alone; code 2 names both.
    const int a = actor(0), b = actor(1);
    step_told told{code, {as_named(a), as_named(b)}, 0};
    const std::vector<int> record = code == 1 ? std::vector<int>{113, h.kind, h.host_title, h.host, tc(a), a}
                                              : std::vector<int>{114, h.kind, h.host_title, h.host, tc(a), a, tc(b), b};
    dns::partyeventresult(code);
    history(ruler, record);
    return told;
}

// Incident 3: two lovers meet apart; a third guest who shared the ruler's bed may see them.
step_told incident_3(const hosting& h, int ruler) {
    const int a = actor(0), b = actor(1);
    step_told told{3, {as_named(a), as_named(b)}, 0};
    std::vector<int> record;
    // The onlooker comes last in told.persons but before the lovers in the record, so the two
    // orders can't be used for each other.
    if (has_actor(2)) {
        const int e = actor(2);
        told.persons.push_back(as_named(e));
        record = {202, h.kind, h.host_title, h.host, tc(e), e, tc(a), a, tc(b), b};
    } else {
        record = {115, h.kind, h.host_title, h.host, tc(a), a, tc(b), b};
    }
    dns::partyeventresult(3);
    history(ruler, record);
    return told;
}

// Incident 4: G, who has not met the ruler, is presented; one who shared the ruler's bed may look on.
step_told incident_4(const hosting& h, int ruler) {
    const int gid = actor(0);
    person& g = dns::person_at(gid);
    dns::partyp.push_back(gid);
    step_told told{4, {as_named(gid)}, 0};
    if (has_actor(1)) {
        const int e = actor(1);
        told.persons.push_back(as_named(e));
        history(e, {203, tc(e), e, h.kind, h.host_title, h.host, tc(gid), gid, ruler});
    }
    // G has just joined partyp, the list meet_guests_on_leaving walks, so without flag 0 the first
    // meeting would happen twice.
    g.addflag(0);
    // G's own record is left to first_meeting, which picks it by how the meeting goes; only the
    // ruler's is written here.
    first_meeting(g, meeting::incident4);
    history(ruler, {120, h.kind, h.host_title, h.host, tc(gid), gid});
    return told;
}

// Incident 5: a servant guest is presented and comes to love the ruler.
step_told incident_5(const hosting& h, int ruler) {
    const int gid = actor(0);
    person& g = dns::person_at(gid);
    dns::partyp.push_back(gid);
    g.addflag(0);
    step_told told{5, {as_named(gid)}, 0};
    // With an onlooker, G and E share record 204 and the ruler gets 205 naming both; without one,
    // G gets 121 and the ruler 122.
    if (has_actor(1)) {
        const int e = actor(1);
        told.persons.push_back(as_named(e));
        const std::vector<int> record{204, tc(gid), gid, h.kind, h.host_title, h.host, ruler, tc(e), e};
        g.addhistory(record);
        history(e, record);
        history(ruler, {205, h.kind, h.host_title, h.host, tc(gid), gid, tc(e), e});
    } else {
        g.addhistory({121, tc(gid), gid, h.kind, h.host_title, h.host, ruler});
        history(ruler, {122, h.kind, h.host_title, h.host, tc(gid), gid});
    }
    // The gift is at least 70, the love that coming_forward and date ask of a guest.
    g.addlove(ruler, from_to(70, 79), false);
    return told;
}

// Incident 6: a loyal high official presents a capable newcomer L.
step_told incident_6(const hosting& h, int ruler) {
    const int gid = actor(0), lid = actor(1);
    dns::partyp.push_back(gid);
    dns::partyp.push_back(lid);
    person& l = dns::person_at(lid);
    l.addflag(0);
    dns::person_at(gid).addlo(ruler, from_to(10, 19), false, true);
    step_told told{6, {as_named(gid), as_named(lid)}, 0};
    const std::vector<int> record{123, tc(gid), gid, h.kind, h.host_title, h.host, ruler, lid};
    history(gid, record);
    history(lid, record);
    history(ruler, record);
    // For a presented newcomer this acts only on a past life or an earlier rescue by the ruler;
    // otherwise it changes nothing, and record 123 is all that L gets.
    first_meeting(l, meeting::presented);
    return told;
}

// Incident 10: the most gifted young guest stands out and wins the banquet.
step_told incident_10(const hosting& h, int ruler) {
    const int p = actor(0);
    dns::partyp.push_back(p);
    step_told told{10, {as_named(p)}, 0};
    const std::vector<int> record{125, tc(p), p, h.kind, h.host_title, h.host};
    dns::partyeventresult(10);
    history(ruler, record);
    return told;
}

// The first guest who loves the ruler, is grown, has not come forward yet and wins a draw below 0.3.
int coming_forward(int ruler) {
    // Guests are tried in list order and the first to win the draw is taken, so with two who
    // qualify the first has 30% and the second 0.7 * 0.3 = 21%. Flag 2 is left to the callers, who
    // must set it to keep a guest from coming forward again.
    for (int id : dns::partyp) {
        person& x = dns::person_at(id);
        if (x.getlove(ruler) >= 70 && x.age() >= 16 && !x.flags.contains(2) && below(0.3f)) return id;
    }
    return -1;
}

// Event 7: at the court banquet of the year's end a guest who loves the ruler comes forward.
step_told event_7(int ruler) {
    const int xid = coming_forward(ruler);
    if (xid == -1) return {};
    person& x = dns::person_at(xid);
    x.addflag(2);
    history(ruler, {126, tc(xid), xid});
    // The winner of the banquet gets type 137 in place of 127, with the same fields.
    x.addhistory({xid == dns::partywiner ? 137 : 127, tc(xid), xid, ruler});
    return {7, {as_named(xid)}, 0};
}

// A lower grade is better: 80 and up gives 2, 79 gives 3, 45 gives 4, and anything under 25 gives
// 6.
int verse_grade(const person& x) {
    const float s = x.skill1();
    return s >= 80 ? 2 : s >= 60 ? 3 : s >= 45 ? 4 : s >= 25 ? 5 : 6;
}

// Event 11: at the summer banquet a guest who loves the ruler offers a verse, graded by the second skill.
step_told event_11(int ruler) {
    const int xid = coming_forward(ruler);
    if (xid == -1) return {};
    person& x = dns::person_at(xid);
    x.addflag(2);
    const int g = verse_grade(x);
    // The grade stands last in the ruler's record but right after the type in the guest's.
    history(ruler, {128, tc(xid), xid, g});
    x.addhistory({129, g, tc(xid), xid, ruler});
    return {11, {as_named(xid)}, g};
}

// Contests 8 and 9: the contest held, won by w.
step_told contest_won(int eventnum, int w, const hosting& h, int ruler) {
    // This closes the contest: step_event tests partyeventh before it rolls for another.
    dns::partyeventh = true;
    history(ruler, {eventnum == 8 ? 130 : 134, h.host_title, h.host, tc(w), w});
    return {eventnum, {as_named(w)}, 0};
}

// Contest 13: never won by the co-host; without another winner it stays open.
step_told contest_13(int ruler) {
    const int w = dns::partyeventresult(13);
    const int j = checked_at(dns::partycontent, 2, "co-host");
    // Leaving before partyeventh is set lets a later step try this contest again.
    if (w == -1 || w == j) return {};
    dns::partyeventh = true;
    dns::partywiner = w;
    history(ruler, {132, tc(w), w, j});
    return {13, {as_named(w), as_named(j)}, 0};
}

// Contest 12: the child of the first birthday reaches for an object.
step_told contest_12() {
    const int c = checked_at(dns::partycontent, 2, "child");
    dns::partyeventh = true;
    // The result is no person here but the detail of what is told, so it isn't tested against -1
    // as in the other contests.
    const int n = dns::partyeventresult(12);
    return {12, {as_named(c)}, n};
}

// Events 14 to 17: a guest close to the ruler asks for time together.
step_told date(const hosting& h, int ruler, int action_points) {
    int pid = -1;
    for (int id : dns::partyp) {
        person& p = dns::person_at(id);
        // Passed over are guests who have already come forward, those with tag 16, and those with
        // neither flag 5 nor bahu.
        if (p.flags.contains(2) || p.tags.contains(16) || !(p.flags.contains(5) || p.bahu())) continue;
        if (p.getlove(ruler) >= 70 && p.age() >= 16 && below(0.1f)) {
            pid = id;
            break;
        }
    }
    if (pid == -1) return {};
    person& p = dns::person_at(pid);
    p.addflag(2);
    // Love of 70 or more can go with loyalty below 0. That case is recorded on both at once as
    // event 14; the other events write no history here and leave it to the answer.
    if (p.getloyalty(ruler) < 0) {
        step_told told{14, {as_named(pid)}, 0};
        p.addhistory({206, tc(pid), pid, h.kind, h.host_title, h.host, ruler});
        history(ruler, {207, ruler, h.kind, h.host_title, h.host, tc(pid), pid});
        return told;
    }
    // The detail is drawn before the event is settled, so 15 and 16 carry it too. bahu is tested
    // first: such a guest gives 15 even with no action points, another gives 16 with 0 points and
    // 17 with 1.
    step_told told{17, {as_named(pid)}, below(0.5f) ? 0 : 1};
    if (p.bahu())
        told.event = 15;
    else if (action_points < 1)
        told.event = 16;
    return told;
}

// The answer is 1 for accepted and 2 for declined. The banquet is read afresh, so partycontent
// must still describe it when the answer is given.
std::vector<int> date_record(int pid, int ruler, int answer) {
    const hosting h = hosting_now();
    return {464, ruler, h.kind, h.host_title, h.host, tc(pid), pid, answer};
}

}  // namespace

// The host's place may be missing or hold -1; both give host -1 and title 0 without looking anyone
// up.
hosting hosting_now() {
    const int kind = checked_at(dns::partycontent, 0, "banquet kind");
    const int host = dns::partycontent.size() > 1 ? dns::partycontent[1] : -1;
    return {kind, host, host == -1 ? 0 : dns::person_at(host).rejobint(false)};
}

// Up to eight guests come back as they are, in order. From nine on, ids are drawn and repeats
// thrown away until eight differ, so the list must hold at least eight different ids or the loop
// can't end.
std::vector<int> step_cards(const std::vector<int>& guests) {
    if (guests.size() < 9) return guests;
    std::vector<int> cards;
    const int n = static_cast<int>(guests.size());
    while (cards.size() < 8) {
        const int id = guests[static_cast<std::size_t>(platform::rand_range(0, n))];
        if (std::find(cards.begin(), cards.end(), id) == cards.end()) cards.push_back(id);
    }
    return cards;
}

// From step 3 on each call has a 30% chance, so over steps 3, 4 and 5 a pending incident comes up
// with 1 - 0.7^3, about 66%.
bool incident_due(int pending, int step) { return pending != -1 && step >= 3 && platform::rand01() < 0.3f; }

step_told tell_incident(int ruler) {
    const hosting h = hosting_now();
    const int code = dns::partyevent;
    // Returning here leaves partyevent set, so incident 10 stays pending and can be told once more
    // than two guests are in partyp.
    if (code == 10 && dns::partyp.size() <= 2) return {};
    step_told told;
    switch (code) {
        case 0: told = incident_0(h, ruler); break;
        case 1:
        case 2: told = incident_1_2(code, h, ruler); break;
        case 3: told = incident_3(h, ruler); break;
        case 4: told = incident_4(h, ruler); break;
        case 5: told = incident_5(h, ruler); break;
        case 6: told = incident_6(h, ruler); break;
        case 10: told = incident_10(h, ruler); break;
        default: throw game_error("no banquet incident " + std::to_string(code));
    }
    // Cleared only after the incident has been played, so it is told once; an unknown code throws
    // before this and stays pending.
    dns::partyevent = -1;
    return told;
}

// At most one event comes of a call. Where a contest's draw fails, control goes on to date with a
// draw of its own, so for kind 4 with the contest open and enough guests date is tried 0.7 * 0.3 =
// 21% of the time, and 30% once it has been held. A contest drawn but left without a winner ends
// the call, and the contest stays open.
step_told step_event(int ruler, int action_points) {
    const hosting h = hosting_now();
    const bool enough = dns::partyp.size() >= 3;
    if (h.kind == 0 && below(0.5f)) return event_7(ruler);
    if (h.kind == 1 && below(0.5f)) return event_11(ruler);
    if (h.kind == 4 && !dns::partyeventh && enough && below(0.3f)) {
        if (const int w = dns::partyeventresult(8); w != -1) return contest_won(8, w, h, ruler);
        return {};
    }
    if (h.kind == 5 && enough && !dns::partyeventh && below(0.3f)) return contest_13(ruler);
    if (h.kind == 6 && !dns::partyeventh && enough && below(0.3f)) {
        if (const int w = dns::partyeventresult(9); w != -1) return contest_won(9, w, h, ruler);
        return {};
    }
    if (h.kind == 10 && !dns::partyeventh && below(0.3f)) return contest_12();
    if (h.kind >= 3 && h.kind <= 10 && below(0.3f)) return date(h, ruler, action_points);
    return {};
}

// Returns the action points left, which the caller has to store. With 0 points the result is -1,
// and only then is there an even chance of record 465 and tag 17 for the ruler; with 1 point it is
// 0 and nothing more is drawn.
int accept_date(int pid, int ruler, int action_points) {
    person& p = dns::person_at(pid);
    const bool mighty = p.bahu();
    p.addlo(ruler, mighty ? 1 : 5, false, true);
    const std::vector<int> record = date_record(pid, ruler, 1);
    p.addhistory(record);
    person& king = dns::person_at(ruler);
    king.addhistory(record);
    const int left = action_points - 1;
    p.addlove(ruler, platform::rand_range(0, 5), false);
    // The upper bound is left out of the draw, so together with the first gift a mighty guest gets
    // 1 to 3 loyalty and another 5 to 9.
    p.addlo(ruler, platform::rand_range(0, mighty ? 3 : 5), false, true);
    if (left < 0 && platform::rand01() < 0.5f) {
        king.addhistory({465});
        king.addtag(17);
    }
    return left;
}

void decline_date(int pid, int ruler) {
    person& p = dns::person_at(pid);
    const std::vector<int> record = date_record(pid, ruler, 2);
    p.addhistory(record);
    dns::person_at(ruler).addhistory(record);
    // The draw runs from -5 to -1, so declining costs at least one point of loyalty; love is not
    // touched.
    p.addlo(ruler, platform::rand_range(-5, 0), false, true);
}

// The cases are tried in order of weight and the first that holds ends the meeting: love from a
// past life, loyalty from a past life, a rescue by the ruler, and only then the way they met. A
// past love that checkcanlove refuses can still count through its loyalty.
void first_meeting(person& x, meeting how) {
    const int ruler = dns::kingid();
    const int xid = x.id();
    person* past = x.pastlife() != -1 ? &dns::person_at(x.pastlife()) : nullptr;
    if (past && past->getlove(ruler) > 69 && x.checkcanlove(ruler, false)) {
        x.addhistory({881, tc(xid), xid, ruler});
        x.addlove(ruler, from_to(70, 89), true);
        x.addlo0(ruler, 30, true);
        return;
    }
    // The test uses the shown loyalty but the copy the stored one: a past life with 40 stored
    // shows 70 and passes, and 40 is handed on. Copying the 70 would make it show as 100.
    if (past && past->getloyalty(ruler) >= 70) {
        x.addhistory({882, tc(xid), xid, ruler});
        // The stored value: the shown loyalty toward the ruler carries 30 more.
        x.setloyalty(ruler, past->loyalty.get_or(ruler, 0), false, true);
        return;
    }
    const auto& saved = dns::person_at(ruler).didsave;
    if (std::find(saved.begin(), saved.end(), xid) != saved.end()) {
        x.reben(ruler, -3, 0, 0);
        return;
    }
    if (how == meeting::presented) return;
    const hosting h = hosting_now();
    if (how == meeting::leaving) {
        // Meetings on leaving write nothing for guests over 45, nor when the draw below fails,
        // while incident 4 records a plain meeting as 118.
        if (x.age() > 45) return;
        if (x.checkfallin(ruler, true) && x.job() != 9 && below(0.1f)) {
            x.addhistory({110, tc(xid), xid, h.kind, h.host_title, h.host, ruler});
            x.addlove(ruler, from_to(60, 89), true);
            x.addlo(ruler, 10, false, true);
            // Flag 3 is set only for love found on leaving, not in incident 4.
            x.addflag(3);
        }
        return;
    }
    if (x.checkfallin(ruler, true) && x.job() != 9 && below(0.1f)) {
        x.addhistory({119, tc(xid), xid, h.kind, h.host_title, h.host, ruler});
        x.addlove(ruler, from_to(30, 69), false);
        x.addlo(ruler, from_to(10, 29), false, true);
    } else {
        x.addhistory({118, tc(xid), xid, h.kind, h.host_title, h.host, ruler});
    }
}

void meet_guests_on_leaving(int kind) {
    if (kind == 0) return;
    // The loop walks a copy, so a change to partyp during a meeting can't upset it.
    for (int id : std::vector<int>(dns::partyp)) {
        person& x = dns::person_at(id);
        if (x.flags.contains(0)) continue;
        // Set before the meeting, the flag also makes an id that stands twice in the list count
        // once.
        x.addflag(0);
        first_meeting(x, meeting::leaving);
    }
}

}  // namespace banquet

#include "screens/banquets/step_events.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/random.h"
#include "rules/banquets/incidents.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/banquets/banquet_hall.h"
#include "screens/banquets/event_pages.h"
#include "screens/character/audience.h"
#include "shell/resources.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace banquet {
namespace {

using pages = std::vector<textsegments>;

bool below(float p) { return platform::rand01() < p; }
// A whole number from a to b, both included.
int from_to(int a, int b) { return platform::rand_range(a, b + 1); }

std::string t(const char* key) { return dns::af.at(key); }
std::string titled(const char* key, int id) { return dns::af.at(key) + dns::person_at(id).rejobints(false); }
std::string title(int id) { return dns::person_at(id).rejobints(false); }
int tc(int id) { return dns::person_at(id).rejobint(false); }
// The person's name as a button.
void name(textsegments& page, int id) { page.push_back("name" + std::to_string(id)); }
textsegments group(std::initializer_list<std::string> pieces) { return textsegments(pieces); }

int by_character(const person& p, int c0, int c1, int c2, int other) {
    switch (p.cha()) {
        case 0: return c0;
        case 1: return c1;
        case 2: return c2;
        default: return other;
    }
}

int actor(std::size_t i) { return checked_at(dns::partype, static_cast<long long>(i), "incident actor"); }
bool has_actor(std::size_t i) { return dns::partype.size() > i && dns::partype[i] != -1; }

void history(int owner, std::vector<int> list) { dns::person_at(owner).addhistory(list); }

// Incident 0: a guest close to the ruler falls ill, or the banquet goes wrong without one; it ends the banquet.
pages incident_0(const hosting& h, int ruler) {
    pages text{group({t("pevent000")})};
    if (has_actor(0)) {
        const int gid = actor(0);
        person& g = dns::person_at(gid);
        g.addflag(mark::met_ruler);
        const float v = platform::rand01();
        // A draw below 0.01 is also below 0.02: it gives outcome 3 alone, never 3 and then 4.
        const int outcome = v < 0.01f ? 3 : (v < 0.02f ? 4 : 5);
        g.addtag(17);
        if (outcome != 5) {
            g.addtag(outcome == 3 ? 14 : 15);
            g.blacknum(std::min(100, g.blacknum() + from_to(0, 29)));
        }
        const std::vector<int> record{104, tc(gid), gid, h.kind, h.host_title, h.host, outcome};
        g.addhistory(record);
        history(ruler, record);
        textsegments second{titled("pevent010", gid)};
        name(second, gid);
        second.push_back(t("pevent011"));
        text.push_back(second);
    } else {
        history(ruler, {101, h.kind, h.host_title, h.host});
        text.push_back(group({t("pevent020")}));
    }
    text.push_back(group({t("pevent030")}));
    if (h.host != -1) {
        person& host = dns::person_at(h.host);
        host.addhistory({103, h.kind, h.host_title, h.host, 1});
        host.pre(host.pre() - 10.0f);
    }
    return text;
}

// Incidents 1 and 2: a match proposed, or an affair found out, between A and B.
pages incident_1_2(int code, const hosting& h, int ruler) {
    const int a = actor(0), b = actor(1);
    const char* k0 = code == 1 ? "pevent110" : "pevent210";
    const char* k1 = code == 1 ? "pevent111" : "pevent211";
    const char* k2 = code == 1 ? "pevent112" : "pevent212";
    textsegments second{titled(k0, a)};
    name(second, a);
    second.push_back(titled(k1, b));
    name(second, b);
    second.push_back(t(k2));
    const std::vector<int> record = code == 1 ? std::vector<int>{113, h.kind, h.host_title, h.host, tc(a), a}
                                              : std::vector<int>{114, h.kind, h.host_title, h.host, tc(a), a, tc(b), b};
    dns::partyeventresult(code);
    history(ruler, record);
    return {group({t("pevent100")}), second};
}

// Incident 3: two lovers meet apart; a third guest who shared the ruler's bed may see them.
pages incident_3(const hosting& h, int ruler) {
    const int a = actor(0), b = actor(1);
    root::changebg(10);
    textsegments first{titled("pevent300", a)};
    name(first, a);
    first.push_back(titled("pevent301", b));
    name(first, b);
    first.push_back(t("pevent302"));
    std::vector<int> record;
    pages text{first};
    if (has_actor(2)) {
        const int e = actor(2);
        root::toface = {e};
        steptalk.set(e, dns::person_at(e).tags.contains(16) ? 454 : 2434);
        text.push_back(group({t("pevent320")}));
        textsegments third{t("pevent330")};
        name(third, e);
        third.push_back(t("pevent331"));
        text.push_back(third);
        record = {202, h.kind, h.host_title, h.host, tc(e), e, tc(a), a, tc(b), b};
    } else {
        text.push_back(group({t("pevent310")}));
        record = {115, h.kind, h.host_title, h.host, tc(a), a, tc(b), b};
    }
    dns::partyeventresult(3);
    history(ruler, record);
    return text;
}

// Incident 4: G, who has not met the ruler, is presented; one who shared the ruler's bed may look on.
pages incident_4(const hosting& h, int ruler) {
    const int gid = actor(0);
    person& g = dns::person_at(gid);
    root::toface = {gid};
    steptalk.set(gid, by_character(g, 2435, 2436, 2437, 2438));
    root::changebg(10);
    dns::partyp.push_back(gid);
    textsegments second{t("pevent410")};
    name(second, gid);
    pages text{group({t("pevent400")}), second};
    if (has_actor(1)) {
        const int e = actor(1);
        root::toface.push_back(e);
        textsegments third{t("pevent420")};
        name(third, e);
        third.push_back(t("pevent421"));
        text.push_back(third);
        history(e, {203, tc(e), e, h.kind, h.host_title, h.host, tc(gid), gid, ruler});
    }
    g.addflag(mark::met_ruler);
    first_meeting(g, meeting::incident4);
    history(ruler, {120, h.kind, h.host_title, h.host, tc(gid), gid});
    return text;
}

// Incident 5: a servant guest is presented and comes to love the ruler.
pages incident_5(const hosting& h, int ruler) {
    const int gid = actor(0);
    person& g = dns::person_at(gid);
    root::place_first(gid);
    dns::partyp.push_back(gid);
    g.addflag(mark::met_ruler);
    steptalk.set(gid, g.tags.contains(16) ? 454 : by_character(g, 2439, 2440, 2441, 2442));
    textsegments first{dns::af.at("job" + std::to_string(g.job()))};
    name(first, gid);
    first.push_back(t("pevent500"));
    pages text{first};
    if (has_actor(1)) {
        const int e = actor(1);
        std::erase(root::toface, e);
        if (root::toface.size() > 1)
            root::toface[1] = e;
        else
            root::toface.push_back(e);
        steptalk.set(e, by_character(dns::person_at(e), 2443, 2444, 2445, 2446));
        textsegments second;
        name(second, e);
        second.push_back(t("pevent510"));
        text.push_back(second);
        const std::vector<int> record{204, tc(gid), gid, h.kind, h.host_title, h.host, ruler, tc(e), e};
        g.addhistory(record);
        history(e, record);
        history(ruler, {205, h.kind, h.host_title, h.host, tc(gid), gid, tc(e), e});
    } else {
        g.addhistory({121, tc(gid), gid, h.kind, h.host_title, h.host, ruler});
        history(ruler, {122, h.kind, h.host_title, h.host, tc(gid), gid});
    }
    g.addlove(ruler, from_to(70, 79), false);
    return text;
}

// Incident 6: a loyal high official presents a capable newcomer L.
pages incident_6(const hosting& h, int ruler) {
    const int gid = actor(0), lid = actor(1);
    std::erase(root::toface, gid);
    std::erase(root::toface, lid);
    if (root::toface.size() > 1) {
        root::toface[0] = gid;
        root::toface[1] = lid;
    } else {
        root::toface.push_back(gid);
        root::toface.push_back(lid);
    }
    dns::partyp.push_back(gid);
    dns::partyp.push_back(lid);
    steptalk.set(gid, 2435);
    person& l = dns::person_at(lid);
    l.addflag(mark::met_ruler);
    dns::person_at(gid).addlo(ruler, from_to(10, 19), false, true);
    textsegments page{title(gid)};
    name(page, gid);
    page.push_back(t("pevent600"));
    name(page, lid);
    page.push_back(t("pevent601"));
    const std::vector<int> record{123, tc(gid), gid, h.kind, h.host_title, h.host, ruler, lid};
    history(gid, record);
    history(lid, record);
    history(ruler, record);
    first_meeting(l, meeting::presented);
    return {page};
}

// Incident 10: the most gifted young guest stands out and wins the banquet.
pages incident_10(const hosting& h, int ruler) {
    const int p = actor(0);
    if (std::find(root::toface.begin(), root::toface.end(), p) == root::toface.end()) root::place_first(p);
    dns::partyp.push_back(p);
    textsegments second{title(p)};
    name(second, p);
    second.push_back(t("pevent1010"));
    const std::vector<int> record{125, tc(p), p, h.kind, h.host_title, h.host};
    dns::partyeventresult(10);
    history(ruler, record);
    return {group({t("pevent1000")}), second};
}

// The first guest who loves the ruler, is grown, has not come forward yet and wins a draw below 0.3.
int coming_forward(int ruler) {
    for (int id : dns::partyp) {
        person& x = dns::person_at(id);
        if (x.getlove(ruler) >= 70 && x.age() >= 16 && !x.flags.contains(mark::banquet_tie) && below(0.3f)) return id;
    }
    return -1;
}

void come_forward(int x) {
    dns::person_at(x).addflag(mark::banquet_tie);
    root::place_first(x);
}

// Event 7: at the court banquet of the year's end a guest who loves the ruler comes forward.
void event_7(int ruler) {
    const int xid = coming_forward(ruler);
    if (xid == -1) return;
    person& x = dns::person_at(xid);
    come_forward(xid);
    steptalk.set(xid, x.tags.contains(16) ? 446 : x.tags.contains(13) ? 447 : by_character(x, 392, 393, 394, 395));
    history(ruler, {126, tc(xid), xid});
    x.addhistory({xid == dns::partywiner ? 137 : 127, tc(xid), xid, ruler});
    textsegments page{title(xid)};
    name(page, xid);
    page.push_back(t("pevent700"));
    root::showpartyevent({page}, 7);
}

int verse_grade(const person& x) {
    const float s = x.skill1();
    return s >= 80 ? 2 : s >= 60 ? 3 : s >= 45 ? 4 : s >= 25 ? 5 : 6;
}

// Event 11: at the summer banquet a guest who loves the ruler offers a verse, graded by the second skill.
void event_11(int ruler) {
    const int xid = coming_forward(ruler);
    if (xid == -1) return;
    person& x = dns::person_at(xid);
    come_forward(xid);
    steptalk.set(xid, x.tags.contains(16) ? 446 : by_character(x, 448, 449, 450, 451));
    const int g = verse_grade(x);
    textsegments page{title(xid)};
    name(page, xid);
    page.push_back(t("pevent1100") + dns::af.at("pevent110" + std::to_string(g)) + t("pevent1101"));
    history(ruler, {128, tc(xid), xid, g});
    x.addhistory({129, g, tc(xid), xid, ruler});
    root::showpartyevent({page}, 11);
}

// Contests 8 and 9: the winner's card first and the contest held.
void contest_won(int eventnum, int w, const hosting& h, int ruler) {
    root::place_first(w);
    dns::partyeventh = true;
    const bool eight = eventnum == 8;
    textsegments second{titled(eight ? "pevent810" : "pevent910", w)};
    name(second, w);
    second.push_back(t(eight ? "pevent811" : "pevent911"));
    history(ruler, {eight ? 130 : 134, h.host_title, h.host, tc(w), w});
    root::showpartyevent({group({t(eight ? "pevent800" : "pevent900")}), second}, eventnum);
}

// Contest 13: never won by the co-host; without another winner it stays open.
void contest_13(int ruler) {
    const int w = dns::partyeventresult(13);
    const int j = checked_at(dns::partycontent, 2, "co-host");
    if (w == -1 || w == j) return;
    root::place_first(w);
    dns::partyeventh = true;
    textsegments page{title(w)};
    name(page, w);
    page.push_back(t("pevent1300"));
    name(page, j);
    page.push_back(t("pevent1301"));
    dns::partywiner = w;
    history(ruler, {132, tc(w), w, j});
    root::showpartyevent({page}, 13);
}

// Contest 12: the child of the first birthday reaches for an object.
void contest_12() {
    const int c = checked_at(dns::partycontent, 2, "child");
    root::place_first(c);
    dns::partyeventh = true;
    const int n = dns::partyeventresult(12);
    textsegments page;
    name(page, c);
    page.push_back(t("pevent1200") + dns::af.at("pevent120" + std::to_string(n)) + t("pevent1201"));
    root::showpartyevent({page}, 12);
}

// Events 14 to 17: a guest close to the ruler asks for time together.
void date(const hosting& h, int ruler) {
    int pid = -1;
    for (int id : dns::partyp) {
        person& p = dns::person_at(id);
        if (p.flags.contains(mark::banquet_tie) || p.tags.contains(16) || !(p.flags.contains(mark::shared_bed) || p.bahu())) continue;
        if (p.getlove(ruler) >= 70 && p.age() >= 16 && below(0.1f)) {
            pid = id;
            break;
        }
    }
    if (pid == -1) return;
    person& p = dns::person_at(pid);
    root::partydateid = pid;
    root::changebg(10);
    p.addflag(mark::banquet_tie);
    root::toface = {pid};
    if (p.getloyalty(ruler) < 0) {
        steptalk.set(pid, 3);
        textsegments page{titled("pevent1400", pid)};
        name(page, pid);
        page.push_back(t("pevent1401"));
        p.addhistory({206, tc(pid), pid, h.kind, h.host_title, h.host, ruler});
        history(ruler, {207, ruler, h.kind, h.host_title, h.host, tc(pid), pid});
        root::showpartyevent({page}, 14);
        return;
    }
    steptalk.set(pid, 2447);
    textsegments first{titled("pevent1500", pid)};
    name(first, pid);
    first.push_back(t("pevent1501"));
    static const char* const pairs[4][2] = {
        {"pevent1510", "pevent1511"}, {"pevent1512", "pevent1513"}, {"pevent1514", "pevent1515"},
        {"pevent1516", "pevent1517"}};
    const auto& pair = pairs[std::clamp(p.cha(), 0, 3)];
    pages text{first, group({t(below(0.5f) ? pair[0] : pair[1])})};
    int eventnum = 17;
    if (p.bahu()) {
        text.push_back(group({t("pevent1520")}));
        eventnum = 15;
    } else if (root::hp() < 1) {
        text.push_back(group({t("pevent1521")}));
        eventnum = 16;
    }
    root::showpartyevent(text, eventnum);
}

}  // namespace

bool resolve_incident() {
    const hosting h = hosting_now();
    const int ruler = dns::kingid();
    const int code = dns::partyevent;
    if (code == 10 && dns::partyp.size() <= 2) return false;
    pages text;
    switch (code) {
        case 0: text = incident_0(h, ruler); break;
        case 1:
        case 2: text = incident_1_2(code, h, ruler); break;
        case 3: text = incident_3(h, ruler); break;
        case 4: text = incident_4(h, ruler); break;
        case 5: text = incident_5(h, ruler); break;
        case 6: text = incident_6(h, ruler); break;
        case 10: text = incident_10(h, ruler); break;
        default: throw game_error("no banquet incident " + std::to_string(code));
    }
    // Cleared before the pages: their ending (incident 0 leaves) must not see it pending.
    dns::partyevent = -1;
    root::showpartyevent(text, code);
    return true;
}

void start_step_event() {
    const hosting h = hosting_now();
    const int ruler = dns::kingid();
    const bool enough = dns::partyp.size() >= 3;
    if (h.kind == 0 && below(0.5f)) return event_7(ruler);
    if (h.kind == 1 && below(0.5f)) return event_11(ruler);
    if (h.kind == 4 && !dns::partyeventh && enough && below(0.3f)) {
        if (const int w = dns::partyeventresult(8); w != -1) contest_won(8, w, h, ruler);
        return;
    }
    if (h.kind == 5 && enough && !dns::partyeventh && below(0.3f)) return contest_13(ruler);
    if (h.kind == 6 && !dns::partyeventh && enough && below(0.3f)) {
        if (const int w = dns::partyeventresult(9); w != -1) contest_won(9, w, h, ruler);
        return;
    }
    if (h.kind == 10 && !dns::partyeventh && below(0.3f)) return contest_12();
    if (h.kind >= 3 && h.kind <= 10 && below(0.3f)) date(h, ruler);
}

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
        if (x.age() > 45) return;
        if (x.checkfallin(ruler, true) && x.job() != 9 && below(0.1f)) {
            x.addhistory({110, tc(xid), xid, h.kind, h.host_title, h.host, ruler});
            x.addlove(ruler, from_to(60, 89), true);
            x.addlo(ruler, 10, false, true);
            x.addflag(mark::banquet_romance);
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

}  // namespace banquet

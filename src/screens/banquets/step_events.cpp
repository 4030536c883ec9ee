#include "screens/banquets/step_events.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rules/banquets/step_events.h"
#include "rules/world/titles.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/banquets/event_pages.h"
#include "shell/resources.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace banquet {
namespace {

using pages = std::vector<textsegments>;

std::string t(const char* key) { return dns::af.at(key); }
// The title the event named the person by.
std::string title(const role& r) { return dns::rejobints(r.title, dns::person_at(r.id).sex()); }
std::string titled(const char* key, const role& r) { return t(key) + title(r); }
// The person's name as a button.
void name(textsegments& page, int id) { page.push_back("name" + std::to_string(id)); }
textsegments group(std::initializer_list<std::string> pieces) { return textsegments(pieces); }

// Incident 0: a guest close to the ruler falls ill, or the banquet goes wrong without one; it ends the banquet.
pages incident_0(const step_told& told) {
    pages text{group({t("pevent000")})};
    if (!told.persons.empty()) {
        const role& g = told.persons[0];
        textsegments second{titled("pevent010", g)};
        name(second, g.id);
        second.push_back(t("pevent011"));
        text.push_back(second);
    } else {
        text.push_back(group({t("pevent020")}));
    }
    text.push_back(group({t("pevent030")}));
    return text;
}

// Incidents 1 and 2: a match proposed, or an affair found out, between A and B.
pages incident_1_2(const step_told& told) {
    const role &a = told.persons.at(0), &b = told.persons.at(1);
    const bool match = told.event == 1;
    textsegments second{titled(match ? "pevent110" : "pevent210", a)};
    name(second, a.id);
    second.push_back(titled(match ? "pevent111" : "pevent211", b));
    name(second, b.id);
    second.push_back(t(match ? "pevent112" : "pevent212"));
    return {group({t("pevent100")}), second};
}

// Incident 3: two lovers meet apart; a third guest who shared the ruler's bed may see them.
pages incident_3(const step_told& told) {
    const role &a = told.persons.at(0), &b = told.persons.at(1);
    root::changebg(10);
    textsegments first{titled("pevent300", a)};
    name(first, a.id);
    first.push_back(titled("pevent301", b));
    name(first, b.id);
    first.push_back(t("pevent302"));
    pages text{first};
    if (told.persons.size() > 2) {
        const int e = told.persons[2].id;
        text.push_back(group({t("pevent320")}));
        textsegments third{t("pevent330")};
        name(third, e);
        third.push_back(t("pevent331"));
        text.push_back(third);
    } else {
        text.push_back(group({t("pevent310")}));
    }
    return text;
}

// Incident 4: G, who has not met the ruler, is presented; one who shared the ruler's bed may look on.
pages incident_4(const step_told& told) {
    const int gid = told.persons.at(0).id;
    root::changebg(10);
    textsegments second{t("pevent410")};
    name(second, gid);
    pages text{group({t("pevent400")}), second};
    if (told.persons.size() > 1) {
        const int e = told.persons[1].id;
        textsegments third{t("pevent420")};
        name(third, e);
        third.push_back(t("pevent421"));
        text.push_back(third);
    }
    return text;
}

// Incident 5: a servant guest is presented and comes to love the ruler.
pages incident_5(const step_told& told) {
    const int gid = told.persons.at(0).id;
    const person& g = dns::person_at(gid);
    textsegments first{dns::af.at("job" + std::to_string(g.job()))};
    name(first, gid);
    first.push_back(t("pevent500"));
    pages text{first};
    if (told.persons.size() > 1) {
        const int e = told.persons[1].id;
        textsegments second;
        name(second, e);
        second.push_back(t("pevent510"));
        text.push_back(second);
    }
    return text;
}

// Incident 6: a loyal high official presents a capable newcomer L.
pages incident_6(const step_told& told) {
    const role& g = told.persons.at(0);
    const int gid = g.id, lid = told.persons.at(1).id;
    textsegments page{title(g)};
    name(page, gid);
    page.push_back(t("pevent600"));
    name(page, lid);
    page.push_back(t("pevent601"));
    return {page};
}

// Incident 10: the most gifted young guest stands out and wins the banquet.
pages incident_10(const step_told& told) {
    const role& p = told.persons.at(0);
    textsegments second{title(p)};
    name(second, p.id);
    second.push_back(t("pevent1010"));
    return {group({t("pevent1000")}), second};
}

// Event 7: at the court banquet of the year's end a guest who loves the ruler comes forward.
pages event_7(const role& x) {
    textsegments page{title(x)};
    name(page, x.id);
    page.push_back(t("pevent700"));
    return {page};
}

// Event 11: at the summer banquet a guest who loves the ruler offers a verse, graded by the second skill.
pages event_11(const role& x, int grade) {
    textsegments page{title(x)};
    name(page, x.id);
    page.push_back(t("pevent1100") + dns::af.at("pevent110" + std::to_string(grade)) + t("pevent1101"));
    return {page};
}

// Contests 8 and 9: the winner's card first.
pages contest_won(int eventnum, const role& w) {
    const bool eight = eventnum == 8;
    textsegments second{titled(eight ? "pevent810" : "pevent910", w)};
    name(second, w.id);
    second.push_back(t(eight ? "pevent811" : "pevent911"));
    return {group({t(eight ? "pevent800" : "pevent900")}), second};
}

// Contest 13: the winner over the co-host.
pages contest_13(const role& w, int cohost) {
    textsegments page{title(w)};
    name(page, w.id);
    page.push_back(t("pevent1300"));
    name(page, cohost);
    page.push_back(t("pevent1301"));
    return {page};
}

// Contest 12: the child of the first birthday reaches for an object.
pages contest_12(int child, int object) {
    textsegments page;
    name(page, child);
    page.push_back(t("pevent1200") + dns::af.at("pevent120" + std::to_string(object)) + t("pevent1201"));
    return {page};
}

// Events 14 to 17: a guest close to the ruler asks for time together.
pages date(const step_told& told) {
    const role& r = told.persons.at(0);
    const int pid = r.id;
    root::partydateid = pid;
    root::changebg(10);
    if (told.event == 14) {
        textsegments page{titled("pevent1400", r)};
        name(page, pid);
        page.push_back(t("pevent1401"));
        return {page};
    }
    textsegments first{titled("pevent1500", r)};
    name(first, pid);
    first.push_back(t("pevent1501"));
    static const char* const pairs[4][2] = {
        {"pevent1510", "pevent1511"}, {"pevent1512", "pevent1513"}, {"pevent1514", "pevent1515"},
        {"pevent1516", "pevent1517"}};
    const auto& pair = pairs[std::clamp(dns::person_at(pid).cha(), 0, 3)];
    pages text{first, group({t(pair[told.detail == 0 ? 0 : 1])})};
    if (told.event == 15)
        text.push_back(group({t("pevent1520")}));
    else if (told.event == 16)
        text.push_back(group({t("pevent1521")}));
    return text;
}

pages pages_of(const step_told& told) {
    switch (told.event) {
        case 0: return incident_0(told);
        case 1:
        case 2: return incident_1_2(told);
        case 3: return incident_3(told);
        case 4: return incident_4(told);
        case 5: return incident_5(told);
        case 6: return incident_6(told);
        case 10: return incident_10(told);
        case 7: return event_7(told.persons.at(0));
        case 11: return event_11(told.persons.at(0), told.detail);
        case 8:
        case 9: return contest_won(told.event, told.persons.at(0));
        case 13: return contest_13(told.persons.at(0), told.persons.at(1).id);
        case 12: return contest_12(told.persons.at(0).id, told.detail);
        default: return date(told);
    }
}

}  // namespace

void show_told(const step_told& told) {
    if (told.event == -1) return;
    root::showpartyevent(pages_of(told), told.event);
}

}  // namespace banquet

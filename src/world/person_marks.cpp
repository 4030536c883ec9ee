/*
 * Changes a person's flags, tags, feelings, children and history, and carries the side effects
 * with the change. Adding or removing certain tags also moves pre, spreads gossip or raises an
 * event. History goes through addhistory, which writes the same entry to the person's own list and
 * to two world lists.
 */
#include <algorithm>

#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"

namespace {
template <size_t N>
bool listed(const std::array<int, N>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
bool is_defect(int n) { return n >= 13 && n <= 16; }
}  // namespace

void person::addflag(int n) {
    flags.add(n);
    oc(true);
}

void person::removeflag(int n) {
    flags.erase(n);
    oc(true);
}

void person::setfeeling(ordered_map<int, int>& map, int key, int value) {
    // find gives a pointer into the map, so a known key is overwritten in place; an equal value
    // returns before oc is called.
    if (int* now = map.find(key)) {
        if (*now == value) return;
        *now = value;
    } else {
        map.set(key, value);
    }
    oc(true);
}

void person::addchild(ordered_set<int>& children, int child) {
    if (children.add(child)) oc(true);
}

void person::addtag(int n) {
    oc(true);
    // A tag already held stops here, so its penalty, gossip and event are not applied twice.
    if (!tags.add(n)) return;
    if (is_defect(n)) {
        pre(pre() - 20);
    } else if (n == 19) {
        pre(pre() - 40);
    } else if (n == 17) {
        // The ruler's illness is only chronicled while the court hides it.
        if (id() == dns::kingid() && dns::flags["ocex1"]) {
            addhistory({414});
            return;
        }
        dns::addgossip({11, id()});
        if (listed(dns::minister, job()) || listed(dns::hougongzongshipjob, pjob()) || job() == 2)
            dns::addevent({25, id()});
    }
}

void person::removetag(int n) {
    if (!tags.contains(n)) return;
    oc(true);
    tags.erase(n);
    if (is_defect(n)) {
        pre(pre() + 20);
    } else if (n == 19) {
        // Gives back 10 where addtag took 40, unlike tags 13 to 16, whose 20 returns in full.
        pre(pre() + 10);
    } else if (n == 17) {
        dns::addgossip({15, id()});
        illtimer(0);
    }
}

void person::addhistory_with(person& other, const std::vector<int>& list) {
    addhistory(list);
    other.addhistory(list);
}

void person::break_off_with(person& other, const std::vector<int>& record) {
    addhistory_with(other, record);
    other.unlink_partner();
    unlink_partner();
}

void person::addhistory(const std::vector<int>& list) {
    const int year = dns::ints["year"];
    // Year 0 is recorded as 1: id 7 in month 3 of year 0 gives the head 7, 1, 3.
    const int head[] = {id(), year == 0 ? 1 : year, dns::ints["month"]};
    history.push_back(head, list);
    dns::allhistory.push_back(head, list);
    dns::saveinfohistory.push_back(head, list);
}

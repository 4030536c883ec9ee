// Love and loyalty toward one other person: reading, clamps, the single beloved, the ruler's notices and the
// mirrors through which a person knows who loves it and who is loyal to it.
#include <algorithm>
#include <cstdlib>

#include "platform/random.h"
#include "platform/scale.h"
#include "rules/person/loyalty_factors.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/root_requests.h"

namespace {

bool holds_court_seat(int job) { return std::find(dns::gover.begin(), dns::gover.end(), job) != dns::gover.end(); }

// A gain of love is larger toward an attractive person and smaller toward a plain one (double precision).
int love_toward_factors(const person& target, int add) {
    if (add < 1) return add;
    if (target.tags.contains(4)) return static_cast<int>(add * 0.6);
    if (target.tags.contains(3)) return static_cast<int>(add * 1.4);
    return add;
}

// The ruler hears of every change of a subject's loyalty: in the history and on the ticker.
void tell_ruler(const person& self, person& ruler, int before, int after) {
    const bool rise = after > before;
    const int amount = std::abs(after - before);
    noticerecord notice;
    if (self.pjob() == 80 || self.pjob() == 90)
        notice = {rise ? 41 : 42, self.pjob() == 80 ? 0 : 1, amount};
    else
        notice = {rise ? 16 : 17, self.rejobint(false), self.id(), amount};
    ruler.addhistory(notice);
    if (dns::root0) root::addchangelo(notice);
}

}  // namespace

int person::getlove(int id0) {
    if (id() == dns::kingid()) return 0;
    int* value = love.find(id0);
    if (!value) return 0;
    *value = std::clamp(*value, 0, 100);
    return *value;
}

void person::setlove(int id0, int value) {
    if (id() == dns::kingid()) return;
    person& other = dns::person_at(id0);
    love.set(id0, value);
    other.setfeeling(other.relove, id(), value);
}

void person::addlove(int id0, int add, bool h) {
    const int self = id();
    if (self == dns::kingid()) return;
    const person* target = dns::find_person(id0);
    if (!target) return;
    if (add >= 1 && getloyalty(id0) <= -31 && id0 != dns::kingid()) return;

    const int old = love.obtain(id0);
    const int now = old + love_toward_factors(*target, add);
    if (now < 70 || tags.contains(12) || old >= 70) {
        setlove(id0, now);
        return;
    }

    // The love crosses into a beloved.
    if (h) {
        for (auto& [k, v] : love)
            if (k != id0 && v >= 70 && dns::checklive(k)) {
                v = 69;
                person& beloved = dns::person_at(k);
                beloved.setfeeling(beloved.relove, self, 69);
            }
        setlove(id0, now);
        return;
    }
    int beloved = -1;
    for (const auto& [k, v] : love) {
        if (k == id0 || v < 70 || !dns::checklive(k)) continue;
        if (v >= 100) {
            setlove(id0, 69);
            return;
        }
        beloved = k;
    }
    if (beloved != -1) {
        if (platform::rand01() < 0.95f || tags.contains(11)) {
            setlove(id0, 69);
            addhistory({477, rejobint(false), self, dns::person_at(beloved).rejobint(false), beloved, id0});
        } else {
            setlove(beloved, 69);
            setlove(id0, now);
        }
        return;
    }
    if (par() != id0 && dns::checklive(par())) {
        const float r = platform::rand01();
        if (r < 0.85f || (r < 0.95f && tags.contains(11))) {
            addhistory({463, self, dns::person_at(par()).rejobint(false), par(), waitm() >= 1 ? 1 : 2, id0});
            setlove(id0, 69);
            return;
        }
    }
    setlove(id0, now);
}

namespace {

// Loyalty as shown from the stored value: +30 toward the ruler, except in the cast editor.
int shown_loyalty(int stored, int id0, int king) { return !dns::onedit && id0 == king ? stored + 30 : stored; }

// setloyalty once its checks passed. entry is self's stored loyalty toward id0 as found (nullptr: none yet) and
// value_of turns the shown loyalty before the change into the value asked for: the entry is read and written
// through one lookup.
template <typename ValueOf>
void store_loyalty(person& self, person& other, int king, int id0, int* entry, ValueOf value_of, bool oncreat,
                   bool canheat, bool damped) {
    const int before = shown_loyalty(entry ? *entry : 0, id0, king);
    int value = value_of(before);
    // Resentment deeper than -30 needs a deed that allows it.
    if (value < -30 && before >= -30 && !canheat) value = -30;
    value = std::clamp(value, -100, id0 == king ? 130 : 100);
    int delta = value - before;
    if (damped && delta > 0 && self.tags.contains(6)) {
        delta = scale_int(delta, 0.7f);
        value = before + delta;
    }

    const bool toward_ruler = !dns::onedit && id0 == king && !oncreat;
    if (toward_ruler && value != before) {
        tell_ruler(self, other, before, value);
        // The notice ran other code: the entry may have moved.
        entry = self.loyalty.find(id0);
    }

    const int stored = (entry ? *entry : self.loyalty.obtain(id0)) += delta;
    other.setfeeling(other.reloyalty, self.id(), stored);

    if (toward_ruler && holds_court_seat(self.job()) && dns::root0 && root::gov1_showing) {
        root::refreshopp(self.id(), true);
        root::refreshgovbt();
    }
}

}  // namespace

int person::getloyalty(int id0) const {
    const int king = dns::kingid();
    if (id() == king || id0 == id()) return 0;
    return shown_loyalty(loyalty.get_or(id0, 0), id0, king);
}

int person::getshowloyalty(int id0) const { return std::min(getloyalty(id0), 100); }

void person::setloyalty(int id0, int value, bool oncreat, bool canheat, bool damped) {
    const int king = dns::kingid();
    if (!dns::checklive(id()) || id0 == id() || id() == king) return;
    person& other = dns::person_at(id0);
    oc(true);
    store_loyalty(*this, other, king, id0, loyalty.find(id0), [value](int) { return value; }, oncreat, canheat,
                  damped);
}

void person::shiftloyalty(int id0, int by, bool canheat) {
    const int king = dns::kingid();
    if (!dns::checklive(id()) || id0 == id() || id() == king) return;
    person& other = dns::person_at(id0);
    oc(true);
    store_loyalty(*this, other, king, id0, loyalty.find(id0), [by](int before) { return before + by; }, false,
                  canheat, true);
}

void person::addlo0(int id0, int add, bool canheat) {
    const person* target = dns::find_person(id0);
    if (!target || id0 == id()) return;
    shiftloyalty(id0, loyalty_toward_factors(*target, add), canheat);
}

bool person::checkknow(int pid) {
    if (love.contains(pid) || loyalty.contains(pid)) return true;
    return dns::in_fami(id(), pid, false, true);
}

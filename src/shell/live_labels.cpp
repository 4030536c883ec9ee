/*
 * Polls a figure every frame and rewrites a text label only when the figure differs from the last
 * one read. update stops early while the key is idle, looks for the label again if it has none,
 * then compares read() with num and formats through text(). The derived labels supply just those
 * two steps and, for persons, their own idle test.
 */
#include "shell/live_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace {
// Two decimals: 123456 / 10000 reads 12.35.
std::string two_decimals(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return buf;
}

std::string in_wan(double x) { return two_decimals(x / 10000.0) + dns::af.at("wan"); }
}  // namespace

template <typename Key, typename Value>
void live_label<Key, Value>::find_label(platform::ui::view& v) {
    if (v.text())
        t1 = v.ref();
    else if (platform::ui::view* child = v.child_named("Text"); child && child->text())
        t1 = child->ref();
}

template <typename Key, typename Value>
void live_label<Key, Value>::start(platform::ui::view& v) {
    self_ = v.ref();
    if (!t1) find_label(v);
}

template <typename Key, typename Value>
void live_label<Key, Value>::setid(Key key) {
    // num is kept: the text depends on the value alone, so an equal figure under the new key needs
    // no redraw.
    id = std::move(key);
    // Before start there is no view to search; start or update finds the label then.
    if (self_) find_label(*self_);
}

template <typename Key, typename Value>
void live_label<Key, Value>::update(platform::ui::view& v, double) {
    if (idle()) return;
    if (!t1) find_label(v);
    const Value now = read();
    if (now == num) return;
    num = now;
    if (t1) t1->set_text(text(now));
}

// The template's bodies live in this source file, so each key and value pair in use is
// instantiated here; a label with another pair needs its own line.
template class live_label<std::string, int>;
template class live_label<std::string, double>;
template class live_label<int, int>;

// 9999 is written in full and 10000 becomes 1.00 with the unit; negative numbers stay in full
// whatever their size.
std::string showints::shownum(int n) { return n < 10000 ? std::to_string(n) : in_wan(n); }
int showints::read() const { return dns::ints[id]; }

std::string showfloats::shownumf(double x) { return x < 10000 ? two_decimals(x) : in_wan(x); }
double showfloats::read() const { return dns::floats[id]; }

std::string showfloatstoint::shownumf(double x) {
    if (x >= 10000) return in_wan(x);
    // A float store can hold anything; a whole number beyond the integer range is not drawn as garbage.
    if (std::isnan(x)) return "0";
    // trunc cuts towards zero: 12.9 reads 12 and -12.9 reads -12. The floor of -9.0e18 keeps the
    // cast inside long long; large positive values have already returned above.
    const double whole = std::max(std::trunc(x), -9.0e18);
    return std::to_string(static_cast<long long>(whole));
}
double showfloatstoint::read() const { return dns::floats[id]; }

// A person without a record shows what it showed last.
int showlove::read() const {
    person* p = dns::find_person(id);
    // Handing back num makes update see no change, so it leaves the label alone.
    return p ? p->getlove(dns::kingid()) : num;
}

int showloyalty::read() const {
    person* p = dns::find_person(id);
    // Capped before update compares, so a move from 120 to 130 causes no redraw.
    return p ? std::min(p->getloyalty(dns::kingid()), 100) : num;
}

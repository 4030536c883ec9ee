/*
 * Carries out the person members that do more than touch a slot. The setters store the value, then
 * notify what depends on it: the stale flag for next-life ids, the presence table or the top bar.
 * Stars live in dns::onstars, not in the record, so they are looked up by id.
 */
#include "world/person.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/root_requests.h"

person::person()
    : ni(tempint.begin(), tempint.end()), nb(tempbool.begin(), tempbool.end()) {}

int person::to_x100(float v) {
    const float product = v * 100.0f;
    if (std::isnan(product)) return 0;
    // The float literal rounds to 2147483648, so this catches every product too large for int,
    // whose cast would be undefined. In range, the cast drops the fraction: 1.239 becomes 123.
    if (product >= 2147483647.0f) return 2147483647;
    if (product <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(product);
}

void person::nextlife(int v) {
    platform::log("", "changenextlife" + std::to_string(id()) + "_" + std::to_string(v));
    mark_slot(slot::nextlife, v);
    dns::nextlife_ids_stale = true;
}

void person::dperson() {
    // The slot arrays stay: dropping them would only turn a stray late read into a crash.
    cds.clear();
    cds0.clear();
    apps.clear();
    didwife.clear();
    didsave.clear();
    employee.clear();
    flags.clear();
    tags.clear();
    love.clear();
    relove.clear();
    loyalty.clear();
    reloyalty.clear();
    history.clear();
    drop_save_arrays();
}

void person::leave(bool v) {
    // A child of the ruler who leaves is news for the player.
    if (!leave() && v && mo() != -1 && mo() == dns::kingid()) dns::addevent({67, id()});
    // Stored only after the test above, which needs the old value: a repeated leave(true) queues
    // no second event.
    nb[bslot::leave] = v;
    oc(true);
    dns::presence_of(*this);
}

void person::age(int v) {
    ni[slot::age] = v;
    if (job() == 1 && dns::root0) root::refreshface();
}

bool person::onstar() const { return id() != dns::kingid() && dns::onstars.contains(id()); }

void person::onstar(bool v) {
    if (id() == dns::kingid()) return;
    if (!v) {
        dns::onstars.erase(id());
    } else if (dns::onstars.size() < 100) {
        dns::onstars.add(id());
    } else {
        root::showtip(dns::af.at("onstarf"), "");
    }
}

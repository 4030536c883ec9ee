#include "world/person.h"

#include <cmath>
#include <string>

#include "platform/log.h"

person::person()
    : ni(tempint.begin(), tempint.end()), nb(tempbool.begin(), tempbool.end()) {}

int person::to_x100(float v) {
    const float product = v * 100.0f;
    if (std::isnan(product)) return 0;
    if (product >= 2147483647.0f) return 2147483647;
    if (product <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(product);
}

void person::nextlife(int v) {
    platform::log("", "changenextlife" + std::to_string(id()) + "_" + std::to_string(v));
    mark_slot(slot::nextlife, v);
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
    for (auto* a : {&_f, &_t, &_l1k, &_l1v, &_l2k, &_l2v, &_r1k, &_r1v, &_r2k, &_r2v, &_w, &_s, &c0, &c1, &c2, &c3})
        a->reset();
}

// The frame of one person's month. For now only the entry steps run: the pieces of the month land one by one.
#include "world/dns.h"
#include "world/person.h"

void person::addday() {
    if (!live()) return;
    flags.erase(73);
    oc(true);
    if (birthm() == dns::ints["month"]) {
        if (flags.contains(74)) {
            flags.erase(74);
        } else {
            age(age() + 1);
        }
        marryyear(marryyear() + 1);
    }
}

// A person who joined the rebels shames the family (row 11); march orders move a person to a border province
// over two months (row 12, after the frame's rebels' gate).
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

void shame(person& relative, int code, int rebel) {
    relative.pre(relative.pre() - 10);
    relative.addhistory({875, code, rebel, relative.rejobint(false), relative.id()});
}

bool shamed_one(int id) { return dns::checklive(id) && !dns::person_at(id).isrebel(); }

}  // namespace

month_step family_shame(person& p, month_context&) {
    if (!p.flags.contains(mark::joined_rising)) return month_step::go_on;
    // The parents' records (alive or not) are read for the siblings; looked up before anyone is shamed.
    const person* father = p.fa() != -1 ? &dns::person_at(p.fa()) : nullptr;
    const person* mother = p.mo() != -1 && p.mo() != dns::kingid() ? &dns::person_at(p.mo()) : nullptr;
    p.removeflag(mark::joined_rising);
    const int id = p.id();
    const bool woman = p.sex() == 4;
    for (int parent : {p.fa(), p.mo()})
        if (shamed_one(parent)) shame(dns::person_at(parent), woman ? 15 : 14, id);
    for (int child : p.cds)
        if (shamed_one(child)) shame(dns::person_at(child), woman ? 7 : 6, id);
    // Siblings through either parent, once each; the person is not its own sibling, and a ruler's children are
    // spared on her side.
    const int sibling_code = woman ? 49 : 50;
    if (father)
        for (int s : father->cds)
            if (s != id && shamed_one(s)) shame(dns::person_at(s), sibling_code, id);
    if (mother) {
        for (int s : mother->cds)
            if (s != id && !(father && father->cds.contains(s)) && shamed_one(s))
                shame(dns::person_at(s), sibling_code, id);
    }
    return month_step::go_on;
}

month_step march_orders(person& p, month_context&) {
    if (p.flags.contains(mark::march_order)) {
        p.flags.erase(mark::march_order);
        p.flags.add(mark::march_order_due);
    } else if (p.flags.contains(mark::march_order_due)) {
        p.flags.erase(mark::march_order_due);
        p.pos(p.job() >= 2100 ? 8 : 2);
    }
    return month_step::go_on;
}

}  // namespace person_month

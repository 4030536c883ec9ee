#include "rules/banquets/visit_outcomes.h"

#include "rules/world/children.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace dns {

int visit_birth(int m, int sexcode) {
    person& mother = dns::person_at(m);
    const int other_father = mother.par0();
    mother.removetag(18);
    mother.removeflag(18);
    mother.removeflag(19);
    mother.addflag(20);
    const int c = dns::creatson(dns::kingid(), m, sexcode, other_father, -1);
    dns::liveperson.push_back(c);
    person& child = dns::person_at(c);
    child.addflag(74);
    child.pre(child.pre() + 10.0f);
    mother.pre(mother.pre() + 10.0f);
    return c;
}

const char* rest_refusal(int action_points) { return action_points > 4 ? "noneedrest" : nullptr; }

int rest_at_palace(int action_points) {
    dns::flags.set("mpal0", true);
    return action_points + 10;
}

}  // namespace dns

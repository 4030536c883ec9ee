#include "screens/character/amnesty.h"

#include <vector>

#include "rules/justice/pending_petitions.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_lines.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "shell/dialogs.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using namespace audience_lines;

int thanks_line(const person& p) {
    if (p.tags.contains(16)) return 2344;
    if (p.age() < 3) return draw({3, 2, 433, 498, 499});
    return 2353 + of(p, by_character<int>{0, 1, 2, 3});
}

}  // namespace

void amnesty(int id) {
    person& p = dns::person_at(id);
    person& ruler = dns::person_at(dns::kingid());
    const std::vector<int> record{100, p.rejobint(false), id, ruler.id()};
    p.addhistory(record);
    ruler.addhistory(record);
    if (p.pjob() == -2) p.addlo(ruler.id(), 40, false, true);
    if (p.pjob() == -1) p.addlo(ruler.id(), 30, false, true);
    p.pre(p.pre() + 10.0f);
    p.pjob(0);
    p.job(0);
    p.jobl(0);
}

void infoact13() {
    const int id = infoid;
    if (id == -1) return;
    amnesty(id);
    clearapply3();
    showtip(dns::rename(id) + dns::af.at("infoact13t"), "");
    showinfo(id);
}

void act10() {
    const int id = tofaceid;
    if (id == -1) return;
    amnesty(id);
    clearapply3();
    showtofacetalk(line(thanks_line(dns::person_at(id))));
    refreshtofacebt();
}

}  // namespace root

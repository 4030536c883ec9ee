// The amnesty from the character panel and from the audience (rules/actions/amnesty.h): the panel answers with a
// tip, the audience with the pardoned's thanks.
#include "rules/actions/amnesty.h"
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

void infoact13() {
    const int id = infoid;
    if (id == -1) return;
    dns::grant_amnesty(dns::person_at(id), dns::person_at(dns::kingid()));
    clearapply3();
    showtip(dns::rename(id) + dns::af.at("infoact13t"), "");
    showinfo(id);
}

void act10() {
    const int id = tofaceid;
    if (id == -1) return;
    dns::grant_amnesty(dns::person_at(id), dns::person_at(dns::kingid()));
    clearapply3();
    showtofacetalk(audience_lines::line(dns::amnesty_thanks_line(dns::person_at(id))));
    refreshtofacebt();
}

}  // namespace root

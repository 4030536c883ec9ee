#include "screens/court/palace_rank_change.h"

#include <string>

#include "platform/ui/view.h"
#include "rules/world/palace_rank_change.h"
#include "screens/court/office_change.h"
#include "shell/dialogs.h"
#include "shell/scene.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/root_requests.h"

namespace root {

void cchangepjob(bool ask) {
    // The tutorial's promotion: the confirm overlay stands over the dialog.
    if (tutor_fire(19)) {
        tutor_hide(17);
        tutor_show(7, true);
    }
    dns::preview_palace_rank_changes();
    if (!ask) {
        cchangepjob1();
        return;
    }
    std::string text = dns::af.at("askchangepjob");
    if (!dns::flags["rm"]) text += dns::af.at("askchangejob1") + preview_lines();
    showaskwithrect(text, "cchangepjob1", {}, "discchangjob", {});
}

void cchangepjob1() {
    dns::apply_palace_rank_changes();
    palace_ranks_changed();
}

void palace_ranks_changed() {
    refresh_standing_views();
    if (tutor_fire(20)) {
        tutor_hide(7);
        tutor_show(20, true);
        scroll_panel_actions(534);  // the panel's rank line and its summons, where the overlay points
    }
    resume_ontofaceact();
}

}  // namespace root

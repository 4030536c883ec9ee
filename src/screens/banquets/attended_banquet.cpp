/*
 * Opens an attended banquet from its record, plays bgm5 for kinds 5 and 11 and bgm2 otherwise,
 * then lets showparty0 run the first step.
 */
#include "screens/banquets/attended_banquet.h"

#include "platform/error.h"
#include "rules/banquets/banquets.h"
#include "rules/banquets/opening_incident.h"
#include "screens/banquets/banquet_hall.h"
#include "shell/sound.h"

namespace root {

void showparty(const applyrecord& content) {
    banquet::open_attended(content);
    const int kind = checked_at(content, 0, "banquet kind");
    playbgm(kind == 5 || kind == 11 ? "bgm5" : "bgm2");
    showparty0();
}

}  // namespace root

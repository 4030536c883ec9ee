/*
 * Maps names to the turn engine's handlers, so that a dialog answer or a resume point can start
 * one by its name. Handlers without a parameter go through bind, which wraps them to ignore the
 * argument; the two war-support answers take their kingdom from it. The succession names are added
 * last, by a registration function of their own.
 */
#include "turn/calls.h"

#include <variant>

#include "platform/error.h"
#include "shell/namedcall.h"
#include "turn/event_decisions.h"
#include "turn/event_screen.h"
#include "turn/month_flow.h"
#include "turn/succession.h"
#include "turn/turn_driver.h"

namespace root {
namespace {

void bind(const char* name, void (*fn)()) {
    register_call(name, [fn](const callarg&) { fn(); });
}

// The kingdom of a war-support answer; a call without one is bad data.
int kingdom_arg(const callarg& arg) {
    // get_if gives null when the argument holds another kind of value, so a missing kingdom raises
    // an error instead of passing for kingdom 0.
    if (const int* k = std::get_if<int>(&arg)) return *k;
    throw game_error("war support answered without its kingdom");
}

}  // namespace

void register_turn_calls() {
    bind("shownext", shownext);
    bind("showyearmoney1", showyearmoney1);
    bind("showyearmoney2", showyearmoney2);
    bind("addday1", addday1);
    bind("showevent0", showevent0);
    register_call("acceptwarsupport", [](const callarg& a) { acceptwarsupport(kingdom_arg(a)); });
    register_call("refusewarsupport", [](const callarg& a) { refusewarsupport(kingdom_arg(a)); });
    bind("partyevent0punish", partyevent0punish);
    bind("partyevents0punish", partyevents0punish);
    bind("rename0", rename0);
    bind("rename01", rename01);
    bind("rename1", rename1);
    bind("acceptchild", acceptchild);
    bind("refusechild", refusechild);
    bind("rename00", rename00);
    bind("rename001", rename001);
    bind("acceptgson", acceptgson);
    bind("refusegson", refusegson);
    bind("acceptchild0", acceptchild0);
    bind("refusechild0", refusechild0);
    bind("acceptgson0", acceptgson0);
    bind("refusegson0", refusegson0);
    bind("partyevents0", partyevents0);
    bind("tofacebirth", tofacebirth);
    register_succession_calls();
}

}  // namespace root

// The person's opening line in an audience (rules/actions/audience_opening.h), with the names some lines carry.
#include "rules/actions/audience_opening.h"
#include "rules/banquets/banquets.h"
#include "screens/character/audience.h"
#include "screens/character/audience_lines.h"
#include "world/dns.h"
#include "world/names.h"

namespace root {
namespace {

using namespace audience_lines;

// Line 400 names the person; the place events' lines name their first or second actor.
textsegments composed(int n, int pid) {
    switch (n) {
    case 400: return {ptalk(400) + dns::rename(pid) + dns::af.at("ptalk400_1")};
    case 1089: return {ptalk(1089) + dns::renamepjob(actor(1)) + dns::af.at("ptalk1089_1")};
    case 1091:
    case 1093:
    case 1105:
    case 1107: return {dns::renamepjob(actor(0)) + ptalk(n)};
    default: return line(n);
    }
}

}  // namespace

textsegments retofacetalk() {
    return composed(actions::opening_line(tofaceid, {alone_with(tofaceid), onparty}), tofaceid);
}

}  // namespace root

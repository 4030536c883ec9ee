#include "game/new_game.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "game/game_reset.h"
#include "game/opening.h"
#include "game/preset_cast.h"
#include "game/ruler_creation.h"
#include "game/startup.h"
#include "platform/error.h"
#include "platform/log.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "turn/proposal_registration.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace root {
namespace {

// The realm at the start of every new game.
constexpr std::array<std::pair<const char*, int>, 17> start_values{{
    {"year", 1},          {"month", 3},          {"dyear0", 1},         {"nowpro", -1},
    {"provpopu1", 150000}, {"provpopu2", 130000}, {"provpopu3", 110000}, {"provpopu4", 150000},
    {"provpopu5", 170000}, {"provpopu6", 160000}, {"provpopu7", 180000}, {"provpopu8", 110000},
    {"provpopu9", 240000}, {"army0", 10000},      {"army1", 10000},      {"kingdom0army", 10000},
    {"kingdom1army", 10000},
}};

// The ruler's face as the creation panel first shows it.
constexpr std::array<std::pair<const char*, int>, 11> face_defaults{{
    {"bd", 2}, {"bdc", 1}, {"e", 8}, {"ec", 3}, {"br", 7}, {"m", 14},
    {"fh", 11}, {"bh", 0}, {"hhue", 0}, {"hsat", 41}, {"hval", 33},
}};

void make_ruler(person& ruler) {
    ruler.id(1);
    ruler.sex(4);
    ruler.age(26);
    ruler.birthm(1);
    ruler.birthd(1);
    ruler.skill0(76.0f);
    ruler.skill1(98.0f);
    ruler.skills0(1.01f);
    ruler.skills1(1.3f);
    ruler.job(1);
    ruler.pre(100.0f);
    ruler.bl(100.0f);
    ruler.addtag(0);
    // The ruler's family name becomes the house name given at creation; the descendants who carry the ruler's
    // family name follow, as any newborn of the ruler's line takes it.
    ruler.changelastname0(ruler.namel(), true, ruler.prov(), ruler.pos());
    ruler.namefs(true);
    ruler.namef(0);
}

}  // namespace

void startgame() {
    clearscreen();
    forget_kept_loyalty_choice();
    // The panel's default names are read before the reset; the era name is new on every game.
    const creation_defaults defaults{dns::af.at("fnamel"), dns::af.at("fnamef"), dns::af.at("dname"),
                                     dns::rannamer()};
    varinit();
    opening_running = true;
    for (const auto& [key, value] : start_values) dns::ints.set(key, value);
    setmoney(500000);

    try {
        load_preset_cast(read_preset_cast_assets());
        if (!dns::find_person(1) || !dns::find_person(2))
            throw game_error("the preset cast lacks person 1 (the ruler) or person 2 (the proposer)");
    } catch (const game_error& e) {
        showfatal("casterror", e.what());
        return;
    }

    dns::jobp.clear();
    dns::pjobp.clear();
    dns::cliveperson(true);
    addpro(2, {0}, 999);
    make_ruler(dns::person_at(1));
    for (const auto& [key, value] : face_defaults) dns::ints.set(key, value);
    showstartgame(defaults);
}

}  // namespace root

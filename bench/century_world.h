#pragma once
// The world the benchmarks measure: a seeded new game played through the autoplay harness, grown by the game's
// own generators to the court of a long reign (1,500 living persons with families, offices, loves and loyalties)
// with 30,000 dead records carrying the histories a long game leaves, then saved once so the next save writes
// only what a month changes.
//
//   century::world w;               // built once per program
//   w.game.run_month();             // a whole world month, every dialog answered by the policy
#include <algorithm>
#include <cstdio>
#include <vector>

#include "deeds.h"
#include "fixtures/autoplay.h"
#include "fixtures/soak_court.h"
#include "persistence/save.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace century {

inline constexpr int living_goal = 1500;
inline constexpr int dead_goal = 30000;

struct world {
    explicit world(std::uint32_t seed = 1500) : game(seed) {
        game.new_game();
        grow(seed);
        root::savegame1("", "");
        dns::allhistory.clear();
    }

    int living() const {
        return static_cast<int>(std::count_if(dns::persons.begin(), dns::persons.end(),
                                              [](const auto& e) { return e.second->live(); }));
    }

    autoplay game;

private:
    void grow(std::uint32_t seed) {
        soak::chooser c(seed);
        const int have = living();
        soak::fill_court(c, static_cast<int>(dns::persons.size()) + living_goal - have);
        // Loves and loyalties between the newcomers and the court.
        const std::vector<int> walk = dns::liveperson;
        for (int id : walk) {
            person& p = dns::person_at(id);
            for (int k = 0; k < 4; ++k) {
                const int other = c.pick(walk);
                if (other == id) continue;
                p.setlove(other, c.between(0, 100));
                p.setloyalty(other, c.between(-50, 100), true, false);
            }
        }
        // The dead of earlier reigns, each with the deeds of a life.
        const int year = dns::ints["year"];
        for (int n = 0; n < dead_goal; ++n) {
            const int id = dns::creatranperson(c.below(10));
            person& p = dns::person_at(id);
            for (int k = 0, deeds_of_life = c.between(2, 6); k < deeds_of_life; ++k)
                p.addhistory(deeds()[static_cast<size_t>(c.below(static_cast<int>(deeds().size())))]);
            p.live(false);
            p.deadyear(year - c.between(3, 90));
        }
        dns::cliveperson(true);
    }
};

}  // namespace century

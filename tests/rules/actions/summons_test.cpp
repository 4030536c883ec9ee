/*
 * Checks which line a summoned person speaks and whether the summons turns into an attack.
 * Greetings and attack lines are chosen from tags, kinship, love, character and, for some rules, a
 * random draw, while summon also writes the records and wounds the ruler. Each case scripts its
 * draws, which fixes both the result and the number of draws expected.
 */
#include "rules/actions/summons.h"

#include <functional>
#include <vector>

#include "action_world.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "rules/banquets/banquets.h"

namespace {

class summons_lines : public action_world {
protected:
    // onparty is a global that outlives the fixture, so it is cleared here even when a test ends
    // early.
    ~summons_lines() override { root::onparty = false; }
};

// Many rows also fit a later rule, which makes the order of the rules visible: the first person is
// a baby and the ruler's child, yet the speech defect decides the line.
TEST_F(summons_lines, GreetingsFollowTheFirstRuleThatFits) {
    struct greeting_case {
        const char* what;
        // Builds the person only when the row runs, because some rows also set globals such as the
        // banquet.
        std::function<person&()> make;
        std::vector<double> draws;  // a list's draw answers its index
        int line;
    };
    auto adult = [this](int cha) -> person& {
        person& p = w.add(3, 30);
        p.cha(cha);
        return p;
    };
    const greeting_case cases[] = {
        {"a speech defect, even as the ruler's baby",
         [&]() -> person& {
             person& c = w.child(ruler, nullptr, 2);
             c.tags.add(16);
             return c;
         },
         {},
         1107},
        {"a baby", [&]() -> person& { return w.add(3, 3); }, {4}, 499},
        {"the ruler's child below 16", [&]() -> person& { return w.child(ruler, nullptr, 8); }, {0}, 64},
        {"the ruler's child with a living father",
         [&]() -> person& {
             person& father = w.add(3, 35);
             return w.child(ruler, &father, 8);
         },
         {10},
         513},
        {"the ruler's grown child", [&]() -> person& { return w.child(ruler, nullptr, 16); }, {3}, 509},
        {"a grandchild",
         [&]() -> person& {
             person& c = w.child(ruler, nullptr, 40);
             return w.child(c, nullptr, 6);
         },
         {6},
         518},
        {"ill, at the draw 0.19",
         [&]() -> person& {
             // The illness line needs a draw below 0.2. With 0.19 it is spoken; with exactly 0.2,
             // in the next row, the person falls through to the later rules and answers as a
             // disloyal one.
             person& p = adult(0);
             p.tags.add(17);
             return p;
         },
         {0.19},
         497},
        {"ill, at the draw 0.2, disloyal",
         [&]() -> person& {
             person& p = adult(2);
             p.tags.add(17);
             p.setloyalty(ruler.id(), -5, true, true);
             return p;
         },
         {0.2},
         440},
        {"at a family banquet of the host",
         [&]() -> person& {
             person& host = adult(0);
             person& p = w.child(host, nullptr, 20);
             // Love of 80 would be enough for a loving greeting, so the result shows that the
             // banquet rule comes first. It needs both the onparty flag and the host's id in
             // partycontent.
             p.setlove(ruler.id(), 80);
             root::onparty = true;
             dns::partycontent = {11, -1, host.id()};
             return p;
         },
         {},
         123},
        {"over-mighty and loving",
         [&]() -> person& {
             person& p = adult(1);
             p.isbahu = true;
             p.setlove(ruler.id(), 80);
             return p;
         },
         {},
         2224},
        {"loving, after a night",
         [&]() -> person& {
             person& p = adult(3);
             p.setlove(ruler.id(), 80);
             p.flags.add(5);
             return p;
         },
         {},
         2230},
        {"the partner at love 30",
         [&]() -> person& {
             person& p = adult(2);
             // Set on this side only. Being the partner lets love of 30 count, far below the 80
             // used for the loving rows.
             p.par(ruler.id());
             p.setlove(ruler.id(), 30);
             return p;
         },
         {},
         2233},
        {"an attendant at the draw 0.69",
         [&]() -> person& {
             person& p = adult(0);
             world_builder::hold_post(p, 9, 0);
             return p;
         },
         {0.69},
         2371},
        {"anyone else", [&]() -> person& { return adult(0); }, {2}, 389},
    };
    for (const greeting_case& c : cases) {
        // Has to run before greeting_line, since the banquet row sets onparty here and the flag is
        // then passed as an argument.
        person& p = c.make();
        {
            // The inner scope ends the scripted draws before the next row builds its people, so
            // the setup cannot consume them.
            scripted_random draws({});
            for (double d : c.draws) draws.push(d);
            EXPECT_EQ(actions::greeting_line(p.id(), root::onparty), c.line) << c.what;
        }
        // Undoes the banquet row; otherwise the rows after it would also be greeted as guests.
        root::onparty = false;
        dns::partycontent.clear();
    }
}

// The defect wins over a love of 90. Love then splits at 70: exactly 70 still gives a loving line,
// while 69 gives a line from the cold side.
TEST_F(summons_lines, AfterAnAttackTheLineFollowsTheDefectLoveAndCharacter) {
    person& mute = w.add(3, 30);
    mute.tags.add(16);
    mute.setlove(ruler.id(), 90);
    EXPECT_EQ(actions::attack_line(mute.id()), 476);
    person& loving = w.add(3, 30);
    loving.cha(2);
    loving.setlove(ruler.id(), 70);
    EXPECT_EQ(actions::attack_line(loving.id()), 483);
    person& cold = w.add(3, 30);
    cold.cha(7);
    cold.setlove(ruler.id(), 69);
    EXPECT_EQ(actions::attack_line(cold.id()), 480);
}

// The strike's chance is drawn only for a disloyal grown official of the outer court; the second draw decides the
// wound unless the palace is guarded.
TEST_F(summons_lines, OnlyADisloyalGrownOfficialOfTheOuterCourtStrikesAndTheDrawsDecideHow) {
    struct strike_case {
        const char* what;
        int loyalty, age;
        bool guarded;
        std::vector<double> draws;
        bool attacks;
        int record;
    };
    // The first draw must be below 0.1 to strike, and the second below 0.2 to wound: 0.09 and 0.19
    // give record 411, 0.05 and 0.2 give 412. A guarded palace gives 413 after the first draw
    // alone. Age 15 is old enough and 14 is not.
    const strike_case cases[] = {
        {"a wound", -1, 15, false, {0.09, 0.19}, true, 411},
        {"held by the guards", -1, 40, false, {0.05, 0.2}, true, 412},
        {"the palace guarded", -1, 40, true, {0.05}, true, 413},
        {"the draw 0.1", -1, 40, false, {0.1}, false, 0},
        {"age 14: no draw", -1, 14, false, {}, false, 0},
        {"loyalty 0: no draw", 0, 40, false, {}, false, 0},
    };
    for (const strike_case& c : cases) {
        person& p = w.add(3, c.age);
        p.setloyalty(ruler.id(), c.loyalty, true, true);
        dns::flags.set("ocex2", c.guarded);
        // All rows share one ruler, and the wound from the first row would otherwise still be
        // there when the next row expects none.
        ruler.removetag(17);
        actions::summons_result r;
        {
            scripted_random script({});
            for (double d : c.draws) script.push(d);
            r = actions::summon(p.id());
        }
        EXPECT_EQ(r.attacked, c.attacks) << c.what;
        EXPECT_EQ(r.record, c.record) << c.what;
        EXPECT_EQ(ruler.tags.contains(17), c.record == 411) << c.what;
        if (c.attacks) {
            // The same record, with the attacker's title and id followed by the ruler's id, is
            // written to both sides.
            const std::vector<int> record{c.record, p.rejobint(false), p.id(), ruler.id()};
            EXPECT_TRUE(has_record(ruler, record)) << c.what;
            EXPECT_TRUE(has_record(p, record)) << c.what;
        } else {
            EXPECT_TRUE(p.history.empty()) << c.what;
        }
    }
    dns::flags.set("ocex2", false);
}

}  // namespace

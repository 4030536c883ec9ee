#pragma once
// The summons: the person comes before the ruler and greets him; a disloyal grown official of the outer court may
// strike at him instead, one time in ten, and the strike may wound him. The scene shows the card, the greeting
// and the attack's pages (screens/character/summons.cpp).
namespace actions {

// What came of the summons: no attack, or the attack's record type (411 the ruler wounded, 412 the attacker held,
// 413 the guards were ready).
struct summons_result {
    bool attacked = false;
    int record = 0;
};
// pid comes before the ruler: the attack's chance, then its outcome, its mark on the ruler and its records on both.
// Needs a ruler.
summons_result summon(int pid);

// The number of the line ("ptalk" + n) pid greets the ruler with on the summons' card, at a banquet or not; drawn
// for some.
int greeting_line(int pid, bool at_banquet);
// The number of the line pid says after attacking the ruler.
int attack_line(int pid);

}  // namespace actions

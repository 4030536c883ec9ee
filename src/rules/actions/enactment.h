#pragma once
// Enacting the proposal under debate (dns::ints "nowpro"): its price is paid, the decree changes the realm, the
// proposer and the ruler record it, and the text that announces it is answered. The callers (the debate's enact
// button, the turn driver at a month's start) test the treasury first, show the text, then take the proposal off
// the table and clear "nowpro".
#include <optional>
#include <string>

class pro;

namespace dns {

// Whether everything proposal p acts on is still there: its proposer and the ruler, the person it names alive and
// present, a known army, province, palace or kingdom, and a record for every holder it reaches. One that fails
// cannot be carried out; it is dropped like a moot one, unrefused and uncharged.
bool canacceptpro(const pro& p);
// Enacts the proposal under debate and answers its announcement (empty for a kind without one). When it cannot
// be carried out (canacceptpro) nothing is done or charged and the answer is nullopt. Neither removes the
// proposal nor clears "nowpro", except that naming an heir or a principal consort removes every proposal of its
// kind and a foreign decree every proposal it has made moot.
std::optional<std::string> acceptpro();

}  // namespace dns

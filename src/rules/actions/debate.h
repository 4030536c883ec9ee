#pragma once
// The ruler's part in the court debate: taking a pending proposal to debate, and persuading an official who
// opposes it. The stances are rules/world/proposal_stance.h; the enactment is rules/actions/enactment.h.
class pro;

namespace dns {

// One debating official's stance on the proposal under debate (dns::ints "nowpro"), as stored under
// "goveropp<post>": 0 agrees, 1 or more opposes, -1 a vacant post.
struct stance {
    bool debating = false;  // pid holds a debating post (dns::gover); nothing is stored otherwise
    bool proposer = false;  // the proposer, who agrees
    int opposition = 0;     // the opposition after persuasion, before the floor at 0 (its words follow it)
    int figure = 0;         // what is stored
};
// Recomputes and stores official pid's stance, his talks starting at 0. The proposal must be pending.
stance store_stance(int pid);
// Recounts every debating post; true when the proposal passes. Writes ints "checkprotid": the first over-mighty
// opposer (the count stops there), else the opposer with the lowest figure (-1 when nobody opposes).
bool checkpro();

// A debate needs every post of dns::gover1 held: "nogover" when one is vacant, else nullptr.
const char* check_debate();
// Takes p to debate: its proposer's record 47 the first time (never for an envoy's offer, kinds 21 to 23), and p
// stands under debate (ints "nowpro").
void open_debate(pro& p);

// The cost of one persuasion in action points (rules/actions/action_points.h).
inline constexpr int persuasion_cost = 5;
// "nohp" when the ruler lacks the action points for a persuasion, else nullptr.
const char* check_persuasion();
// Spends the action points and counts one more persuasion of official pid in p's talks.
void persuade_official(pro& p, int pid);

// The verdict of the figures stored for the debating posts ("goveropp<post>"): "nopass1" when an over-mighty
// holder of a post that does not agree blocks it (the first in post order), "nopass" with fewer than three posts
// agreeing, else nullptr. Nothing is recomputed.
const char* debate_verdict();
// Whether p may be enacted now: the verdict, then "nomoneyforpro" when the treasury cannot pay its price.
const char* check_enactment(const pro& p);

}  // namespace dns

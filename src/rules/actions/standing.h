#pragma once
// The standing actions around promotion and demotion: who the ruler's hand cannot move, the pending posts cleared
// before a change is searched, and a child's clan rank raised. The panel and the audience ask and answer
// (screens/character/standing_actions.cpp).
namespace actions {

// Why pid's standing cannot be changed by the ruler's hand: the text key of the refusal (the over-mighty), null
// when it can.
const char* standing_refusal(int pid);
// Clears every living person's pending post, so only the change about to be searched is pending.
void clear_pending_posts();
// Clears pid's pending post alone, before the office assignment panel searches one for pid.
void clear_pending_post(int pid);
// Raises pid, of clan rank 13, to rank 11 and a partner the marriage has joined to rank 12: records, loyalty and
// prestige. False (and nothing done) for any other rank. Needs a ruler.
bool raise_clan_rank(int pid);

}  // namespace actions

#pragma once
// Promotion and demotion: the search of the office chart for a post one level up or down (or a consort's next
// rank), stored as the person's pending post (person::tempjob); the office change (rules/world/office_change.h)
// or the palace-rank change (rules/world/palace_rank_change.h) then previews and applies it. Also the placing of a
// pending post in a central or local post, for the office assignment panel.
//
// A search prefers the person's own department and a post with a free seat; with every post of the level full the
// last full one met is taken and its last holder gets pending post 0 (tempen the person who displaces him).
class person;

namespace dns {

// What a search left pending, or the text key of the tip that says why it left nothing.
struct standing_search {
    bool rank = false;              // the pending change is a palace rank, not a post
    const char* refusal = nullptr;  // "nohw", "cantchangejob" or "nojob"; nullptr when something is pending
};

// A consort moves 6 -> 19 -> the first free of 2 to 5 ("nohw" when all are held); anyone else one level up.
standing_search prepare_promotion(person& p);
// Consorts 2-5 -> 19, 19 -> 6; anyone else levels levels down.
standing_search prepare_demotion(person& p, int levels);
// Whether prepare_demotion(p, levels) would leave something pending; p is left as it is.
bool demotion_finds_post(const person& p, int levels);
// A central post of the level of p's pending post: department 11 for the second ladder, else 0 to 10. With no
// post of that level the pending post goes ("nojob").
standing_search place_in_central_post(person& p);
// A local post of province (or army) prov of the level class of p's pending post; the second ladder has none to
// displace from ("cantchangejob", the pending post kept).
standing_search place_in_local_post(person& p, int prov);

}  // namespace dns

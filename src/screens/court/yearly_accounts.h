#pragma once
// The realm's standing budget: the expected yearly income and expenses, each a figure and an itemised report in
// the world's stores, shown on the top bar. They move no money; the year's accounts read them.
namespace root {

// Recomputes dns::ints / dns::helps "yearin" and the top bar's income label.
void refreshyearin();
// Recomputes dns::ints / dns::helps "yearout" and the top bar's expense label. Ranks 1 to 8 get an empty holder
// list when they have none.
void refreshyearout();
// Binds "refreshyearin", "refreshyearout", the realm map's "showmap" and the court hall's "showgov" (the start-up
// binds them).
void register_court_calls();

}  // namespace root

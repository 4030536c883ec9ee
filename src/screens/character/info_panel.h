#pragma once
// The information panel of a person ("info" under the main canvas), opened over the current screen by every name
// button of the game: portrait, love and loyalty toward the ruler, status, age, skills, prestige and influence,
// office, place, kin, tags, children, pupils and leading followers, with the buttons of the personal log, the
// family tree, the past and next life, the rebirth pill and the action bar.
class person;

namespace root {

// The person the panel shows, -1 while it is closed. Every refresher and every action of the bar works on it.
inline int infoid = -1;

// Opens the panel for id, or rebuilds it for id when it is already open. An id without a record changes nothing;
// a record that forwards (person::toid) shows its target, one step only.
void showinfo(int id);
// Closes the panel: the pending continuation is dropped and infoid becomes -1.
void disshowinfo();
// The answer of the rebirth pill: the panel again for infoid, showing the new next life, and a tip naming it.
void nextlife();

// The star button of infoid: its caption and colours.
void refreshinfostar();
// Prestige and influence of infoid (influence recomputed and compared with the ruler's); nothing while closed.
void refreshinfopreandeff();
// The place line.
void refreshinfopos();
// The mentor row.
void refreshinfoma();
// The companions' row of a child of the ruler.
void refreshinfofr();
// The followers: at most five of weight 50 or more, heaviest first.
void refreshinfogroup3();
// Rebuilds the action bar for infoid (info_actions.cpp); with show false it is only emptied.
void refreshinfoactbt(bool show);
// Whether the action bar offers to take p into the inner palace.
bool offers_taking_in(person& p);

// Binds the names of the panel ("showinfo", "disshowinfo", "nextlife") and of the actions it sends.
void register_character_calls();

}  // namespace root

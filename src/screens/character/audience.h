#pragma once
// The face-to-face audience with one person ("infotoface" under the main canvas): portrait, love and loyalty
// toward the ruler, name, title line, the spoken line and the action bar. The scenes that show face cards fill
// toface and open it from a card.
#include <vector>

#include "world/textsegments.h"

namespace platform::ui {
class view;
}

namespace root {

// The person of the open audience, -1 when none. Every audience action acts on it.
inline int tofaceid = -1;
// The persons present in the current scene, filled by the scene; the others are the audience's bystanders.
inline std::vector<int> toface;

// Opens the audience with id, its portrait taken from card (the tapped face card's image; may be null). An id
// without a record opens nothing.
void showinfotoface(int id, platform::ui::view* card);
// Hides the window; tofaceid becomes -1.
void disinfotoface();
// Shows text as the person's spoken line (names as buttons) and fits the speech box to it.
void showtofacetalk(const textsegments& text);
// Chooses the opening line of tofaceid and applies the first-meeting effects (audience_opening.cpp).
textsegments retofacetalk();

// Rebuilds the audience's action bar for tofaceid (audience_bar.cpp); nothing when it is -1.
void refreshtofacebt();

// Talk (audience_chat.cpp) and the answers of its two dialogs.
void act0();
void acceptedu();
void refuseedu();
void takeplead(const std::vector<int>& temp1);  // [sum, pleaded id]
void refuseplead(int pid);

// Flirting and the bystanders' reaction (audience_flirt.cpp); checkothers ends by rebuilding the bar.
void act1();
void checkothers();

// Binds the audience's names ("disinfotoface", "acceptedu", "refuseedu", "takeplead", "refuseplead", "act0",
// "act1", "checkothers" and the later actions of audience_actions.h).
void register_audience_calls();

}  // namespace root

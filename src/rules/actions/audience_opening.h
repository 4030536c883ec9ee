#pragma once
// The person's opening line in an audience, and what a first meeting with the ruler does: the marks of having met,
// a love at first sight, a past life's love or loyalty carried over. The audience shows the line
// (screens/character/audience_opening.cpp).
namespace actions {

// Where the audience opens: alone with the person or not, at a banquet or not.
struct opening_scene {
    bool alone = false;
    bool at_banquet = false;
};

// The number of pid's opening line ("ptalk" + n), after the first meeting's effects. Needs a ruler.
int opening_line(int pid, const opening_scene& scene);

}  // namespace actions

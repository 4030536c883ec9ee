#pragma once
// What the audience's screens share when they show a line: lines by number ("ptalk" + n), the scene's questions
// (who is present, which card shows a person) and, under the same names, the draws and figures of
// rules/actions/talk_draws.h that choose the lines.
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/actions/talk_draws.h"
#include "world/textsegments.h"

class person;

namespace platform::ui {
class view;
}

namespace root::audience_lines {

using actions::actor;
using actions::between;
using actions::by_character;
using actions::chance;
using actions::close_to_ruler;
using actions::draw;
using actions::numbers;
using actions::of;
using actions::party;
using actions::titlecode;

// af["ptalk" + n].
std::string ptalk(int n);
// The one-segment line of number n, or of a number drawn from list.
textsegments line(int n);
textsegments line(const numbers& list);
// The line of p's character.
textsegments said(const person& p, const by_character<int>& lines);

// toface holds exactly p.
bool alone_with(int pid);
// The face card "face" + id shown in the scene, or null. Hidden panels reuse the names for slots (the
// examination's "face0"...).
platform::ui::view* card_of(int id);

}  // namespace root::audience_lines

#pragma once
// The dialog kernel's further panels (rules as in dialogs.h), used mostly by the month flow:
//
//   panel               opened by            message view                          buttons
//   "enterwithbt"       showenterwithbt      Image/Text (names)                    Image/enterbt
//   "enterwithrect"     showenterwithrect    Image/Text/content (scrolling)        Image/enterbt
//   "yesornowithchild"  showaskwithchild     Image/Text (names), face Image/Image  Image/yesbt, Image/nobt
//
// The two one-button panels close themselves after 3 seconds in skip mode.
#include <string>

#include "shell/namedcall.h"
#include "world/textsegments.h"

namespace root {

// A composed text with name buttons and one button; plays "ask". The answer sends func (with elm when not null).
void showenterwithbt(const textsegments& text, const std::string& func, const callarg& elm = {});
// A long scrolling text and one button; the answer sends func when it is not empty.
void showenterwithrect(const std::string& text, const std::string& func);
// A yes/no question over a composed text with person cid's face; plays "ask". No sends nofunc only when it is not
// empty.
void showaskwithchild(const textsegments& text, int cid, const std::string& yesfunc, const callarg& yeselm,
                      const std::string& nofunc, const callarg& noelm);

}  // namespace root

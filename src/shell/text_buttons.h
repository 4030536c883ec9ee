#pragma once
// Composed texts as flowing text with name buttons, the entries of the log lists, and the small view utilities
// every screen uses.
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ui/view.h"
#include "world/history_log.h"
#include "world/textsegments.h"

class resizecbase;

namespace root {

// Lays text out in container: its children are replaced by labels ("text0") and name buttons ("namebt0") in
// lines 36 high that wrap at the container's width; its height becomes the height used.
void showtextwithbt(platform::ui::view& container, const textsegments& text);
// A log entry holding text ("mevent0" when type is 1, else "infoevent0"), as tall as its label; not placed yet.
std::unique_ptr<platform::ui::view> gethistoty0(const std::string& text, int type);
// A log entry laid out from text by showtextwithbt ("mevent1" when type is 1, else "infoevent1"); not placed yet.
std::unique_ptr<platform::ui::view> gethistoty1(const textsegments& text, int type);
// Composes a history record into an entry at the end of list (one piece: gethistoty0, several: gethistoty1); a
// record the composer cannot tell leaves none.
void addhistoryentry(platform::ui::view& list, historyview record);

// Destroys every child of t (they leave at the end of the frame).
void clearobj(platform::ui::view& t);

// Fits a speech bubble to text (its child "Text" gets it): one line up to 12 characters, else 395 wide and as tall
// as the wrapped text.
void showtalk(const std::string& text, platform::ui::view& bubble);
// Puts the background "bg/bg" + num on the controller's view "bgimage".
void changebg(int num);
// Two frames from now, asks the platform to let go of assets no view uses (screens call it when they close).
void cleargc();

// The one-frame-late fixes of layouts, as routines for the frame loop (loop.start(root::setnp(list))):
// flashheight makes t0 and each of its ancestors, one a frame from the bottom up, lay out again;
// seton lets fitter r0 ask for more lines again after one frame; setnp scrolls g0 to its top after one frame.
platform::routine flashheight(platform::ui::view& t0);
platform::routine seton(resizecbase& r0);
platform::routine setnp(platform::ui::view& g0);
// A flashheight walk is under way.
inline bool onflashheight = false;

}  // namespace root

#pragma once
// Composed texts as flowing text with name buttons, the entries of the log lists, and the small view utilities
// every screen uses.
#include <memory>
#include <string>

#include "platform/ui/view.h"
#include "texts/textsegments.h"

namespace root {

// Lays text out in container: its children are replaced by labels ("text0") and name buttons ("namebt0") in
// lines 36 high that wrap at the container's width; its height becomes the height used.
void showtextwithbt(platform::ui::view& container, const textsegments& text);
// A log entry holding text ("mevent0" when type is 1, else "infoevent0"), as tall as its label; not placed yet.
std::unique_ptr<platform::ui::view> gethistoty0(const std::string& text, int type);
// A log entry laid out from text by showtextwithbt ("mevent1" when type is 1, else "infoevent1"); not placed yet.
std::unique_ptr<platform::ui::view> gethistoty1(const textsegments& text, int type);

// Destroys every child of t (they leave at the end of the frame).
void clearobj(platform::ui::view& t);

}  // namespace root

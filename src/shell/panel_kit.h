#pragma once
// What every kernel panel does the same way: open by name under the main canvas, label a button, bind a click
// (its sound, then the work) or an answer (click sound, hide, then the work), and the skip mode's self-closing.
#include <functional>
#include <string>

#include "platform/ui/view.h"
#include "shell/namedcall.h"
#include "world/textsegments.h"

namespace root::panel_kit {

// Shows the panel name of the main canvas; a self-closing still pending from its last opening will send its
// answer but leave the panel open.
// Without a scene (rules run by tools and tests) the panel cannot show: a log line, and nullptr.
platform::ui::view* open(const std::string& name, const std::string& text);
// The pieces of a composed text joined, for a log line.
std::string pieces(const textsegments& text);
// Puts text into the scrolling label "Image/Text/content", as tall as the text, shown from its top; returns it.
platform::ui::view& scrolling_text(platform::ui::view& panel, const std::string& text);
// Puts the text af[key] on the button's label "Text".
void label(platform::ui::view& bt, const std::string& key);
// Whether the button takes touches, with the look that says so (the skin's button or its greyed form).
void set_clickable(platform::ui::view& bt, bool clickable);
// Replaces the button's handlers by one: the click sound, then action. A view without a button is bad data.
void on_click(platform::ui::view& bt, std::function<void()> action);
// Replaces the button's answers by one: click sound, hide panel, then work.
void answer(platform::ui::view& panel, platform::ui::view& bt, std::function<void()> work);
// The two buttons "Image/yesbt" and "Image/nobt" of a question: labelled, and answered by clearing the message
// (clear_yes / clear_no) and then sending yesfunc with yeselm, or nofunc with noelm when nofunc is not empty.
void question(platform::ui::view& panel, const std::string& yesfunc, const callarg& yeselm, const std::string& nofunc,
              const callarg& noelm, std::function<void()> clear_yes, std::function<void()> clear_no);
// Skip mode: the button takes no touch and the panel closes itself after 3 seconds, sending func; outside skip
// mode the button is interactable.
void close_in_skip_mode(platform::ui::view& panel, platform::ui::view& bt, const std::string& func);
// Skip mode ended: the panels still waiting to close themselves stay open, their buttons take touches again
// (the waits of earlier openings, whose texts were replaced, still send their answers).
void keep_self_closing_panels();

}  // namespace root::panel_kit

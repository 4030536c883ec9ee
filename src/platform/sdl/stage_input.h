#pragma once
// The game's input events handed to the view layer: the pointer to the stage's router (which finds the topmost
// active interactable button, drags scroll views and sliders and focuses input fields), typed text to the focused
// input field, and the back key to the stage.
#include "platform/sdl/input_events.h"
#include "platform/sdl/window.h"
#include "platform/ui/stage.h"

namespace platform::sdl {

void route_to_stage(const input_event& event, ui::stage& stage);

// Text entry (and the input method's window) is on only while an input field has the focus.
void follow_focus_with_text_entry(ui::stage& stage, const game_window& window);

}  // namespace platform::sdl

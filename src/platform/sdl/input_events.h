#pragma once
// SDL events in the game's terms: pointer press, move and release in canvas coordinates, scroll wheel, typed text
// (UTF-8, also what an input method commits), editing keys for the focused input field, the back key (Escape,
// or the Android back button) and the request to close the window (its close button, or the system asking the
// program to end).
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

namespace platform::sdl {

enum class input_kind { pointer_down, pointer_move, pointer_up, wheel, text, backspace, submit, back, close_request };

struct input_event {
    input_kind kind = input_kind::pointer_move;
    float x = 0.0f;  // canvas coordinates (pointer events)
    float y = 0.0f;
    float wheel = 0.0f;  // wheel: positive scrolls the content up (towards its start)
    std::string text;    // text: what was typed
};

// Window coordinates to canvas coordinates; nothing when the point is outside the canvas.
using to_canvas_fn = std::function<std::optional<SDL_FPoint>(float, float)>;

// The game's event for an SDL event, if it has one. Presses outside the canvas are dropped; a release outside is
// kept (clamped to the canvas edge) so a drag always ends. Only the left button and touch count as the pointer.
std::optional<input_event> translate_event(const SDL_Event& event, const to_canvas_fn& to_canvas,
                                           SDL_FPoint last_pointer);

}  // namespace platform::sdl

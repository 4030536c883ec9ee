/*
 * Turns one SDL event into at most one input_event, keeping no state between calls. Pointer events
 * go through to_canvas, and last_pointer, supplied by the caller, stands in where no canvas
 * position is available. Events without a meaning here answer nullopt.
 */
#include "platform/sdl/input_events.h"

namespace platform::sdl {

namespace {
input_event event_of(input_kind kind) {
    input_event e;
    e.kind = kind;
    return e;
}
}  // namespace

std::optional<input_event> translate_event(const SDL_Event& event, const to_canvas_fn& to_canvas,
                                           SDL_FPoint last_pointer) {
    // keep_outside decides what happens when to_canvas has no answer: a press is dropped, while a
    // move or release is still reported at last_pointer, so the receiver sees the end of a press
    // that began inside.
    auto at = [&](input_kind kind, float wx, float wy, bool keep_outside) -> std::optional<input_event> {
        auto p = to_canvas(wx, wy);
        if (!p && !keep_outside) return std::nullopt;
        input_event e;
        e.kind = kind;
        e.x = p ? p->x : last_pointer.x;
        e.y = p ? p->y : last_pointer.y;
        return e;
    };
    switch (event.type) {
        case SDL_QUIT:
            return event_of(input_kind::close_request);
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_CLOSE) return std::nullopt;
            return event_of(input_kind::close_request);
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return at(input_kind::pointer_down, static_cast<float>(event.button.x),
                      static_cast<float>(event.button.y), false);
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return at(input_kind::pointer_up, static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                      true);
        case SDL_MOUSEMOTION:
            return at(input_kind::pointer_move, static_cast<float>(event.motion.x),
                      static_cast<float>(event.motion.y), true);
        case SDL_MOUSEWHEEL: {
            input_event e = event_of(input_kind::wheel);
            // The wheel is placed at the last known pointer position.
            e.x = last_pointer.x;
            e.y = last_pointer.y;
            // With a flipped direction SDL reports the amount with its sign reversed, so it is
            // turned back: preciseY -1 becomes wheel 1.
            e.wheel = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            return e;
        }
        case SDL_TEXTINPUT: {
            input_event e = event_of(input_kind::text);
            // Copies the characters out of the SDL event, so the result doesn't depend on that
            // event's lifetime.
            e.text = event.text.text;
            return e;
        }
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    // Holding the key down gives one back event, not one for each key repeat.
                    // Backspace has no such check, so holding it goes on deleting.
                    if (event.key.repeat) return std::nullopt;
                    return event_of(input_kind::back);
                case SDLK_BACKSPACE:
                    return event_of(input_kind::backspace);
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    return event_of(input_kind::submit);
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace platform::sdl

/*
 * Turns the game's input events into calls on a stage, and lets the stage's focus changes switch
 * SDL text input on and off. Event positions pass through unchanged, so they must already be in
 * canvas units. The focus handler is installed once and then runs whenever the router calls it.
 */
#include "platform/sdl/stage_input.h"

#include <SDL.h>

#include "platform/ui/layout.h"

namespace platform::sdl {

void route_to_stage(const input_event& event, ui::stage& stage) {
    ui::pointer_router& pointer = stage.pointer();
    ui::canvas_point at{event.x, event.y};
    switch (event.kind) {
        case input_kind::pointer_down: pointer.press(at); break;
        case input_kind::pointer_move: pointer.move(at); break;
        case input_kind::pointer_up: pointer.release(at); break;
        case input_kind::wheel: pointer.wheel(at, event.wheel); break;
        case input_kind::text: pointer.type_text(event.text); break;
        case input_kind::backspace: pointer.backspace(); break;
        case input_kind::submit: pointer.submit(); break;
        case input_kind::back: stage.back_key(); break;
        case input_kind::close_request: break;
    }
}

void follow_focus_with_text_entry(ui::stage& stage, const game_window& window) {
    SDL_StopTextInput();
    // The handler keeps a reference to the window, so the window must outlive it.
    stage.pointer().on_focus_changed = [&window](ui::view* focused) {
        if (!focused) {
            SDL_StopTextInput();
            return;
        }
        // The input method's candidate window goes next to the field, in window pixels.
        ui::canvas_rect r = ui::absolute_rect(*focused);
        SDL_Rect box = window.box();
        // The width ratio serves both axes: in a box twice as wide as the canvas, r.x = 100 lands
        // 200 pixels from box.x.
        float scale = static_cast<float>(box.w) / canvas_width;
        SDL_Rect area{box.x + static_cast<int>(r.x * scale), box.y + static_cast<int>(r.y * scale),
                      static_cast<int>(r.w * scale), static_cast<int>(r.h * scale)};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
    };
}

}  // namespace platform::sdl

#pragma once
// The headless backend: the whole view layer without a display, on the virtual clock, with the fixed text
// metrics (so sizes are the same everywhere), plus the helpers screen tests use. Views are named by paths below
// the canvas ("helps/Image/Text"); a missing path fails as a game_error naming it.
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/ui/stage.h"
#include "platform/ui/templates.h"

namespace platform::ui {

class headless_ui {
public:
    explicit headless_ui(std::string views_folder = default_views_folder());
    ~headless_ui();

    platform::frame_loop loop;
    template_library templates;
    ui::stage stage;

    view& canvas() { return stage.canvas(); }
    view* try_find(std::string_view path) { return canvas().find(path); }
    view& find(std::string_view path) { return canvas().at(path); }
    // The label's text, or the input field's text for an input.
    std::string text_of(std::string_view path);
    bool is_shown(std::string_view path);

    // A player's tap on the button at path: it must be shown and interactable (game_error otherwise, naming why);
    // runs press, release and the click handlers.
    void click(std::string_view path);
    // A tap through hit testing at the centre of the view's rectangle: whatever is on top there gets it.
    // Returns the button that was clicked (nullptr when none).
    view* tap(std::string_view path);
    view* tap_at(canvas_point p);
    // Focuses the input at path, replaces its text by typing `text` (cut at the limit) and submits it.
    void type_into(std::string_view path, std::string_view text);
    // Moves the slider at path to value, as a drag would (the change handler runs when the value changes).
    void move_slider(std::string_view path, float value);
    // Sets the normalised position of the scroll view at path.
    void scroll_to(std::string_view path, vec2 normalized);

    void step_frames(int frames) { loop.step_frames(frames); }
    void advance_seconds(double seconds) { loop.advance_seconds(seconds); }
};

}  // namespace platform::ui

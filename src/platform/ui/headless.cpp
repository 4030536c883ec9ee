/*
 * Drives a view tree from code, finding views by path and acting on them in two ways. click,
 * move_slider and scroll_to work on the part itself, so a view lying on top does not stop them.
 * tap and tap_at go through the pointer router and its hit testing, where it does. type_into goes
 * through the router's focus and text entry.
 */
#include "platform/ui/headless.h"

#include "platform/error.h"
#include "platform/ui/layout.h"

namespace platform::ui {

// Members are built in declaration order, so loop and templates must stay declared before stage,
// which takes both.
headless_ui::headless_ui(std::string views_folder) : templates(std::move(views_folder)), stage(loop, templates) {
    // Layout results in tests never depend on a font installed by an earlier backend.
    set_text_metrics(nullptr);
}

headless_ui::~headless_ui() = default;

std::string headless_ui::text_of(std::string_view path) {
    view& v = find(path);
    if (v.text()) return v.text()->text();
    if (v.input_field()) return v.input_field()->text();
    throw game_error("view has no text: " + v.path());
}

bool headless_ui::is_shown(std::string_view path) { return find(path).shown(); }

namespace {
// The first failing check names the reason. Callers guard the interactable argument against a
// missing part because it is evaluated before has_part is tested.
view& usable(view& v, const char* what, bool has_part, bool interactable) {
    if (!has_part) throw game_error(v.path() + " has no " + what);
    if (!v.shown()) throw game_error(v.path() + " is not shown");
    if (!interactable) throw game_error(v.path() + " is not interactable");
    return v;
}
}  // namespace

void headless_ui::click(std::string_view path) {
    view& v = find(path);
    usable(v, "button", v.button() != nullptr, v.button() && v.button()->interactable());
    button& b = *v.button();
    b.press();
    b.release();
    b.click();
}

view* headless_ui::tap(std::string_view path) {
    const canvas_rect r = absolute_rect(find(path));
    return tap_at({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

view* headless_ui::tap_at(canvas_point p) {
    pointer_router& router = stage.pointer();
    router.press(p);
    router.release(p);
    // The release resets this before looking for a click, so a tap that clicks nothing does not
    // return an earlier button.
    return router.last_clicked();
}

void headless_ui::type_into(std::string_view path, std::string_view text) {
    view& v = find(path);
    usable(v, "input field", v.input_field() != nullptr, v.input_field() && v.input_field()->interactable);
    pointer_router& router = stage.pointer();
    // Focus comes first because the router drops typed text when no field has it.
    router.focus(&v);
    v.input_field()->set_text("");
    router.type_text(text);
    router.submit();
}

void headless_ui::move_slider(std::string_view path, float value) {
    view& v = find(path);
    usable(v, "slider", v.slider() != nullptr, v.slider() && v.slider()->interactable);
    v.slider()->set_value(value);
}

void headless_ui::scroll_to(std::string_view path, vec2 normalized) {
    view& v = find(path);
    usable(v, "scroll view", v.scroll_view() != nullptr, true);
    v.scroll_view()->set_normalized_position(normalized);
}

}  // namespace platform::ui

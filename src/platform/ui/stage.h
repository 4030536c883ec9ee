#pragma once
// The stage: the top of the view tree (the 1920 x 1080 canvas), the templates, the pointer, and the view layer's
// share of every frame. Constructing one hooks it into a frame loop:
//   update phase     components (start, then update) and animation players of shown views, in tree order
//   late phase       layout groups (apply_layouts); inputs and sliders show their values as they change
//   end of frame     views destroyed during the frame leave the tree
// The game has one stage; screen code reaches it through stage::current().
#include <functional>
#include <memory>
#include <string_view>

#include "platform/clock.h"
#include "platform/ui/input.h"
#include "platform/ui/templates.h"
#include "platform/ui/view.h"

namespace platform::ui {

class stage {
public:
    stage(platform::frame_loop& loop, template_library& templates);
    ~stage();
    stage(const stage&) = delete;
    stage& operator=(const stage&) = delete;

    // The stage constructed last and still alive; game_error when there is none.
    static stage& current();
    static stage* current_or_null();

    view& canvas() { return *canvas_; }
    platform::frame_loop& loop() { return *loop_; }
    template_library& templates() { return *templates_; }
    pointer_router& pointer() { return pointer_; }

    // The back key (Escape on the desktop, the phone's back button); does nothing until a screen binds it.
    std::function<void()> on_back_key;
    void back_key();

    // The stage's share of a frame (the loop calls these; exposed for backends that run the phases themselves).
    void update(double dt);
    void late_update();
    void end_of_frame();

    // Loop seconds for which frames cannot change the picture without input: 0 while an animation plays on a
    // shown view, else until the loop's next wait or end-of-frame call is due (infinity: none).
    double seconds_unchanged() const;

private:
    static void update_tree(view& v, double dt);
    platform::frame_loop* loop_;
    template_library* templates_;
    std::unique_ptr<view> canvas_;
    pointer_router pointer_;
    platform::frame_loop::task_id update_task_ = 0;
    platform::frame_loop::task_id late_task_ = 0;
    platform::frame_loop::task_id end_task_ = 0;
    stage* previous_ = nullptr;
};

// Instantiates a template of the current stage under parent (scale 1, at position when given).
view& instantiate(std::string_view template_name, view& parent);
view& instantiate(std::string_view template_name, view& parent, vec2 position);

}  // namespace platform::ui

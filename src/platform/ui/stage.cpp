/*
 * Runs the view layer's share of each frame on one tree under the canvas: components and
 * animations, then layouts, then the removal of destroyed views. The constructor registers these
 * steps with the frame loop and makes the stage the current one; the destructor cancels them. The
 * free instantiate functions go through the current stage, so they throw game_error when there is
 * none.
 */
#include "platform/ui/stage.h"

#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/layout.h"

namespace platform::ui {

namespace {
stage* current_stage = nullptr;

std::unique_ptr<view> make_canvas() {
    auto c = std::make_unique<view>("canvas");
    c->stretch_to_parent();
    return c;
}

}  // namespace

// Components and animations of the shown views, parents first; views added during the walk join it.
void stage::update_tree(view& v, double dt) {
    if (!v.active() || v.destroyed()) return;
    // The size is read again each round, so a component that adds another one while it runs does
    // not upset the loop.
    for (size_t i = 0; i < v.components().size(); ++i) {
        view_component& c = *v.components()[i];
        try {
            if (!c.started_) {
                // Set before the call, so a start that throws is not repeated; the next frame goes
                // on to update.
                c.started_ = true;
                c.start(v);
            }
            c.update(v, dt);
        } catch (const std::exception& e) {
            log("ui", "component on " + v.path() + " failed: " + e.what());
        }
    }
    v.retired_.clear();
    // Comes after the components, so an animation that one of them starts gets this frame's dt.
    if (auto* a = v.animation_player()) a->advance(static_cast<float>(dt));
    for (size_t i = 0; i < v.children().size(); ++i) update_tree(*v.children()[i], dt);
}

stage::stage(platform::frame_loop& loop, template_library& templates)
    : loop_(&loop), templates_(&templates), canvas_(make_canvas()), pointer_(*canvas_), previous_(current_stage) {
    update_task_ = loop.every_frame([this](double dt) { update(dt); }, platform::frame_phase::update);
    late_task_ = loop.every_frame([this](double) { late_update(); }, platform::frame_phase::late_update);
    end_task_ = loop.every_frame([this](double) { end_of_frame(); }, platform::frame_phase::end_of_frame);
    current_stage = this;
}

stage::~stage() {
    // The callbacks hold this stage's address, so they must leave the loop before the stage is
    // gone.
    loop_->cancel(update_task_);
    loop_->cancel(late_task_);
    loop_->cancel(end_task_);
    flush_destroyed_views();
    if (current_stage == this) current_stage = previous_;
}

stage& stage::current() {
    if (!current_stage) throw game_error("no view stage is running");
    return *current_stage;
}

stage* stage::current_or_null() { return current_stage; }

void stage::back_key() {
    if (on_back_key) {
        // Runs a copy, because the handler may rebind on_back_key, which would destroy the
        // function while it runs.
        auto h = on_back_key;
        h();
    }
}

namespace {
bool animating(const view& v) {
    // Matches update_tree, which does not advance animations in hidden subtrees.
    if (!v.active() || v.destroyed()) return false;
    if (const auto* a = v.animation_player(); a && a->playing()) return true;
    for (const auto& child : v.children())
        if (animating(*child)) return true;
    return false;
}
}  // namespace

// Every-frame work and components are left out: they follow what input, waits and routines change (live labels,
// the touch effect, the face renderer) and change nothing by themselves.
double stage::seconds_unchanged() const { return animating(*canvas_) ? 0.0 : loop_->seconds_until_due(); }

void stage::update(double dt) { update_tree(*canvas_, dt); }

void stage::late_update() { apply_layouts(*canvas_); }

void stage::end_of_frame() { flush_destroyed_views(); }

view& instantiate(std::string_view template_name, view& parent) {
    return stage::current().templates().instantiate(template_name, parent);
}

view& instantiate(std::string_view template_name, view& parent, vec2 position) {
    return stage::current().templates().instantiate(template_name, parent, position);
}

}  // namespace platform::ui

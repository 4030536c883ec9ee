#include "shell/scene.h"

#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/ui/stage.h"

namespace root {
namespace {

void hide_children_except(platform::ui::view& parent, std::initializer_list<std::string_view> keep) {
    for (const auto& child : parent.children()) {
        bool kept = false;
        for (std::string_view name : keep) kept = kept || child->name() == name;
        if (!kept) child->hide();
    }
}

}  // namespace

platform::ui::view& scene_part(platform::ui::view* base, const std::string& path, const char* what) {
    if (!base) throw game_error(std::string("no scene for ") + what + " view \"" + path + "\"");
    return base->at(path);
}

void build_scene(platform::ui::view& top) {
    platform::ui::view& scene = platform::ui::instantiate("scene", top);
    scene.stretch_to_parent();
    self = &scene;
    this1 = &scene.at("this1");
    canvas2 = &scene.at("canvas2");
    canvas3 = &scene.at("canvas3");
    canvas4 = &scene.at("canvas4");
}

void drop_scene() { self = this1 = canvas2 = canvas3 = canvas4 = nullptr; }

platform::ui::view& selfview(const std::string& path) { return scene_part(self, path, "controller"); }
platform::ui::view& this1view(const std::string& path) { return scene_part(this1, path, "main canvas"); }

void clearscreen() {
    if (!self) return;
    // The main canvas and the overlay, language and load canvases hang under the controller's view in this scene;
    // they are canvases of their own, not panels, and stay.
    hide_children_except(*self, {"Image", "space0", "this1", "canvas2", "canvas3", "canvas4"});
    if (this1) hide_children_except(*this1, {"lotexta", "errtext", "space0"});
    if (platform::ui::view* background = self->find("Image")) background->show();
}

void raise_panel(platform::ui::view& panel) {
    platform::ui::view* parent = panel.parent();
    if (parent && parent == self) {
        // The main canvas is drawn over every panel of the controller's view: they stay below it.
        if (platform::ui::view* above = self->find("this1")) {
            const int at = above->sibling_index();
            panel.set_sibling_index(panel.sibling_index() < at ? at - 1 : at);
            return;
        }
    }
    panel.set_as_last_sibling();
    if (!parent || parent != this1) return;
    // The tutorial's hands and the wait icon stay over whatever opens.
    std::vector<platform::ui::view*> over;
    for (const auto& c : this1->children())
        if (c.get() != &panel && (c->name().rfind("tutor", 0) == 0 || c->name() == "waiticon")) over.push_back(c.get());
    for (platform::ui::view* v : over) v->set_as_last_sibling();
}

}  // namespace root

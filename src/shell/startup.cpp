/*
 * Instantiates the scene template and publishes its views through shared pointers, from which the
 * path lookups start; build_scene has to run before any lookup.
 */
#include "shell/startup.h"

#include "platform/error.h"
#include "platform/ui/stage.h"

namespace root {
namespace {

platform::ui::view& scene_part(platform::ui::view* base, const std::string& path, const char* what) {
    // A lookup before build_scene or after drop_scene ends here with a game_error naming the path,
    // not in a null dereference.
    if (!base) throw game_error(std::string("no scene for ") + what + " view \"" + path + "\"");
    return base->at(path);
}

}  // namespace

void build_scene(platform::ui::view& top) {
    platform::ui::view& scene = platform::ui::instantiate("scene", top);
    scene.stretch_to_parent();
    self = &scene;
    this1 = &scene.at("this1");
    canvas2 = &scene.at("canvas2");
    canvas3 = &scene.at("canvas3");
}

void drop_scene() { self = this1 = canvas2 = canvas3 = nullptr; }

platform::ui::view& selfview(const std::string& path) { return scene_part(self, path, "controller"); }
platform::ui::view& this1view(const std::string& path) { return scene_part(this1, path, "main canvas"); }

}  // namespace root

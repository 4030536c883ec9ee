#pragma once
// The cast editor's scene on the headless stage, its data folder in memory, the world clean and the random source
// seeded. Paths are below the scene ("text1/InputField").
//
//   editor_stage s;
//   s.cast(3);                 // persons 1..3 with faces, written as the editor's files
//   s.start();  s.click("bt0");
#include <memory>
#include <string>

#include "editor/cast_files.h"
#include "editor/editor.h"
#include "fixtures/world_builder.h"
#include "platform/face_render.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/ui/headless.h"
#include "rules/world/faces.h"
#include "world/dns.h"

class editor_stage {
public:
    editor_stage() : files(std::make_shared<platform::memory_file_store>()) {
        world_builder::reset();
        platform::install_data_files(files);
        platform::seed_random(11);
        addp::cast_writable = true;
        platform::face_render_stand_in().last.clear();
    }
    ~editor_stage() {
        addp::self = nullptr;
        addp::infoid = -1;
        addp::cast_writable = true;
        world_builder::reset();
    }

    platform::ui::headless_ui ui;
    std::shared_ptr<platform::memory_file_store> files;

    void start() {
        addp::start(ui.canvas());
        ui.step_frames(1);
    }
    // The editor closed (its world gone) and started again on the same folder.
    void restart() {
        addp::self->destroy();
        ui.step_frames(1);
        world_builder::reset();
        addp::cast_writable = true;
        start();
    }
    static std::string at(const std::string& path) { return "addp/" + path; }
    void click(const std::string& path) {
        ui.click(at(path));
        ui.step_frames(1);
    }
    std::string text(const std::string& path) { return ui.text_of(at(path)); }
    void type(const std::string& path, const std::string& value) { ui.type_into(at(path), value); }
    platform::ui::view& view(const std::string& path) { return ui.find(at(path)); }
    std::string file(const std::string& name) const { return files->read_text(name); }

    // Persons 1..n (alternating sex codes 4, 3), each with a face, and one start record each, written as the
    // editor's files; the world is left empty again.
    void cast(int n) {
        for (int id = 1; id <= n; ++id) {
            person& p = w.add(id % 2 == 0 ? 3 : 4, 20 + id);
            p.namel(id);
            p.namef(id);
            dns::personsface.set(id, dns::creatface(id, p.sex(), 0));
            dns::saveinfohistory.push_back(historyrecord{id, 1, 1, 0});
        }
        addp::savef();
        world_builder::reset();
    }

private:
    world_builder w;
};

#pragma once
// The game's scene on the headless backend, with preferences and a data folder in memory, for the shell's
// screen tests:
//
//   shell_scene scene;                        // the scene built, texts loaded, the start's names bound
//   scene.use_cast(small_cast());             // new games read this cast instead of the committed one
//   root::start();  scene.ui.click("Canvas/canvas3/lanchoose/Image/bt0");
#include <filesystem>
#include <memory>
#include <string>

#include "fixtures/scene_stage.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "shell/preset_cast.h"

// The kernel's scene stage (views, recording audio and application services, dialog names) plus an emptied
// world, a data folder and preferences in memory, and the start's names.
class shell_scene : public scene_stage {
public:
    shell_scene();
    ~shell_scene();

    std::shared_ptr<platform::memory_file_store> files;
    platform::preferences& prefs() { return platform::prefs(); }

    // New games read these texts as the preset cast assets (an assets folder of its own beside the real texts
    // and views). An empty text leaves that asset out.
    void use_cast(const root::preset_cast_texts& texts);

private:
    std::filesystem::path assets_;
};

// A cast of five: the ruler-to-be (1, post 1), the proposer (2, post 12), a married couple (3, 4) with a child
// (5), each with a face and a start history.
root::preset_cast_texts small_cast();

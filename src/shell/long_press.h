#pragma once
// A button that repeats its click while held: from the 24th frame of holding, one click a frame, until it is
// released (the ordinary click on release still happens). The repeat is switched on per button (canpress).
//
//   auto& b = plus_button.add_component<mybt>();
//   b.canpress = true;
#include "platform/ui/view.h"

class mybt : public platform::ui::view_component {
public:
    static constexpr int repeat_from = 24;  // frames held before the first repeated click

    // Takes over the button's press and release handlers.
    void start(platform::ui::view& v) override;
    void update(platform::ui::view& v, double dt) override;
    std::unique_ptr<platform::ui::view_component> clone() const override;

    int onp = 0;            // frames held
    bool isp = false;       // held now
    bool canpress = false;  // long-press repeat enabled
    bool onlpe = false;
};

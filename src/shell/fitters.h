#pragma once
// Layout fitters: components that keep their view's rectangle as tall (or wide) as its layout group's content,
// checked every frame. Attach with `v.add_component<resizec>()`; the view needs a layout group.
//
//   resizec, resizec1, resizec2   height = the preferred height of the view's list or grid
//   resizew                       width = the preferred width of the view's horizontal list
//   resizec0                      a chat list in a scroll view: at least the scroll view's height, kept at the
//                                 bottom while the reader is there
//   resizec3                      as resizec, and asks the personal log for more lines at the end of the list
#include "platform/ui/view.h"

// Height to the view's layout (a vertical list).
class resizec : public platform::ui::view_component {
public:
    void update(platform::ui::view& v, double dt) override;
    std::unique_ptr<platform::ui::view_component> clone() const override { return std::make_unique<resizec>(); }
};

// Height to the view's grid.
class resizec1 : public resizec {
public:
    std::unique_ptr<platform::ui::view_component> clone() const override { return std::make_unique<resizec1>(); }
};

// Width to the view's horizontal list.
class resizew : public platform::ui::view_component {
public:
    void update(platform::ui::view& v, double dt) override;
    std::unique_ptr<platform::ui::view_component> clone() const override { return std::make_unique<resizew>(); }
};

// A list inside a scroll view (its parent) that grows like a chat.
class resizec0 : public platform::ui::view_component {
public:
    void start(platform::ui::view& v) override;
    void update(platform::ui::view& v, double dt) override;
    std::unique_ptr<platform::ui::view_component> clone() const override { return std::make_unique<resizec0>(); }

    bool fl = false;  // the content has outgrown the scroll view once
};

// The base of the fitters that may ask for more lines.
class resizecbase : public platform::ui::view_component {
public:
    void start(platform::ui::view& v) override { owner = v.ref(); }
    void typeset(int t) { type = t; }

    bool onset = false;  // may ask for more lines now
    int type = 0;
    platform::ui::view_ref owner;  // the view it sits on (set when it starts)
};

class resizec2 : public resizecbase {
public:
    void update(platform::ui::view& v, double dt) override;
    std::unique_ptr<platform::ui::view_component> clone() const override { return std::make_unique<resizec2>(); }
};

class resizec3 : public resizecbase {
public:
    void update(platform::ui::view& v, double dt) override;
    std::unique_ptr<platform::ui::view_component> clone() const override { return std::make_unique<resizec3>(); }
};

// Hides the view it sits on (bound to the close button of a help overlay).
class dishelp : public platform::ui::view_component {
public:
    void start(platform::ui::view& v) override { owner_ = v.ref(); }
    void dis() {
        if (owner_) owner_->hide();
    }
    std::unique_ptr<platform::ui::view_component> clone() const override { return std::make_unique<dishelp>(); }

private:
    platform::ui::view_ref owner_;
};

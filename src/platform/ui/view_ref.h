#pragma once
// A weak handle on a view, small enough for headers that only pass one along (the named calls): it reads nullptr
// once the view is destroyed (at the end of the frame of destroy()). Views hand them out with view::ref().
#include <memory>

namespace platform::ui {

class view;

class view_ref {
public:
    view_ref() = default;
    view* get() const { return cell_ ? *cell_ : nullptr; }
    view* operator->() const { return get(); }
    view& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Handles of one view are equal (they share its cell); so are two empty ones.
    bool operator==(const view_ref& other) const { return cell_ == other.cell_; }

private:
    friend class view;
    explicit view_ref(std::shared_ptr<view*> cell) : cell_(std::move(cell)) {}
    std::shared_ptr<view*> cell_;
};

}  // namespace platform::ui

#pragma once
// Labels that show a live figure and redraw only when it changes: a counter of dns::ints, a value of dns::floats,
// or a person's love or loyalty toward the ruler. Each sits on a view with a text label (its own or its child
// "Text"), found when the key is set:
//
//   auto& l = card.add_component<showloyalty>();
//   l.setid(pid);                 // -1 (or a key of "") leaves the label idle
//
// The first cached values are markers meaning nothing drawn yet (-989 for ints, -999 for floats).
#include <string>

#include "platform/ui/view.h"

// The shared frame step: idle without a key; otherwise read, and redraw on a change.
template <typename Key, typename Value>
class live_label : public platform::ui::view_component {
public:
    void start(platform::ui::view& v) override;
    void update(platform::ui::view& v, double dt) override;
    void setid(Key key);

    Key id{};
    platform::ui::view_ref t1;  // the label drawn into
    Value num{};

protected:
    live_label(Key idle, Value marker) : id(idle), num(marker), idle_(idle) {}
    virtual bool idle() const { return id == idle_; }
    virtual Value read() const = 0;
    virtual std::string text(Value v) const = 0;

private:
    void find_label(platform::ui::view& v);
    platform::ui::view_ref self_;
    Key idle_;
};

class showints : public live_label<std::string, int> {
public:
    showints() : live_label("", -989) {}
    static std::string shownum(int n);

protected:
    int read() const override;
    std::string text(int v) const override { return shownum(v); }
};

class showfloats : public live_label<std::string, double> {
public:
    showfloats() : live_label("", -999) {}
    static std::string shownumf(double x);

protected:
    double read() const override;
    std::string text(double v) const override { return shownumf(v); }
};

class showfloatstoint : public live_label<std::string, double> {
public:
    showfloatstoint() : live_label("", -999) {}
    static std::string shownumf(double x);

protected:
    double read() const override;
    std::string text(double v) const override { return shownumf(v); }
};

// A person's love toward the ruler (getlove).
class showlove : public live_label<int, int> {
public:
    showlove() : live_label(-1, -989) {}

protected:
    bool idle() const override { return id < 1; }
    int read() const override;
    std::string text(int v) const override { return std::to_string(v); }
};

// A person's loyalty toward the ruler, shown at most 100.
class showloyalty : public live_label<int, int> {
public:
    showloyalty() : live_label(-1, -989) {}

protected:
    bool idle() const override { return id < 1; }
    int read() const override;
    std::string text(int v) const override { return std::to_string(v); }
};

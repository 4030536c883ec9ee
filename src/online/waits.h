#pragma once
// The wait icon shown while a request with a wait is under way, the diagnostic line, and the controller's timed
// steps around them. A step resumes after its seconds on the frame clock and, once started, runs to its end;
// several may run at once and share the one icon.
#include <memory>
#include <string>

#include "online/http.h"
#include "platform/clock.h"
#include "platform/ui/view_ref.h"

namespace root {

inline bool onloop1 = true;  // false while the wait icon is shown

// Logs "showwaiticon", clears onloop1 and shows "waiticon" of the main canvas (when the scene is there). There
// is one icon: shown twice and hidden once, it is hidden.
void showwaiticon();
// Sets onloop1, logs "diswaiticon" and hides "waiticon".
void diswaiticon();
// Appends text to the diagnostic line ("errtext" of the main canvas, shown with it), without a separator.
void showtip1(const std::string& text);

// ---- timed steps (start them on the frame loop) ----
// After 20 s hides the wait icon.
platform::routine waitdiswaiticon();
// After 15 s hides the wait icon.
platform::routine test2();
// After 15 s gives up on transfer: hides the wait icon; then, when a transfer is given, disposes of it (one still
// running is aborted), shows the tip "联网失败" unless a request has ended before (didnetwork), and sets
// didnetwork.
platform::routine forcetimeout(std::shared_ptr<online::transfer> transfer);
// After time seconds sends func (when not empty), with clone as its argument while that view still exists, else
// without argument.
platform::routine waittime0(double time, std::string func, platform::ui::view_ref clone = {});

// Binds "waitdiswaiticon", "test2", "forcetimeout" (without a transfer) and "InternetChecker", so a follow-up can
// name them. waittime0 takes three arguments where a named call carries one: code starts it.
void register_wait_calls();

}  // namespace root

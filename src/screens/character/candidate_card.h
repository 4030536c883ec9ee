#pragma once
// The candidate card of the chooser panel "chooselist1", and its closing.
namespace platform::ui {
class view;
}

namespace root {

// One card of pid in container: face, name, title, skills, influence, and the love and loyalty toward the ruler
// where they may be shown. Its name button picks pid for chooser kind num (4: the post chooser).
void showchoosemapeopleface(int pid, platform::ui::view& container, int num);
// Closes the chooser panel and drops its cards; the pending mentor and companions are forgotten.
void dischoosepforma();

}  // namespace root

#pragma once
// The people screen: the persons the player cares about in five folding categories (starred, inner palace,
// imperial clan, officials by influence, holders of post 199), each person a card with face, name, title and the
// live love and loyalty toward the ruler. Cards of a category are built the first time it unfolds. The screen
// reuses the petitions panel "apply" of the controller's view.
#include <array>
#include <vector>

namespace platform::ui {
class view;
}

namespace root {

inline constexpr int people_categories = 5;
// One id list per category (room for a sixth that nothing fills), a snapshot taken when the screen opens.
inline std::array<std::vector<int>, 6> peoplelist;
// Category i has had its cards built since the screen opened.
inline std::array<bool, people_categories> showpeoplebool{};

// Opens the screen with every category folded.
void showpeople();
// Fills the five lists; a category that fails is reported ("0showpeople") and keeps what it had collected.
void refreshpeoplelist();
// The list of category i (before the ruler and repeats are removed).
std::vector<int> refreshpeople(int i);
// Unfolds row page (building its cards once) and folds every other; page -1 folds all.
void refreshapply(int type, int page, int max);
// One card of person pid in container.
void showpeopleface(int pid, platform::ui::view& container);
// A person card's live love ("heart", "text4": only for one who may love the ruler, over 17) and loyalty ("lo",
// "text5": unless the display option hides loyalty) toward the ruler.
void show_card_feelings(platform::ui::view& card, int pid);
// Closes the screen.
void dispeople();

// Binds "showpeople".
void register_people_calls();

}  // namespace root

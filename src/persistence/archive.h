#pragma once
// The archive of finished reigns: five slots, each a copy of the save set under "_memory<n>.sa" and a short
// record (dynasty, ruler, year, how the reign ended). After an ending or a restart the reign is saved once more
// and may be put in a slot before the new game starts; from the main screen a slot is opened and read as a
// book (archive_views.h) while the live game waits parked in the world's temporary fields.
//
// While a slot is installed ("archive open") the world stores hold the archive, so nothing may act on them as
// if they were the live game: a save asked for meanwhile waits for the close, no month starts, a history
// rebuild reads the installed slot's logs. Every such place tests archive_open().
#include <string>


namespace root {

// ---- state ----
inline int savemn = -1;  // the slot being filled

// The archive list is open and the live game is parked.
bool archive_open();
// The suffix of the set installed in the world stores: the slot's while the archive is open, else ".sa".
std::string installed_suffix();
// A save asked for while the archive is open: kept (the last one asked) and run when the archive closes.
void defer_save(const std::string& func1, const std::string& func2, bool with_banner);

// ---- filling a slot ----
// The text of slot n's button: dynasty, label text, ruler, year and ending; af["nomemory"] for a free slot.
// label_key is "dname" in the chooser, "dname0" in the list.
std::string memory_label(int n, const std::string& label_key);
// Whether slot n holds a reign: its record in the settings, or, when the settings lack it (a quit before the
// new game's first save), the record kept in the slot's own set, which then goes back into the settings.
bool memory_used(int n);
// The final save, then the chooser "memorylist": cancel starts a new game without archiving; the five slot
// buttons call savememory.
void newgame0();
// A slot button of the chooser: a used slot asks first (yes: savememory0), a free one is filled at once.
void savememory(int i);
// Fills slot savemn with the finished reign (its four keys, the set copied over the slot's whole set) and
// starts the new game.
void savememory0();
// Exists for the name; does nothing.
void showsavememory();

// ---- opening a slot ----
// Parks the live game and opens the list of slots (only used slots react).
void showmemory();
// The seven world fields moved to their temporary twins / put back (the installed ones emptied).
void savegametemp();
void loadgametemp();
// Closes the list: the live game back, the main screen and the top bar shown; a deferred save runs.
void closememory();
// Installs slot num and shows its book.
void loadmemory(int num);
// The archive loader: slot num (-1: "temp.sa") read step by step into the world stores, then func by name.
// Runs on the frame loop one step a frame; without a loop it runs to its end at once.
void loadgame1(int num, const std::string& func);
// The loader's failure path: the tip "memoryerr", the list shown again.
void memoryerr();
// Closes one reign's book and shows the list again (the reign stays installed).
void returngame();
// Empties the book's three containers.
void clearmemorycontent();

// Binds "newgame0", "savememory0", "showmemory", "showmemorycontent" and the archive's other names.
void register_archive_calls();

}  // namespace root

namespace archive_load {
// Whether a run of the archive loader is under way.
bool running();
// The slot the loader installed last (-1: "temp.sa"); -2 before any.
int installed_slot();
}  // namespace archive_load

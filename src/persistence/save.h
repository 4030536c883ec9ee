#pragma once
// Writing the save: the whole running game into the current set ".sa" after each month and on a few player
// actions, in eight phases, with the backup copy first, the resume point for the next load, and the banner
// "helps1" around it. A failing phase is reported by its tag and the set stays as it was before the save (the
// new files are only staged until the save commits, save_set.h); nothing waiting to be written is lost: the
// pending faces and history records stay queued and the persons written are marked changed again.
// Files the save continues (the appended families) are checked on the worker against what the last commit wrote:
// one deleted or cut while the save runs makes it run once more with that kind written whole, never continued
// short or started afresh. The same when the backup copy misses a file its manifest lists (the backup then keeps
// the set it held), or when a file the commit lists is gone once it is done: a save is done only when the set
// it committed is whole.
#include <cstddef>
#include <functional>
#include <string>

#include "persistence/save_set.h"

namespace root {

inline bool onsave = false;  // a save is running; a new request meanwhile does nothing

// The step routine with banner: shows "waitsave" (not in skip mode), saves the next frame, shows "saveover"
// for a second (a tap closes it early) and then sends func2 by name once. func1 is the resume point.
void savegame(const std::string& func1, const std::string& func2);
// The save itself; func is stored in dns::helps["savefunc"] as the resume point, func2 is not used.
void savegame1(const std::string& func, const std::string& func2);
// The error path: reports errtext, shows the "saveerr" dialog, hides the load canvas and the banner, ends the
// save; the staged files are dropped so ".sa" is the set of the previous save.
void saveerr(const std::string& errtext);
// The month's save takes its texts on the main thread and writes them on the folder worker
// (platform/folder_worker.h): compressing, the backup copy and the commit. Whatever reads or changes the save
// folder, or replaces the world, waits for it first; its end (committed, or failed and handled as above) is
// collected on the main thread.
bool save_running();
// Waits for the running save and collects its end. Nothing when none runs, or on the worker itself.
void wait_for_save();
// Collects a save the worker has finished; never waits.
void poll_save();
// Quitting: true once no save runs; otherwise shows the banner "waitsave" and answers false (ask again).
bool quit_ready();
// The answer of the error dialog: the failed save has been seen.
void saveerr1();
// The error dialog of a failed save is shown and not yet answered (quitting waits for it).
bool save_error_showing();
// A save failed and its dialog was never answered (the program ended first): the next start says so.
bool failed_save_unseen();
void forget_failed_save();

// What the last commit (or the load) left of the appended files of ".sa": a later save that finds one of them
// gone or cut writes its kind whole again from memory. The load also tells how long the text of the set's
// history log is, which the saves then carry on (save_set::max_log_text). forget_committed_set: a new game,
// nothing appended yet.
void note_committed_set(size_t log_text);
void forget_committed_set();
// A set of the running game was loaded (saving on or off), the world now standing at its month: a save that fails
// from now on tells the player the reign is kept at the last save, and at which month. Commits note it themselves; forget_committed_set forgets it.
void note_set_loaded();
// Asks the saves to write these appended kinds whole from memory (the family's files removed and written afresh
// from what the world holds), as a save does by itself for a kind that lost files. The request stands until a
// save commits.
void write_whole_at_next_save(const save_set::lost_appends& kinds);
// Every history record of the set is held by its owner in memory (false once a load left some on disk only, or
// a person's history was rebuilt from the files): only then can a lost log be written whole again from memory;
// otherwise it is taken from the backup when that holds the last commit's files, and the save fails when not.
inline bool history_held_whole = true;

// Registers "saveerr1" (and the save's other named calls) with the name dispatch.
void register_save_calls();

}  // namespace root

namespace save_probe {
// Called at the start of each save phase 0 to 7 with its number, on the worker (the texts were taken before);
// tests throw from it to fail that phase. It must touch nothing the main thread uses.
inline std::function<void(int phase)> at_phase;
// Called on the main thread as a save begins taking its texts (after a running one has ended).
inline std::function<void()> at_start;
}  // namespace save_probe

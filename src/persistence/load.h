#pragma once
// Loading the save at start-up: the current set, else the previous one, else the last good one, else the offer
// of a new game. One phase per frame with a progress bar and a status line on the load canvas; after a good
// load the set becomes the current and the last-good set, the repair pass mends the records, the screens are
// rebuilt and the game resumes at the named call the last save stored (dns::helps["savefunc"]).
// Every reader refuses bad data: an unreadable, undecompressable or unparsable part, one beyond the size of its
// kind or nested deeper than its format, or a set that does not match its manifest fails its phase with its tag,
// and the next set is tried. A set that fails is moved aside whole ("_broken.sa" for the current set), never
// deleted or overwritten by the load. A pending commit that cannot be finished (a folder the game may not
// write) is read through, and saving is off.
#include <memory>
#include <string>
#include <vector>

#include "world/person.h"

namespace root {

// Starts the load of set bb (0 current, 1 previous, 2 last good) as a routine resumed once per frame.
void loadgame(int bb);
// Ends a failed attempt: reports errtext (when not empty), empties the world but dns::sf, then tries the next
// set or, after set 2, shows "nosavedate" whose button starts a new game.
void loadbreak(int bb, const std::string& errtext);
// At a first launch (no key) over sets of an earlier game: moves ".sa", "_backup.sa" and "_backup1.sa" aside to
// "_lost" + the date (and "b", "c" for the two backups; a digit after the date where sets of that date are kept
// already); true when there was any. They stay for a look.
bool keeplostsets();
// Makes the loaded set the current and the last-good set.
void savebackup1(int bb);
// Takes in one face / one person from its saved JSON text.
void savesetface(const std::string& p);
void savesetperson(const std::string& p);
// Takes in one person read from its saved text and loaded (person::load_saved).
void installperson(std::unique_ptr<person> record);
// The screen rebuild after a good load; sends the resume point.
void loadsceen();

}  // namespace root

namespace save_load {

// What the load shows: the bar's fraction (0 to 1) and the two status lines.
struct progress {
    float bar = 0.0f;
    std::string status;
    std::string status2;
};
const progress& shown_progress();

// One load attempt of a set, phase by phase. loadgame runs one step per frame; tests may run it directly.
class loader {
public:
    // Without repair the last phase leaves the records as read (the autoplay compares a loaded world with the
    // one that was saved).
    explicit loader(int bb, bool repair = true);
    ~loader();
    // Runs the next phase. False once the attempt has ended (finished, or handed to loadbreak).
    bool step();
    int next_phase() const;
    bool succeeded() const;  // the attempt reached its finish
    const std::string& failure() const;  // the tag that ended it ("" when none or a missing set)

    struct state;  // the attempt's values between frames (the step table of load.cpp runs on it)

private:
    std::unique_ptr<state> s_;
};

// Whether a load routine is running (between loadgame and its end).
bool running();

// What this start's attempts met: the failure of each set passed over (the player is told which month was
// loaded instead), and whether the data folder could not be written (saving is off; the player is told).
const std::vector<std::string>& start_failures();
bool saving_off();
// A line of the start's for the player, told first with what the next load ends in (a set loaded or none).
void tell_once_loaded(const std::string& line);

// A month as the top bar shows it (era, year and month in words, the eras of the world in memory), without the
// closing space.
std::string month_words(int year, int month);

}  // namespace save_load

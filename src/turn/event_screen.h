#pragma once
// The queued-event screen: after the month's log the events of the month are shown one at a time, first to last,
// each in one dialog; its answer goes on to the next event after a short pause, or through a decision
// (event_decisions.h) that goes on the same way. An empty queue goes on with root::addday2.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "shell/namedcall.h"
#include "world/records.h"
#include "world/textsegments.h"

namespace root {

// The persons of the event on screen, handed to its decision: the child, its mother or parent, the third person,
// and the banquet suspects. They stay until the next event of a kind that sets them.
inline int tempcid = -1;
inline int tempcid0 = -1;
inline int tempcid1 = -1;
inline int punishid = -1;
inline int punishid1 = -1;

// Takes the first queued event off the queue and shows it; a failing event is reported and skipped.
void showevent();
// The answer of every plain notice: the next event after the pause.
void showevent0();
// Waits 0.1 seconds, then shows the next event.
void showevent1();

}  // namespace root

namespace turn {

// What one event puts on screen, and what showing it does.
struct event_page {
    // notice: one button over the text; question: yes and no; child_question: yes and no with the child's face;
    // punishment: the sentence of a conviction.
    enum class form { notice, question, child_question, punishment };
    form kind = form::notice;
    textsegments text;
    std::string yes = "showevent0";  // the one button's answer, or yes
    std::string no;
    root::callarg yesarg, noarg;
    int cid = -1;  // the child whose face is shown
    // The controller fields handed to the decision, when the event sets them.
    std::optional<int> tempcid, tempcid0, tempcid1, punishid, punishid1;
    // History records written when the event is shown: (person, record).
    std::vector<std::pair<int, std::vector<int>>> records;
};

// What a row's function reads: the event and the row (event_screen.cpp).
struct event_args;

// One row per event kind: the text keys its page reads, in reading order (keys finished by one of the event's
// values, a province's or a kingdom's name, say, are not listed), the start of a key finished by an event value
// where the kind has one, the history type it writes on the ruler and the governors (the province notices only),
// and the function that makes the page.
struct event_row {
    int kind;
    event_page (*compose)(const event_args&);
    std::array<const char*, 9> keys{};
    const char* stem = nullptr;
    int record = 0;
};

// The rows, one per kind from 0, in kind order.
std::span<const event_row> event_rows();

// The page of event e, by the row of its kind; nothing for a kind without a row. An entry too short for its kind,
// a missing person or a missing text raises game_error.
std::optional<event_page> compose_event(const evententry& e);

}  // namespace turn

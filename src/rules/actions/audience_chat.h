#pragma once
// Talk in the audience: the ordered rules of the person's answer, with the teaching request, the plea for an
// accused person, the recommendation, the birthday greeting and gossip, and what the two dialogs' answers do. The
// audience says the line and asks the dialogs (screens/character/audience_chat.cpp).
namespace actions {

// Which rule answered a talk.
enum class talk_kind {
    line,            // the line "ptalk" + line
    teaching,        // the ruler's child asks to be taught: line, then the question
    plea,            // p pleads for plead_for at the price sum: the records are written, the question follows
    recommendation,  // p recommends recommended (marked for the month)
    gossip,          // p passes on the gossip at index gossip (marked as told), or else the everyday talk
    everyday,        // the everyday talk of the place
};

struct talk_result {
    talk_kind kind = talk_kind::line;
    int line = 0;
    int plead_for = -1;
    int sum = 0;
    int recommended = -1;
    int gossip = -1;
};

// The ruler talks with pid. Needs a ruler.
talk_result talk(int pid);

// The ruler teaches his child pid: an action point, prestige and the mark of the month.
void accept_teaching(int pid);
// The ruler takes sum for pleaded pid: the treasury gains it, the record is written and every case against pid
// is dropped.
void take_plea(int pid, int sum);
// The ruler refuses the plea for pid: the record.
void refuse_plea(int pid);

}  // namespace actions

#pragma once
// The dialogs opened while their panels are not built: each opening is kept with its text, its answers and their
// arguments, so tests can read what the player would see and answer it by sending the recorded call.
#include <string>
#include <vector>

#include "shell/namedcall.h"
#include "texts/textsegments.h"

namespace dialog_record {

struct opening {
    std::string name;                 // the controller method, e.g. "showenterwithbt"
    textsegments text;                // the message pieces (one piece for a plain text)
    std::vector<std::string> answers; // the answer calls: the one button, or yes then no
    std::vector<root::callarg> args;  // each answer's argument
    int cid = -1;                     // the face shown, when the panel has one
};

void opened(std::string name, textsegments text, std::vector<std::string> answers, std::vector<root::callarg> args,
            int cid = -1);
const std::vector<opening>& all();
// The latest opening, nullptr when none.
const opening* last();
void clear();
// Sends the latest opening's answer number k (0 the one button or yes, 1 no) as the player's click would.
void answer(int k = 0);

}  // namespace dialog_record

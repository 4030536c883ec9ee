#pragma once
// Title texts: a titlecode (person::rejobint) as words, a post's name with or without its grade, a palace rank's
// name. The words are entries of the text table; only the keys and how they join are fixed here.
#include <string>

namespace dns {

// The title of titlecode job; sex chooses the words of the palace ranks 13, 81 and 91. Never fails: a missing
// text or any other failure gives "".
std::string rejobints(int job, int sex);
// The name of post job (with withp, a blank, the grade of its level and "pin"). A failure is logged and gives "".
std::string rejob0(int job, bool withp);
// The name of palace rank pjob; a missing text fails the caller's step.
std::string repjob(int pjob, int sex);
// The post title of a person with post job and rank jobl (a bare rank reads as the first rank ladder's).
std::string rejob(int job, int jobl, bool withp);

}  // namespace dns

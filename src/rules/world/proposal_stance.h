#pragma once
// Where a debating official stands on a court proposal, before the ruler's persuasion: a figure of opposition
// (0 or less agrees) that follows from the proposal's kind, the realm's state and the official's loyalty, skill,
// character and feelings toward the persons it concerns. No draw enters it: the same world gives the same figure.
// The debate (rules/actions/debate.h) takes 5 off for every persuasion and stores what is left.
#include <string>
#include <vector>

class person;

namespace dns {

// The opposition of official o to a proposal of this content, before persuasion (the caller truncates it). An
// unknown kind, or a content too short for its kind, counts as agreement (0).
float proposal_opposition(person& o, const std::vector<int>& content);

// What an opposing official says: the mild line (opposition 1 to 10) and the strong one (11 or more). Both are
// empty for a kind nobody speaks against.
struct opposition_lines {
    std::string mild;
    std::string strong;
};
opposition_lines opposition_keys(const person& o, int kind);

// The success score of a mission of type 0 to 3 to foreign kingdom k (any other type: the plain score), at most
// 100 and possibly negative.
int mission_score(int k, int type);

}  // namespace dns

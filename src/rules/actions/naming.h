#pragma once
// Naming a child of the ruler's house: the given name offered, and the name stored with what naming brings. The
// dialog asks for the name (screens/banquets/naming.h).
#include <string>

namespace actions {

// A given name drawn from the list for sex (4 a girl's, any other a boy's); "" when the list is empty.
std::string drawn_given_name(int sex);
// Why typed cannot name a child: the text key of the refusal ("noentername" for nothing typed), null when it can.
const char* naming_refusal(const std::string& typed);
// Names child cid of sex: the first two characters of typed as the given name (a name of the list is kept as its
// index there, any other in a custom slot of its own) and the ruler's house name as the family name. Naming at a
// birth (type 0) the ruler's only living daughter is an honour: record 429 and prestige. The child and the ruler
// are marked as changed.
void name_child(int type, int cid, int sex, const std::string& typed);

}  // namespace actions

#pragma once
// The preset cast as three texts, the one format the cast editor writes and both the editor and a new game read:
//   persons  {"re":[personjson text, ...]}            one text per person, in registry order
//   faces    {"re":["{\"re\":[id, ...]}", ...]}         one face per person, element 0 its person id
//   log      [[owner, year, month, type, ...], ...]    the start histories, element 0 the owner
// Reading parses everything before anything is stored, so a text that does not read leaves the world untouched.
#include <memory>
#include <string>
#include <vector>

#include "world/person.h"
#include "world/history_log.h"
#include "world/records.h"

namespace addp {

struct cast_texts {
    std::string persons;
    std::string faces;
    std::string log;
};

// How errors name the three texts ("preperson/fperson", "/fperson.txt").
struct cast_names {
    const char* persons;
    const char* faces;
    const char* log;
};

// A cast read from its texts, in text order (a repeated id is still listed twice; storing keeps the later).
struct parsed_cast {
    std::vector<std::unique_ptr<person>> persons;  // each after person::load
    std::vector<facerecord> faces;
    history_log log;
};

// Malformed text, a person without an id, an empty face or a record whose owner is not among the persons raise
// game_error naming the text and the item, and so do the records a save holds but its reader would refuse (a face
// longer than max_record_ints, a history record not of history_record_fault's shape, world/records.h).
parsed_cast parse_persons_and_faces(const cast_texts& texts, const cast_names& names);
void parse_log(parsed_cast& cast, const std::string& text, const char* name);
parsed_cast parse_cast(const cast_texts& texts, const cast_names& names);

// Why the cast breaks what the editor and a new game rely on beyond parsing (persons present without person 1, a
// person without a face, a person whose face cannot be drawn: too short, or an eye or mouth beyond the old-age
// marks); "" when it holds. The reason names the person.
std::string cast_fault(const parsed_cast& cast);

// Stores the persons under their ids and the faces under their element 0 (later items replacing earlier ones).
void store_persons_and_faces(parsed_cast& cast);

// The texts of the world as it stands: dns::persons (each saved, its changed mark cleared), dns::personsface and
// dns::saveinfohistory, in their orders. Compact JSON. A history record the readers would refuse raises game_error
// before anything is written.
cast_texts write_cast_texts();

}  // namespace addp

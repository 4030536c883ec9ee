#pragma once
// What the wording rows read of the world: texts, names, titles, dates and the services that return pieces.
// The interpreter reaches the rest of the game only through these.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/textsegments.h"

namespace history::services {

const std::string& text(const std::string& key);  // dns::af; a missing key raises game_error
std::string dynasty_name();                       // dns::helps "dname", empty when unset
int strict_sex(int id);                           // the person's sex code; raises when id is not a person
int tolerant_sex(int id);                         // dns::sex: 4 for an id that is not a person
int home_province(int id);                        // the person's home province; raises when not a person
std::string title(int titlecode, int sex);        // dns::rejobints
std::string person_title(int id);                 // the person's own title; raises when id is not a person
int loyalty(int owner, int id);                   // owner's loyalty toward id, as the person rules read it
int love(int owner, int id);                      // owner's love toward id; may clamp the stored value
std::string rank(int pjob, int sex);              // dns::repjob
std::string year_text(int year);                  // dns::getyear
std::string month_text(int month);                // dns::getmonth

// Keys the date texts can read (era year, numerals, the words after year and month).
std::span<const std::string_view> date_keys();

// A service of one value that gives one text: places, family name, kin words, form of address.
struct word_service {
    std::string_view name;
    std::string (*text)(int id);
    std::vector<std::string_view> keys;  // the keys it reads whatever the value
    bool keys_follow_value;              // its keys depend on the value: the key check runs it per value
};
const word_service* find_word_service(std::string_view name);

// A service that returns pieces to insert. Arguments whose bit is set in key_args choose the keys it reads.
struct list_service {
    std::string_view name;
    int arity;
    unsigned key_args;
    std::optional<textsegments> (*pieces)(std::span<const int> args);
};
const list_service* find_list_service(std::string_view name);

}  // namespace history::services

#include "rules/actions/naming.h"

#include <vector>

#include "platform/random.h"
#include "platform/utf8.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace actions {
namespace {

// Given names are two characters; counted by code points so a cut never splits one.
constexpr size_t given_name_length = 2;

const std::vector<std::string>& names_for(int sex) { return sex == 4 ? dns::namef4 : dns::namef3; }

// A given name from the list of the child's sex is kept as its first index there, any other text in a custom
// slot of its own; the family name becomes the ruler's house name.
void store_given_name(person& child, int sex, const std::string& typed) {
    const std::string text = platform::utf8_repaired(platform::utf8_substr(typed, 0, given_name_length));
    const auto& names = names_for(sex);
    int index = -1;
    for (size_t i = 0; i < names.size() && index == -1; ++i)
        if (names[i] == text) index = static_cast<int>(i);
    if (index != -1) {
        child.namefs(false);
        child.namef(index);
    } else {
        child.namefs(true);
        child.namef(dns::gethnamefnum());
        dns::helps.set("hnamef" + std::to_string(child.namef()), text);
    }
    child.namels(true);
}

// Naming the ruler's only living daughter is an honour: history 429 and prestige.
void reward_first_daughter(person& child) {
    if (dns::sex(child.id()) != 4) return;
    const person* ruler = dns::find_person(dns::kingid());
    if (ruler)
        for (int id : ruler->cds)
            if (id != child.id() && dns::checklive(id) && dns::sex(id) == 4) return;
    child.addhistory({429, child.id()});
    child.pre(child.pre() + 10.0f);
}

}  // namespace

std::string drawn_given_name(int sex) {
    const auto& names = names_for(sex);
    if (names.empty()) return "";
    return names[static_cast<size_t>(platform::rand_range(0, static_cast<int>(names.size())))];
}

const char* naming_refusal(const std::string& typed) { return typed.empty() ? "noentername" : nullptr; }

void name_child(int type, int cid, int sex, const std::string& typed) {
    person& child = dns::person_at(cid);
    store_given_name(child, sex, typed);
    if (type == 0) reward_first_daughter(child);
    child.oc(true);
    if (person* ruler = dns::find_person(dns::kingid())) ruler->oc(true);
}

}  // namespace actions

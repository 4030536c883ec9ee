// Stands in until the name rules land: the family and given names from the name lists.
#include "world/dns.h"
#include "world/names.h"

std::string dns::rename(int id) {
    const person* p = find_person(id);
    if (!p) return "";
    auto pick = [](const std::vector<std::string>& list, int i) {
        return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : std::string();
    };
    return pick(namel, p->namel()) + pick(p->sex() == 3 ? namef3 : namef4, p->namef());
}

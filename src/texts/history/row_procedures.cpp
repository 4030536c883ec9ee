#include "texts/history/row_procedures.h"

#include <string>

#include "platform/error.h"
#include "platform/log.h"
#include "texts/history/row_services.h"

namespace history {

namespace {

constexpr size_t first_parameter = 4;  // owner, year, month and type come first

// Every element after the owner to the platform log, one line each, before anything can fail.
void trace(historyview record, textsegments&) {
    for (size_t i = 1; i < record.size(); ++i) platform::log("history", std::to_string(record[i]));
}

// The second and later parameters as links, each after a full-width comma shown as it is.
void comma_links(historyview record, textsegments& out) {
    for (size_t i = first_parameter + 1; i < record.size(); ++i) {
        out.emplace_back("，");
        out.push_back(link_piece(record[i]));
    }
}

// Pairs of title code and person: a space and the title for the person's sex code, then the person's link.
void title_pairs(historyview record, textsegments& out) {
    for (size_t i = first_parameter; i < record.size(); i += 2) {
        if (i + 1 >= record.size())
            throw game_error("history record of " + std::to_string(record.size()) + " elements ends inside a pair");
        const int person = record[i + 1];
        out.push_back(" " + services::title(record[i], services::strict_sex(person)));
        out.push_back(link_piece(person));
    }
}

}  // namespace

const procedure* find_procedure(std::string_view name) {
    static const procedure procedures[] = {
        {"trace", trace, {}},
        {"comma_links", comma_links, {}},
        {"title_pairs", title_pairs, {}},
    };
    for (const procedure& p : procedures)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace history

/*
 * Builds a proposal's one-line title from its number list. Both public functions use the same
 * builder, which picks the wording by the first number and returns a lead-in, an optional person
 * and a close. They differ only in how they render the person: as a plain name or as a link piece.
 * The fixed words are looked up in dns::af under keys made from the kind.
 */
#include "screens/court/proposal_titles.h"

#include <utility>

#include "platform/error.h"
#include "world/dns.h"
#include "world/names.h"

namespace root {
namespace {

std::string text(const std::string& key) { return dns::af.at(key); }
std::string n(int v) { return std::to_string(v); }

int param(const std::vector<int>& content, int i) { return checked_at(content, i, "proposal parameter"); }

// The pieces of a title: texts, with at most one person between a lead-in and its close.
struct title {
    std::string before;
    // Kept apart from the id, so a title with a place for a person keeps it even when the id is
    // -1.
    bool named = false;
    int person = -1;
    std::string after;
};

title plain(std::string words) { return {std::move(words), false, -1, ""}; }

title compose(const std::vector<int>& content) {
    const int kind = checked_at(content, 0, "proposal kind");
    const std::string k = n(kind);
    switch (kind) {
        case 1:
        case 2: return {text("pro" + k + "0"), true, param(content, 1), text("pro" + k + "1")};
        case 4:
        case 5: {
            // For example {4, 1, 300} joins the texts pro40, army1, army and pro41, the number 300
            // and the text ren.
            const std::string army = text("army" + n(param(content, 1))) + text("army");
            return plain(text("pro" + k + "0") + army + text("pro" + k + "1") + n(param(content, 2)) + text("ren"));
        }
        case 7: return plain(text("pro70") + text("pal" + n(param(content, 1))));
        case 8: return plain(text("pro80") + text("province" + n(param(content, 1))));
        case 9:
        case 10:
        case 11: return plain(text("pro" + k + "0") + text("province" + n(param(content, 1))) + text("pro" + k + "1"));
        case 12: return plain(text("pro120") + text("kingdom" + n(param(content, 1))));
        case 13:
        case 14:
        case 15:
        case 16:
        case 21:
        case 22:
        case 23: {
            const std::string m = n(kind > 20 ? kind - 8 : kind);  // the offers read as the missions
            return plain(text("pro" + m + "0") + text("kingdom" + n(param(content, 1))) + text("pro" + m + "1"));
        }
        case 17:
            // The person is entry 2 and the kingdom entry 1, the reverse of their order in the
            // title: {17, 0, 42} reads pro170, person 42, pro171, kingdom0.
            return {text("pro170"), true, param(content, 2), text("pro171") + text("kingdom" + n(param(content, 1)))};
        default: return plain(text("pro" + k + "0"));
    }
}

}  // namespace

std::string getpro(const std::vector<int>& content) {
    const title t = compose(content);
    if (!t.named) return t.before;
    return t.before + dns::rename(t.person) + t.after;
}

textsegments getpro1(const std::vector<int>& content) {
    const title t = compose(content);
    if (!t.named) return {t.before};
    return {t.before, link_piece(t.person), t.after};
}

}  // namespace root

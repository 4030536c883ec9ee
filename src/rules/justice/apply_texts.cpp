#include "rules/justice/apply_texts.h"

#include <exception>

#include "platform/error.h"
#include "rules/world/titles.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace dns {

namespace {

const std::string& text(const std::string& key) { return af.at(key); }

// "apply" + category + kind + digit: the text of one kind of petition.
const std::string& kind_text(int type, int kind, int digit) {
    return text("apply" + std::to_string(type) + std::to_string(kind) + std::to_string(digit));
}

// Title c in the form of person p's sex (4 for an id that is not a person).
std::string title_for(int c, int p) { return rejobints(c, sex(p)); }

int element(const applyrecord& r, size_t e) {
    if (e >= r.size()) throw game_error("petition of " + std::to_string(r.size()) + " elements has no element " +
                                        std::to_string(e));
    return r[e];
}

const applyrecord& petition(int i, int j) { return checked_at(checked_at(apply, i, "petition category"), j, "petition"); }

// The list line's pieces of the person in element e: title and full name, or the name alone.
std::string titled_name(const applyrecord& r, size_t e) {
    int id = element(r, e);
    return person_at(id).rejobints(false) + rename(id);
}
std::string plain_name(const applyrecord& r, size_t e) { return rename(element(r, e)); }

bool in(int k, std::initializer_list<int> kinds) {
    for (int x : kinds)
        if (x == k) return true;
    return false;
}

std::string list_line(int i, const applyrecord& r) {
    const std::string sp = " ";
    int k = element(r, 0);
    switch (i) {
        case 0:
            if (k == 16)
                return text("applyt0") + sp + plain_name(r, 2) + sp + kind_text(0, k, 0) + sp + plain_name(r, 4);
            return text("applyt0") + sp + titled_name(r, 2) + sp + kind_text(0, k, 0);
        case 1: {
            std::string line = text("applyt1") + sp + titled_name(r, 2) + sp + kind_text(1, k, 0);
            if (in(k, {1, 2, 3, 4, 5})) return line + sp + titled_name(r, 4);
            if (in(k, {0, 6, 7, 9, 10})) return line + sp + titled_name(r, 4) + sp + kind_text(1, k, 1);
            return line;
        }
        case 2:
            if (in(k, {5, 8, 9, 10, 11}))
                return text("applyt2") + sp + plain_name(r, 2) + sp + text("de") + kind_text(2, k, 0);
            if (k == 7)
                return text("applyt2") + sp + plain_name(r, 2) + sp + text("he") + sp + plain_name(r, 3) + sp +
                       text("de") + kind_text(2, k, 0);
            return text("applyt2") + kind_text(2, k, 0);
        case 3:
            switch (k) {
                case 0: return text("apply300");
                case 1: return text("apply310");
                case 2: return text("apply320") + sp + titled_name(r, 2) + sp + text("apply321");
                case 3: return text("apply330") + sp + plain_name(r, 2) + sp + text("apply331");
                case 4:
                    return text("apply340") + sp + plain_name(r, 2) + sp + text("apply341") + sp +
                           plain_name(r, 3) + sp + text("apply342");
                case 5: return text("apply350") + sp + plain_name(r, 2);
                case 6: return text("apply360") + sp + plain_name(r, 2) + sp + text("apply362");
                case 7: return text("apply370");
                case 8: return text("apply380") + sp + titled_name(r, 2) + sp + text("apply381");
                case 9: return text("apply390") + sp + titled_name(r, 2) + sp + text("apply391");
                default: return "";
            }
        case 4:
            return titled_name(r, 1) + sp + text(k == 0 ? "apply402" : "apply411");
        default: return "";
    }
}

}  // namespace

std::string reapplys(int i, int j) {
    try {
        if (i < 0 || i > 4) return "";
        const applyrecord& r = petition(i, j);
        if (i == 4 && (r.empty() || r.size() < 2 || !find_person(r[1]))) return "";
        return list_line(i, r);
    } catch (const std::exception&) {
        return "";  // a petition that cannot be worded is left out of the list
    }
}

maybe_segments reapplys1(int i, int j) {
    if (i < 0 || i > 4) return std::nullopt;
    const applyrecord& r = petition(i, j);
    int k = element(r, 0);
    auto title_code = [&](size_t e) { return person_at(element(r, e)).rejobint(false); };
    // Title code and id of element e, or -1 and -1 when the petition does not hold it.
    auto pair = [&](size_t e) { return r.size() > e ? std::pair{title_code(e), r[e]} : std::pair{-1, -1}; };
    switch (i) {
        case 0:
        case 1: {
            int c2job = title_code(2);
            auto [c3job, c3] = pair(4);
            return reapplys0(i, k, -1, -1, c2job, element(r, 2), c3job, c3, -1, -1);
        }
        case 2: {
            auto [c2job, c2] = pair(2);
            auto [c3job, c3] = pair(3);
            return reapplys0(2, k, -1, -1, c2job, c2, c3job, c3, -1, -1);
        }
        case 3: {
            auto [c2job, c2] = pair(2);
            if (k == 5 || k == 6) return reapplys0(3, k, -1, -1, c2job, c2, -1, element(r, 3), -1, -1);
            auto [c3job, c3] = pair(3);
            return reapplys0(3, k, -1, -1, c2job, c2, c3job, c3, -1, -1);
        }
        default: {
            int filer = element(r, 1);
            std::string title = person_at(filer).rejobints(false);
            switch (k) {
                case 0:
                    return textsegments{title, link_piece(filer),
                                        text("apply400") + std::to_string(element(r, 2)) + text("apply401")};
                case 4:
                    return textsegments{title, link_piece(filer),
                                        text("apply440") + reposs(element(r, 2)) + text("apply441")};
                case 10:
                    return textsegments{title, link_piece(filer), text("apply4100"), link_piece(element(r, 2)),
                                        text("apply4101")};
                default: return textsegments{title, link_piece(filer), kind_text(4, k, 0)};
            }
        }
    }
}

maybe_segments reapplys0(int type, int c0, int, int, int c2job, int c2, int c3job, int c3, int, int) {
    const int k = c0;
    auto t2 = [&] { return title_for(c2job, c2); };
    auto t3 = [&] { return title_for(c3job, c3); };
    switch (type) {
        case 0:
            if (k == 16)
                return textsegments{text("applyt0") + t2(), link_piece(c2), kind_text(0, k, 0) + t3(),
                                    link_piece(c3)};
            return textsegments{text("applyt0") + t2(), link_piece(c2), kind_text(0, k, 0)};
        case 1:
            if (in(k, {0, 6, 7, 9, 10}))
                return textsegments{text("applyt1") + t2(), link_piece(c2), kind_text(1, k, 0) + t3(),
                                    link_piece(c3), kind_text(1, k, 1)};
            if (in(k, {1, 2, 3, 4, 5}))
                return textsegments{text("applyt1") + t2(), link_piece(c2), kind_text(1, k, 0) + t3(),
                                    link_piece(c3)};
            return textsegments{text("applyt1") + t2(), link_piece(c2), kind_text(1, k, 0)};
        case 2:
            if (in(k, {5, 8, 9, 10, 11}))
                return textsegments{text("applyt2") + t2(), link_piece(c2), text("de") + kind_text(2, k, 0)};
            if (k == 7)
                return textsegments{text("applyt2") + t2(), link_piece(c2), text("he") + t3(), link_piece(c3),
                                    text("de") + kind_text(2, k, 0)};
            return textsegments{text("applyt2") + kind_text(2, k, 0)};
        case 3:
            switch (k) {
                case 0: return textsegments{text("apply300")};
                case 1: return textsegments{text("apply310")};
                case 7: return textsegments{text("apply370")};
                case 2: return textsegments{text("apply320") + t2(), link_piece(c2), text("apply321")};
                case 8: return textsegments{text("apply380") + t2(), link_piece(c2), text("apply381")};
                case 9: return textsegments{text("apply390") + t2(), link_piece(c2), text("apply391")};
                case 3: return textsegments{text("apply330"), link_piece(c2), text("apply331")};
                case 4:
                    return textsegments{text("apply340") + t2(), link_piece(c2), text("apply341") + t3(),
                                        link_piece(c3), text("apply342")};
                case 5:
                case 6:
                    return textsegments{text("apply351") + std::to_string(c3) +
                                            text(k == 5 ? "apply352" : "apply361"),
                                        link_piece(c2)};
                default: return std::nullopt;
            }
        default: return std::nullopt;
    }
}

textsegments reapplys2(int type, int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3) {
    textsegments out{title_for(c1job, c1), link_piece(c1)};
    maybe_segments rest = reapplys0(type, c0, c1job, c1, c2job, c2, c3job, c3, -1, -1);
    if (!rest)
        throw game_error("no wording for petition category " + std::to_string(type) + " kind " + std::to_string(c0));
    out.insert(out.end(), rest->begin(), rest->end());
    return out;
}

textsegments reapply0s(int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3) {
    textsegments out{title_for(c1job, c1), link_piece(c1), text("applyt01") + title_for(c2job, c2),
                     link_piece(c2)};
    if (c0 == 16) {
        out.push_back(kind_text(0, c0, 0) + title_for(c3job, c3));
        out.push_back(link_piece(c3));
    } else {
        out.push_back(kind_text(0, c0, 0));
    }
    return out;
}

textsegments reapply2s(int partytype, int p1j, int p1id) {
    if (partytype >= 0 && partytype <= 2) return textsegments{kind_text(2, partytype, 0)};
    return textsegments{title_for(p1j, p1id), link_piece(p1id),
                        text(partytype == 12 ? "reapply3s1" : "reapply3s") + kind_text(2, partytype, 0)};
}

}  // namespace dns

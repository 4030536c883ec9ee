#include "turn/event_screen.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "online/error_log.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "rules/justice/apply_texts.h"
#include "rules/world/titles.h"
#include "screens/banquets/punishment.h"
#include "shell/dialog_variants.h"
#include "shell/dialogs.h"
#include "turn/month_flow.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace turn {
namespace {

// Palace ranks of the two foreign courts: their guests are not punished by the realm.
constexpr std::array<int, 12> foreign_court_ranks{80, 81, 82, 83, 84, 86, 90, 91, 92, 93, 94, 96};

std::string t(const std::string& key) { return dns::af.at(key); }
std::string t(const std::string& stem, int n) { return dns::af.at(stem + std::to_string(n)); }

std::string kingdom(int k) { return t("kingdom", k); }
std::string province(int p) { return t("province", p); }
std::string rarmy(int a) { return t("rarmy", a) + t("rarmy"); }
std::string title(int id) { return dns::person_at(id).rejobints(false); }
int title_code(int id) { return dns::person_at(id).rejobint(false); }
// The court rank word of the foreign ruler of kingdom k.
std::string foreign_ruler_word(int k) { return t(k == 1 ? "pjob90" : "pjob80"); }
std::string name(int id) { return link_piece(id); }
std::string num(int n) { return std::to_string(n); }

// The page writes rec on person id when shown, when somebody holds that place (-1 nobody).
void record_on(event_page& page, int id, const std::vector<int>& rec) {
    if (id != -1) page.records.emplace_back(id, rec);
}
int governor(int p) { return dns::rejobp(p * 100 + 200); }

// A plain notice: one button, the next event after the pause.
event_page notice(textsegments text) {
    event_page page;
    page.text = std::move(text);
    return page;
}
event_page notice(textsegments text, std::string func) {
    event_page page = notice(std::move(text));
    page.yes = std::move(func);
    return page;
}
event_page question(event_page::form form, textsegments text, std::string yesfunc, std::string nofunc) {
    event_page page;
    page.kind = form;
    page.text = std::move(text);
    page.yes = std::move(yesfunc);
    page.no = std::move(nofunc);
    return page;
}

}  // namespace

struct event_args {
    const evententry& e;
    const event_row& row;

    int kind() const { return row.kind; }
    int at(size_t i) const { return checked_at(e, static_cast<long long>(i), "event element"); }
    // The text of the row's key i.
    std::string key(size_t i) const {
        const char* k = checked_at(row.keys, static_cast<long long>(i), "event text key");
        if (!k) throw game_error("event kind " + std::to_string(row.kind) + " has no text key " + std::to_string(i));
        return t(k);
    }
    bool has_key(size_t i) const { return i < row.keys.size() && row.keys[i]; }
    // The text of the row's stem finished by n.
    std::string stem(int n) const {
        if (!row.stem) throw game_error("event kind " + std::to_string(row.kind) + " has no text stem");
        return t(row.stem, n);
    }
};

namespace {

using form = event_page::form;

// ---- realm and provinces ----

// The row's record [record, p] on the ruler and on the governor of province p.
void record_on_ruler_and_governors(event_page& page, const event_args& a, int p) {
    record_on(page, dns::kingid(), {a.row.record, p});
    record_on(page, governor(p), {a.row.record, p});
}

// province(p) + key 0; the row's record when it has one.
event_page province_notice(const event_args& a) {
    const int p = a.at(1);
    event_page page = notice({province(p) + a.key(0)});
    if (a.row.record != 0) record_on_ruler_and_governors(page, a, p);
    return page;
}
// province(p) + key 0 + province(q), told to the ruler and both governors.
event_page two_provinces(const event_args& a) {
    const int p = a.at(1), q = a.at(2);
    event_page page = notice({province(p) + a.key(0) + province(q)});
    for (int id : {dns::kingid(), governor(p), governor(q)}) record_on(page, id, {a.row.record, p, q});
    return page;
}
// province(p) + key 0 + province(p) + key 1.
event_page province_named_twice(const event_args& a) {
    const int p = a.at(1);
    event_page page = notice({province(p) + a.key(0) + province(p) + a.key(1)});
    record_on_ruler_and_governors(page, a, p);
    return page;
}
// A palace: the stem finished by e1, then key 0.
event_page palace_notice(const event_args& a) { return notice({a.stem(a.at(1)) + a.key(0)}); }
// Key 0 alone.
event_page text_notice(const event_args& a) { return notice({a.key(0)}); }
// Key 0, then the persons e1 ... em joined by commas, the last two by key 1.
event_page name_list(const event_args& a) {
    textsegments text{a.key(0)};
    const size_t m = a.e.size() - 1;
    for (size_t i = 1; i <= m; ++i) {
        if (i > 1) text.push_back(i == m ? a.key(1) : "，");
        text.push_back(name(a.e[i]));
    }
    return notice(text);
}

// ---- foreign kingdoms ----

// kingdom(e1) + key 0 ‖ name(e2), then key 1 when the row has one.
event_page kingdom_and_person(const event_args& a) {
    textsegments text{kingdom(a.at(1)) + a.key(0), name(a.at(2))};
    if (a.has_key(1)) text.push_back(a.key(1));
    return notice(text);
}
// Key 0 + kingdom(e1) + the stem finished by e2.
event_page kingdom_and_stem(const event_args& a) { return notice({a.key(0) + kingdom(a.at(1)) + a.stem(a.at(2))}); }
// kingdom(e1) + key 0.
event_page kingdom_notice(const event_args& a) { return notice({kingdom(a.at(1)) + a.key(0)}); }
// Key 0 + kingdom(e1) + key 1.
event_page kingdom_within(const event_args& a) { return notice({a.key(0) + kingdom(a.at(1)) + a.key(1)}); }
// kingdom(e1) + key 1 when e2 is not 0, else key 0.
event_page kingdom_either(const event_args& a) { return notice({kingdom(a.at(1)) + a.key(a.at(2) != 0 ? 1 : 0)}); }
// kingdom(e1) + key 0 + kingdom(e2) + key 1.
event_page two_kingdoms(const event_args& a) {
    return notice({kingdom(a.at(1)) + a.key(0) + kingdom(a.at(2)) + a.key(1)});
}
// kingdom(e1) + key 0 + e2 + key 1.
event_page kingdom_and_number(const event_args& a) {
    return notice({kingdom(a.at(1)) + a.key(0) + num(a.at(2)) + a.key(1)});
}
// Key 0 + kingdom(e1) + key 1 + e2 + key 2.
event_page kingdom_within_and_number(const event_args& a) {
    return notice({a.key(0) + kingdom(a.at(1)) + a.key(1) + num(a.at(2)) + a.key(2)});
}
// kingdom(e1) + key 0 + province(e2) + key 1 + e3 + key 2.
event_page kingdom_province_and_number(const event_args& a) {
    return notice({kingdom(a.at(1)) + a.key(0) + province(a.at(2)) + a.key(1) + num(a.at(3)) + a.key(2)});
}
// A victory reported by e2: the gain e3 and the yearly e4; with keys 6 to 8 also the foreign ruler and name(e5).
event_page war_report(const event_args& a) {
    const int k = a.at(1), id = a.at(2);
    textsegments text{a.key(0) + kingdom(k) + a.key(1) + title(id), name(id),
                      a.key(2) + num(a.at(3)) + a.key(3) + kingdom(k) + a.key(4) + num(a.at(4)) + a.key(5)};
    if (a.has_key(6)) {
        text.back() += a.key(6) + foreign_ruler_word(k) + a.key(7);
        text.push_back(name(a.at(5)));
        text.push_back(a.key(8));
    }
    return notice(text);
}
// A defeat: the loss e2 paid and the yearly e3 owed.
event_page war_loss(const event_args& a) {
    const int k = a.at(1);
    return notice({a.key(0) + kingdom(k) + a.key(1) + num(a.at(2)) + a.key(2) + kingdom(k) + a.key(3) + num(a.at(3)) +
                   a.key(4)});
}
// Key 0 ‖ name(e2) ‖ key 1 + the foreign ruler + key 3 when e3 is not 0, else key 2.
event_page foreign_ruler_answer(const event_args& a) {
    const int k = a.at(1), id = a.at(2);
    return notice({a.key(0), name(id), a.key(1) + foreign_ruler_word(k) + a.key(a.at(3) != 0 ? 3 : 2)});
}
// Kingdom e1's ruler asks for the realm's support in a war.
event_page war_support(const event_args& a) {
    const int k = a.at(1);
    const int rank = k == 1 ? 90 : 80;
    event_page page = question(
        form::question,
        {t("pjob", rank), name(dns::repjobp(rank)),
         a.key(0) + dns::helps["dname"] + a.key(1) + a.key(2) + kingdom(k) + a.key(3)},
        "acceptwarsupport", "refusewarsupport");
    page.yesarg = k;
    page.noarg = k;
    return page;
}

// ---- armies and rebels ----

// Key 0 + rarmy(e1) + the stem finished by e2.
event_page army_and_stem(const event_args& a) { return notice({a.key(0) + rarmy(a.at(1)) + a.stem(a.at(2))}); }
// Key 0 + rarmy(e1) + key 1 ‖ name(e2) ‖ key 2 + title(e3) ‖ name(e3) ‖ key 3.
event_page army_and_two_persons(const event_args& a) {
    const int id = a.at(2), h = a.at(3);
    return notice({a.key(0) + rarmy(a.at(1)) + a.key(1), name(id), a.key(2) + title(h), name(h), a.key(3)});
}
// The rebel post of army e1 ‖ name(e2) ‖ key 0.
event_page army_post_holder(const event_args& a) {
    const int id = a.at(2);
    return notice({dns::rejobints(a.at(1) * 100 + 2000, dns::sex(id)), name(id), a.key(0)});
}
// Key 0 ‖ name(e1) ‖ key 1 + rarmy(e2) + key 2.
event_page person_and_army(const event_args& a) {
    return notice({a.key(0), name(a.at(1)), a.key(1) + rarmy(a.at(2)) + a.key(2)});
}

// ---- persons ----

// title(e1) ‖ name(e1) ‖ key 0.
event_page person_notice(const event_args& a) {
    const int id = a.at(1);
    return notice({title(id), name(id), a.key(0)});
}
// title(e2) ‖ name(e2) ‖ key 0 (e1 is not shown).
event_page second_person_notice(const event_args& a) { return notice({title(a.at(2)), name(a.at(2)), a.key(0)}); }
// Key 0 + title(e1) ‖ name(e1) ‖ key 1.
event_page person_within(const event_args& a) {
    return notice({a.key(0) + title(a.at(1)), name(a.at(1)), a.key(1)});
}
// The title e1 ‖ name(e2) ‖ key 0.
event_page post_holder(const event_args& a) {
    return notice({dns::rejobints(a.at(1), dns::sex(a.at(2))), name(a.at(2)), a.key(0)});
}
// The palace rank e1 ‖ name(e2) ‖ key 0.
event_page rank_holder(const event_args& a) {
    return notice({dns::repjob(a.at(1), dns::sex(a.at(2))), name(a.at(2)), a.key(0)});
}
// The stem finished by e1's sex ‖ name(e1) ‖ key 0.
event_page person_by_sex(const event_args& a) { return notice({a.stem(dns::sex(a.at(1))), name(a.at(1)), a.key(0)}); }
// title(e1) ‖ name(e1) ‖ key 0 + title(e2) ‖ name(e2) ‖ the stem finished by e3.
event_page two_persons_and_stem(const event_args& a) {
    const int x = a.at(1), y = a.at(2);
    return notice({title(x), name(x), a.key(0) + title(y), name(y), a.stem(a.at(3))});
}

// ---- births and acknowledgement: the persons go to the decision ----

// [28, m, c]: the child is to be named.
event_page birth_to_name(const event_args& a) {
    const int m = a.at(1), c = a.at(2);
    event_page page = notice({title(m), name(m), a.key(0)}, "rename0");
    page.tempcid = c;
    page.tempcid0 = m;
    return page;
}
// [29, m, c]: the child is to be acknowledged, with its face.
event_page child_to_acknowledge(const event_args& a) {
    const int m = a.at(1), c = a.at(2);
    event_page page = question(form::child_question, {title(m), name(m), a.key(0)}, "rename1", "refusechild");
    page.cid = c;
    page.tempcid = c;
    page.tempcid0 = m;
    return page;
}
// [48, m, c, t]: a grandchild by t is to be acknowledged, with its face.
event_page grandchild_to_acknowledge(const event_args& a) {
    const int m = a.at(1), c = a.at(2);
    textsegments text{title(m), name(m)};
    const int third = a.at(3);
    text.push_back(a.key(0) + dns::zi(c) + a.key(1) + dns::muqin(third) + a.key(2) + title(third));
    text.push_back(name(third));
    text.push_back(a.key(3));
    event_page page = question(form::child_question, text, "acceptgson", "refusegson");
    page.cid = c;
    page.tempcid = c;
    page.tempcid0 = m;
    page.tempcid1 = a.at(3);
    return page;
}
// [55 or 56, m, t, c]: a child of m and t is to be named.
event_page hand_child_to_naming(event_page page, int m, int third, int c) {
    page.tempcid = c;
    page.tempcid0 = m;
    page.tempcid1 = third;
    return page;
}
event_page couple_child_to_name(const event_args& a) {
    const int m = a.at(1), third = a.at(2), c = a.at(3);
    return hand_child_to_naming(notice({a.key(0), name(m), a.key(1), name(third), a.key(2)}, "rename00"), m, third, c);
}
event_page titled_child_to_name(const event_args& a) {
    const int m = a.at(1), third = a.at(2), c = a.at(3);
    return hand_child_to_naming(notice({title(m), name(m), a.key(0) + dns::zi(c)}, "rename00"), m, third, c);
}
// [57, c]: a child asks to be acknowledged.
event_page child_asks(const event_args& a) {
    const int c = a.at(1);
    event_page page = question(form::question, {title(c), name(c), a.key(0)}, "acceptchild0", "refusechild0");
    page.tempcid = c;
    return page;
}
// [58, c, m]: a grandchild asks to be acknowledged.
event_page grandchild_asks(const event_args& a) {
    const int c = a.at(1), m = a.at(2);
    event_page page = question(form::question, {title(c), name(c), a.key(0) + title(m), name(m), a.key(1)},
                               "acceptgson0", "refusegson0");
    page.tempcid = c;
    page.tempcid0 = m;
    return page;
}

// ---- trial verdicts: the entry is the trial's record ----

// The petition's text in the form of its list (second form for 33 and 35), then keys 0 + 1 + 2: the verdict.
event_page acquittal(const event_args& a) {
    const evententry& e = a.e;
    const int text_form = a.kind() == 33 || a.kind() == 35 ? 1 : 0;
    auto code = [](int id) { return dns::find_person(id) ? title_code(id) : -1; };
    const int accuser = checked_at(e, 2, "accuser");
    const int accused = checked_at(e, 3, "accused");
    const int third = e.size() > 5 ? e[5] : -1;
    textsegments text = dns::reapplys2(text_form, checked_at(e, 1, "kind"), code(accuser), accuser, code(accused),
                                       accused, third == -1 ? -1 : code(third), third);
    text.push_back(a.key(0) + a.key(1) + a.key(2));
    return notice(text);
}
// A conviction: the sentence dialog, from the entry itself.
event_page sentence(const event_args&) {
    event_page page;
    page.kind = form::punishment;
    return page;
}

// ---- banquet incidents: the suspects go to the punishment ----

bool of_a_foreign_court(int id) {
    const int rank = dns::person_at(id).pjob();
    return std::find(foreign_court_ranks.begin(), foreign_court_ranks.end(), rank) != foreign_court_ranks.end();
}
// [52, s]: a guest of the realm's own court may be punished.
event_page suspect(const event_args& a) {
    const int s = a.at(1);
    const bool foreign = of_a_foreign_court(s);
    event_page page =
        notice({a.key(0) + title(s), name(s), a.key(1)}, foreign ? "showevent0" : "partyevent0punish");
    page.punishid = s;
    return page;
}
// [53, x, y]: x and the suspect y.
event_page two_suspects(const event_args& a) {
    const int x = a.at(1);
    const int s = a.at(2);
    const bool foreign = of_a_foreign_court(s);
    event_page page = notice({a.key(0) + title(x), name(x), a.key(1) + title(s), name(s), a.key(2)},
                             foreign ? "showevent0" : "partyevents0punish");
    page.punishid = s;
    page.punishid1 = x;
    return page;
}
// [54, s]: the guest is named but not punished here.
event_page named_guest(const event_args& a) {
    const int s = a.at(1);
    event_page page = notice({a.key(0) + title(s), name(s), a.key(1)});
    page.punishid = s;
    return page;
}

// ---- endings: their answers leave the queue ----

event_page conquered(const event_args& a) {
    const int k = a.at(1);
    event_page page = notice({kingdom(k) + a.key(0) + dns::helps["dname"] + a.key(1)}, "gameover3");
    page.tempcid = k;
    record_on(page, dns::kingid(), {862, k});
    record_on(page, k == 0 ? dns::kingdom0id() : dns::kingdom1id(), {863});
    record_on(page, dns::repjobp(k * 10 + 83), {863});
    return page;
}
event_page overthrown(const event_args& a) {
    const int army = a.at(1);
    event_page page = notice({rarmy(army) + a.key(0) + dns::helps["dname"] + a.key(1)}, "gameover2");
    page.tempcid = army;
    record_on(page, dns::kingid(), {864, army});
    record_on(page, dns::repjobp(army + 20), {863});
    return page;
}
event_page reign_ends(const event_args& a) { return notice({a.key(0)}, "gameover0"); }

constexpr event_row rows[] = {
    {0, province_notice, {"sevent00"}, nullptr, 826},
    {1, province_notice, {"sevent10"}, nullptr, 820},
    {2, province_notice, {"sevent20"}, nullptr, 821},
    {3, two_provinces, {"sevent30"}, nullptr, 822},
    {4, province_named_twice, {"sevent40", "sevent41"}, nullptr, 823},
    {5, kingdom_and_person, {"sevent50", "sevent51"}},
    {6, palace_notice, {"sevent60"}, "pal"},
    {7, kingdom_and_stem, {"sevent70"}, "sevent7"},
    {8, text_notice, {"sevent80"}},
    {9, text_notice, {"sevent90"}},
    {10, kingdom_notice, {"sevent100"}},
    {11, kingdom_and_stem, {"sevent110"}, "sevent11"},
    {12, war_report, {"sevent120", "sevent121", "sevent122", "sevent123", "sevent124", "sevent125"}},
    {13, war_report,
     {"sevent120", "sevent121", "sevent122", "sevent123", "sevent124", "sevent125", "sevent130", "sevent131",
      "sevent132"}},
    {14, army_and_stem, {"sevent110"}, "sevent11"},
    {15, war_loss, {"sevent150", "sevent151", "sevent152", "sevent153", "sevent154"}},
    {16, army_and_two_persons, {"sevent160", "sevent161", "sevent162", "sevent163"}},
    {17, text_notice, {"eventt3330"}},
    {18, text_notice, {"eventt3340"}},
    {19, text_notice, {"eventt3350"}},
    {20, text_notice, {"eventt3360"}},
    {21, name_list, {"eventt3370", "he"}},
    {22, text_notice, {"eventt3380"}},
    {23, kingdom_and_person, {"sevent230"}},
    {24, army_post_holder, {"sevent240"}},
    {25, person_notice, {"sevent250"}},
    {26, person_notice, {"sevent260"}},
    {27, person_notice, {"sevent270"}},
    {28, birth_to_name, {"sevent280"}},
    {29, child_to_acknowledge, {"sevent290"}},
    {30, post_holder, {"sevent300"}},
    {31, second_person_notice, {"sevent310"}},
    {32, acquittal, {"punisht10", "punisht11", "punisht15"}},
    {33, acquittal, {"punisht10", "punisht11", "punisht15"}},
    {34, acquittal, {"punisht10", "punisht12", "punisht15"}},
    {35, acquittal, {"punisht10", "punisht13", "punisht15"}},
    {36, sentence},
    {37, sentence},
    {38, sentence},
    {39, sentence},
    {40, two_persons_and_stem, {"sevent400"}, "punish"},
    {41, text_notice, {"sevent410"}},
    {42, rank_holder, {"sevent420"}},
    {43, text_notice, {"eventt3990"}},
    {44, text_notice, {"eventt4340"}},
    {45, person_and_army, {"eventt2800", "eventt2801", "eventt2802"}},
    {46, province_notice, {"eventt4370"}},
    {47, person_by_sex, {"sevent470"}, "pjob13_"},
    {48, grandchild_to_acknowledge, {"sevent480", "de", "sevent481", "sevent482"}},
    {49, conquered, {"sevent490", "sevent491"}},
    {50, overthrown, {"sevent490", "sevent491"}},
    {51, reign_ends, {"sevent510"}},
    {52, suspect, {"sevent520", "sevent521"}},
    {53, two_suspects, {"sevent530", "sevent531", "sevent521"}},
    {54, named_guest, {"sevent540", "sevent541"}},
    {55, couple_child_to_name, {"sevent550", "he", "sevent551"}},
    {56, titled_child_to_name, {"sevent560"}},
    {57, child_asks, {"sevent570"}},
    {58, grandchild_asks, {"sevent580", "sevent581"}},
    {59, person_within, {"sevent590", "sevent591"}},
    {60, war_support, {"sevent600", "dname0", "sevent601", "sevent602"}},
    {61, person_notice, {"sevent610"}},
    {62, person_notice, {"sevent620"}},
    {63, two_kingdoms, {"eventt5610", "eventt5611"}},
    {64, kingdom_and_number, {"eventt5600", "eventt5601"}},
    {65, kingdom_province_and_number, {"eventt3140", "eventt3141", "eventt3142"}},
    {66, kingdom_within_and_number, {"eventt3160", "eventt3161", "eventt3142"}},
    {67, person_notice, {"sevent670"}},
    {68, kingdom_either, {"eventt2960", "eventt2990"}},
    {69, kingdom_either, {"eventt2970", "eventt3000"}},
    {70, kingdom_within, {"eventt3070", "eventt3071"}},
    {71, foreign_ruler_answer, {"eventt3120", "eventt3121", "eventt3122", "eventt3130"}},
    {72, kingdom_either, {"eventt2950", "eventt2980"}},
};

constexpr bool in_kind_order() {
    for (size_t i = 0; i < std::size(rows); ++i)
        if (rows[i].kind != static_cast<int>(i)) return false;
    return true;
}
static_assert(in_kind_order(), "the event rows are indexed by kind");

}  // namespace

std::span<const event_row> event_rows() { return rows; }

std::optional<event_page> compose_event(const evententry& e) {
    const int kind = checked_at(e, 0, "event element");
    if (kind < 0 || kind >= static_cast<int>(std::size(rows))) return std::nullopt;
    const event_row& row = rows[kind];
    return row.compose({e, row});
}

}  // namespace turn

namespace root {
namespace {

// Shows the page of e: the persons handed over first, then the dialog, then the records it writes.
void show(const evententry& e, const turn::event_page& page) {
    using form = turn::event_page::form;
    auto hand = [](const std::optional<int>& from, int& to) {
        if (from) to = *from;
    };
    hand(page.tempcid, tempcid);
    hand(page.tempcid0, tempcid0);
    hand(page.tempcid1, tempcid1);
    hand(page.punishid, punishid);
    hand(page.punishid1, punishid1);
    switch (page.kind) {
        case form::notice: showenterwithbt(page.text, page.yes); break;
        case form::question: showaskwithbt(page.text, page.yes, page.yesarg, page.no, page.noarg); break;
        case form::child_question:
            showaskwithchild(page.text, page.cid, page.yes, page.yesarg, page.no, page.noarg);
            break;
        case form::punishment: showpunish(e, page.yes); break;
    }
    for (const auto& [id, rec] : page.records) dns::person_at(id).addhistory(rec);
}

}  // namespace

void showevent() {
    platform::log("", "showevent");
    dns::ongame = false;
    evententry e;
    bool empty = false;
    try {
        empty = dns::events.empty();
        if (!empty) {
            // Off the queue before its dialog is built: an event is shown at most once.
            e = std::move(dns::events.front());
            dns::events.erase(dns::events.begin());
        }
    } catch (const std::exception& ex) {
        posterr(std::string("showevent_") + ex.what());
        empty = true;
    }
    if (empty) {
        platform::log("", "addday2");
        dns::ongame = true;
        addday2();
        return;
    }
    platform::log("showevent", std::to_string(e.empty() ? -1 : e[0]));
    try {
        if (auto page = turn::compose_event(e))
            show(e, *page);
        else
            showevent1();
    } catch (const std::exception& ex) {
        platform::log("showevent", ex.what());
        std::string text = "showeventerror";
        for (int x : e) {
            text += std::to_string(x) + ",";
            platform::log("showevent", std::to_string(x));
        }
        posterr(text + ex.what());
        showevent1();
    }
}

void showevent0() { showevent1(); }

void showevent1() { platform::frame_loop::current().after_seconds(0.1, [] { showevent(); }); }

}  // namespace root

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

// The persons of type 21, joined by commas with the last two by "and".
textsegments name_list(const evententry& e) {
    textsegments text{t("eventt3370")};
    const size_t m = e.size() - 1;
    for (size_t i = 1; i <= m; ++i) {
        if (i > 1) text.push_back(i == m ? t("he") : "，");
        text.push_back(name(e[i]));
    }
    return text;
}

// The pieces of a trial's verdict of acquittal (types 32 to 35).
textsegments acquittal(const evententry& e) {
    const int type = e[0];
    const int form = type == 33 || type == 35 ? 1 : 0;
    auto code = [](int id) { return dns::find_person(id) ? title_code(id) : -1; };
    const int accuser = checked_at(e, 2, "accuser");
    const int accused = checked_at(e, 3, "accused");
    const int third = e.size() > 5 ? e[5] : -1;
    textsegments text = dns::reapplys2(form, checked_at(e, 1, "kind"), code(accuser), accuser, code(accused), accused,
                                       third == -1 ? -1 : code(third), third);
    const char* verdict = type == 34 ? "punisht12" : type == 35 ? "punisht13" : "punisht11";
    text.push_back(t("punisht10") + t(verdict) + t("punisht15"));
    return text;
}

}  // namespace

std::optional<event_page> compose_event(const evententry& e) {
    auto at = [&e](size_t i) { return checked_at(e, static_cast<long long>(i), "event element"); };
    const int type = at(0);
    const int king = dns::kingid();
    switch (type) {
        // ---- realm and provinces ----
        case 0:
        case 1:
        case 2:
        case 4: {
            const int p = at(1);
            static constexpr int records[] = {826, 820, 821, 0, 823};
            event_page page =
                notice(type == 4 ? textsegments{province(p) + t("sevent40") + province(p) + t("sevent41")}
                                 : textsegments{province(p) + (type == 0 ? t("sevent00") : t("sevent", type * 10))});
            record_on(page, king, {records[type], p});
            record_on(page, governor(p), {records[type], p});
            return page;
        }
        case 3: {
            const int p = at(1), q = at(2);
            event_page page = notice({province(p) + t("sevent30") + province(q)});
            for (int id : {king, governor(p), governor(q)}) record_on(page, id, {822, p, q});
            return page;
        }
        case 46: return notice({province(at(1)) + t("eventt4370")});
        case 6: return notice({t("pal", at(1)) + t("sevent60")});
        case 8: return notice({t("sevent80")});
        case 9: return notice({t("sevent90")});
        case 17: return notice({t("eventt3330")});
        case 18: return notice({t("eventt3340")});
        case 19: return notice({t("eventt3350")});
        case 20: return notice({t("eventt3360")});
        case 21: return notice(name_list(e));
        case 22: return notice({t("eventt3380")});
        case 43: return notice({t("eventt3990")});
        case 44: return notice({t("eventt4340")});

        // ---- foreign kingdoms ----
        case 5: return notice({kingdom(at(1)) + t("sevent50"), name(at(2)), t("sevent51")});
        case 7: return notice({t("sevent70") + kingdom(at(1)) + t("sevent7", at(2))});
        case 10: return notice({kingdom(at(1)) + t("sevent100")});
        case 11: return notice({t("sevent110") + kingdom(at(1)) + t("sevent11", at(2))});
        case 12:
        case 13: {
            const int k = at(1), id = at(2);
            textsegments text{t("sevent120") + kingdom(k) + t("sevent121") + title(id), name(id),
                              t("sevent122") + num(at(3)) + t("sevent123") + kingdom(k) + t("sevent124") +
                                  num(at(4)) + t("sevent125")};
            if (type == 13) {
                text.back() += t("sevent130") + foreign_ruler_word(k) + t("sevent131");
                text.push_back(name(at(5)));
                text.push_back(t("sevent132"));
            }
            return notice(text);
        }
        case 15: {
            const int k = at(1);
            return notice({t("sevent150") + kingdom(k) + t("sevent151") + num(at(2)) + t("sevent152") + kingdom(k) +
                           t("sevent153") + num(at(3)) + t("sevent154")});
        }
        case 23: return notice({kingdom(at(1)) + t("sevent230"), name(at(2))});
        case 63: return notice({kingdom(at(1)) + t("eventt5610") + kingdom(at(2)) + t("eventt5611")});
        case 64: return notice({kingdom(at(1)) + t("eventt5600") + num(at(2)) + t("eventt5601")});
        case 65:
            return notice({kingdom(at(1)) + t("eventt3140") + province(at(2)) + t("eventt3141") + num(at(3)) +
                           t("eventt3142")});
        case 66: return notice({t("eventt3160") + kingdom(at(1)) + t("eventt3161") + num(at(2)) + t("eventt3142")});
        case 68: return notice({kingdom(at(1)) + t(at(2) != 0 ? "eventt2990" : "eventt2960")});
        case 69: return notice({kingdom(at(1)) + t(at(2) != 0 ? "eventt3000" : "eventt2970")});
        case 70: return notice({t("eventt3070") + kingdom(at(1)) + t("eventt3071")});
        case 71: {
            const int k = at(1), id = at(2);
            return notice({t("eventt3120"), name(id),
                           t("eventt3121") + foreign_ruler_word(k) + t(at(3) != 0 ? "eventt3130" : "eventt3122")});
        }
        case 72: return notice({kingdom(at(1)) + t(at(2) != 0 ? "eventt2980" : "eventt2950")});
        case 60: {
            const int k = at(1);
            const int rank = k == 1 ? 90 : 80;
            event_page page = question(event_page::form::question,
                                       {t("pjob", rank), name(dns::repjobp(rank)),
                                        t("sevent600") + dns::helps["dname"] + t("dname0") + t("sevent601") +
                                            kingdom(k) + t("sevent602")},
                                       "acceptwarsupport", "refusewarsupport");
            page.yesarg = k;
            page.noarg = k;
            return page;
        }

        // ---- armies and rebels ----
        case 14: return notice({t("sevent110") + rarmy(at(1)) + t("sevent11", at(2))});
        case 16: {
            const int id = at(2), h = at(3);
            return notice({t("sevent160") + rarmy(at(1)) + t("sevent161"), name(id), t("sevent162") + title(h),
                           name(h), t("sevent163")});
        }
        case 24: {
            const int id = at(2);
            return notice({dns::rejobints(at(1) * 100 + 2000, dns::sex(id)), name(id), t("sevent240")});
        }
        case 45: return notice({t("eventt2800"), name(at(1)), t("eventt2801") + rarmy(at(2)) + t("eventt2802")});

        // ---- persons ----
        case 25:
        case 26:
        case 27:
        case 61:
        case 62:
        case 67: {
            const int id = at(1);
            return notice({title(id), name(id), t("sevent", type * 10)});
        }
        case 30: return notice({dns::rejobints(at(1), dns::sex(at(2))), name(at(2)), t("sevent300")});
        case 31: return notice({title(at(2)), name(at(2)), t("sevent310")});
        case 40: {
            const int a = at(1), b = at(2);
            return notice({title(a), name(a), t("sevent400") + title(b), name(b), t("punish", at(3))});
        }
        case 42: return notice({dns::repjob(at(1), dns::sex(at(2))), name(at(2)), t("sevent420")});
        case 47: return notice({t("pjob13_", dns::sex(at(1))), name(at(1)), t("sevent470")});
        case 59: return notice({t("sevent590") + title(at(1)), name(at(1)), t("sevent591")});

        // ---- births and acknowledgement ----
        case 28: {
            const int m = at(1), c = at(2);
            event_page page = notice({title(m), name(m), t("sevent280")}, "rename0");
            page.tempcid = c;
            page.tempcid0 = m;
            return page;
        }
        case 29:
        case 48: {
            const int m = at(1), c = at(2);
            textsegments text{title(m), name(m)};
            if (type == 29) {
                text.push_back(t("sevent290"));
            } else {
                const int third = at(3);
                text.push_back(t("sevent480") + dns::zi(c) + t("de") + dns::muqin(third) + t("sevent481") +
                               title(third));
                text.push_back(name(third));
                text.push_back(t("sevent482"));
            }
            event_page page = type == 29
                                  ? question(event_page::form::child_question, text, "rename1", "refusechild")
                                  : question(event_page::form::child_question, text, "acceptgson", "refusegson");
            page.cid = c;
            page.tempcid = c;
            page.tempcid0 = m;
            if (type == 48) page.tempcid1 = at(3);
            return page;
        }
        case 55:
        case 56: {
            const int m = at(1), third = at(2), c = at(3);
            event_page page =
                notice(type == 55 ? textsegments{t("sevent550"), name(m), t("he"), name(third), t("sevent551")}
                                  : textsegments{title(m), name(m), t("sevent560") + dns::zi(c)},
                       "rename00");
            page.tempcid = c;
            page.tempcid0 = m;
            page.tempcid1 = third;
            return page;
        }
        case 57: {
            const int c = at(1);
            event_page page = question(event_page::form::question, {title(c), name(c), t("sevent570")},
                                       "acceptchild0", "refusechild0");
            page.tempcid = c;
            return page;
        }
        case 58: {
            const int c = at(1), m = at(2);
            event_page page =
                question(event_page::form::question,
                         {title(c), name(c), t("sevent580") + title(m), name(m), t("sevent581")}, "acceptgson0",
                         "refusegson0");
            page.tempcid = c;
            page.tempcid0 = m;
            return page;
        }

        // ---- trial verdicts ----
        case 32:
        case 33:
        case 34:
        case 35: return notice(acquittal(e));
        case 36:
        case 37:
        case 38:
        case 39: {
            event_page page;
            page.kind = event_page::form::punishment;
            return page;
        }

        // ---- banquet incidents ----
        case 41: return notice({t("sevent410")});
        case 52:
        case 53: {
            const int x = type == 53 ? at(1) : -1;
            const int s = type == 53 ? at(2) : at(1);
            const int rank = dns::person_at(s).pjob();
            const bool foreign =
                std::find(foreign_court_ranks.begin(), foreign_court_ranks.end(), rank) != foreign_court_ranks.end();
            event_page page = notice(type == 52 ? textsegments{t("sevent520") + title(s), name(s), t("sevent521")}
                                                : textsegments{t("sevent530") + title(x), name(x),
                                                               t("sevent531") + title(s), name(s), t("sevent521")},
                                     foreign ? "showevent0" : type == 52 ? "partyevent0punish" : "partyevents0punish");
            page.punishid = s;
            if (type == 53) page.punishid1 = x;
            return page;
        }
        case 54: {
            const int s = at(1);
            event_page page = notice({t("sevent540") + title(s), name(s), t("sevent541")});
            page.punishid = s;
            return page;
        }

        // ---- endings: their answers leave the queue ----
        case 49: {
            const int k = at(1);
            event_page page =
                notice({kingdom(k) + t("sevent490") + dns::helps["dname"] + t("sevent491")}, "gameover3");
            page.tempcid = k;
            record_on(page, king, {862, k});
            record_on(page, k == 0 ? dns::kingdom0id() : dns::kingdom1id(), {863});
            record_on(page, dns::repjobp(k * 10 + 83), {863});
            return page;
        }
        case 50: {
            const int a = at(1);
            event_page page =
                notice({rarmy(a) + t("sevent490") + dns::helps["dname"] + t("sevent491")}, "gameover2");
            page.tempcid = a;
            record_on(page, king, {864, a});
            record_on(page, dns::repjobp(a + 20), {863});
            return page;
        }
        case 51: return notice({t("sevent510")}, "gameover0");
        default: return std::nullopt;
    }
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

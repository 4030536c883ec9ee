// Palaces under construction, the monthly rest in palace 0, and the four long projects of the court with the
// progress of the great work (decree kind 24) and its five stages.
#include <array>
#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/world/persons.h"
#include "turn/month_phases.h"
#include "turn/war_people.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// Sizes both key tables and bounds the loop in palaces(). Raising it without adding keys still
// compiles, but leaves blank keys at the end of each table.
constexpr int palace_count = 6;

// The keys are static, so the returned reference stays valid; at() throws for n outside 0 to 5.
const std::string& palace_flag(int n) {
    static const std::array<std::string, palace_count> keys{"pal0", "pal1", "pal2", "pal3", "pal4", "pal5"};
    return keys.at(n);
}
const std::string& palace_wait(int n) {
    static const std::array<std::string, palace_count> keys{"waitpal0", "waitpal1", "waitpal2",
                                                            "waitpal3", "waitpal4", "waitpal5"};
    return keys.at(n);
}

// Does nothing when no ruler is found, while the callers still queue their events.
void ruler_prestige(float add) {
    if (person* ruler = dns::find_person(dns::kingid())) ruler->pre(ruler->pre() + add);
}

void ruler_history(const std::vector<int>& record) { history_on({dns::kingid()}, record); }

// A palace's flag stays set after completion. The wait resting at 0 is what keeps it from being
// announced again, so a wait of 2 gives one silent month, then event 6 with the palace number.
void palaces() {
    for (int n = 0; n < palace_count; ++n) {
        if (!dns::flags[palace_flag(n)] || dns::ints[palace_wait(n)] < 1) continue;
        dns::ints.set(palace_wait(n), dns::ints[palace_wait(n)] - 1);
        if (dns::ints[palace_wait(n)] > 0) continue;
        dns::addevent({6, n});
        ruler_history({433, n});
    }
}

// One to three newcomers of the fixed foreign look, in one notice and one record of the ruler.
void arrivals() {
    const int m = platform::rand_range(1, 4);
    std::vector<int> notice{21};
    std::vector<int> record{337};
    for (int i = 1; i <= m; ++i) {
        const int sex = platform::rand01() < 0.5f ? 4 : 3;
        const int id = dns::creatperson(sex, 11, -1);
        notice.push_back(id);
        record.push_back(id);
    }
    dns::addevent(notice);
    ruler_history(record);
}

// The stages of the great work, lowest first: a stage passed unrewarded waits for the next completion.
struct stage {
    // Inclusive: progress of exactly 20 reaches the first stage.
    int threshold;
    const char* flag;
    int event;
    int history;
    // 0 means the stage brings no prestige.
    float prestige;
};
constexpr std::array<stage, 5> stages{{{20, "ocex0", 17, 333, 30.0f},
                                       {40, "ocex1", 18, 334, 0.0f},
                                       {60, "ocex2", 43, 399, 0.0f},
                                       {80, "ocex3", 19, 335, 0.0f},
                                       {100, "ocex4", 20, 336, 30.0f}}};

// Runs once per finished round. Clearing pro24 ends the round, while ocex and the stage flags
// carry over to the next one.
void great_work_progress() {
    dns::flags.set("pro24", false);
    int ocex = dns::ints["ocex"] + platform::rand_range(8, 12);
    // Holds progress at 100, so 95 plus 8 is stored as 100 and later rounds stay there.
    if (ocex >= 101) ocex = 100;
    dns::ints.set("ocex", ocex);
    for (const stage& s : stages) {
        if (ocex < s.threshold || dns::flags[s.flag]) continue;
        dns::addevent({s.event});
        dns::flags.set(s.flag, true);
        if (s.prestige != 0.0f) ruler_prestige(s.prestige);
        ruler_history({s.history});
        // The second stage cures the ruler's illness and bodily flaws.
        if (s.event == 18)
            if (person* ruler = dns::find_person(dns::kingid()))
                for (int tag : {17, 2, 13, 14, 15, 16}) ruler->removetag(tag);
        // One stage at most per round; the ordinary outcomes below are reached only when no stage
        // was due.
        return;
    }
    // Progress is full and the last stage was already rewarded, so each further round brings
    // newcomers instead.
    if (ocex >= 100) {
        arrivals();
        return;
    }
    dns::addevent({22});
    ruler_history({338});
}

void projects() {
    for (int kind : {18, 19, 20, 24}) {
        const std::string flag = "pro" + std::to_string(kind);
        const std::string wait = "waitpro" + std::to_string(kind);
        // Kinds 18 and 20 keep their flag when done, so the wait below 1 stops them from
        // completing twice.
        if (!dns::flags[flag] || dns::ints[wait] < 1) continue;
        dns::ints.set(wait, dns::ints[wait] - 1);
        if (dns::ints[wait] > 0) continue;
        switch (kind) {
            case 18:
                ruler_prestige(30.0f);
                dns::addevent({44});
                ruler_history({434});
                break;
            case 19:
                ruler_prestige(5.0f);
                dns::addevent({8});
                ruler_history({435});
                // Unlike 18 and 20, this kind gives up its flag on completion.
                dns::flags.set(flag, false);
                break;
            case 20:
                dns::addevent({9});
                ruler_history({436});
                break;
            default:
                great_work_progress();
                break;
        }
    }
}

}  // namespace

void palaces_month() {
    palaces();
    // Cleared every month, whatever the palaces did, so the mark never outlasts this phase.
    dns::flags.set("mpal0", false);
    projects();
}

}  // namespace turn

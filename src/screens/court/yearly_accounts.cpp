/*
 * Adds up the expected income and expenses of a year. Each refresh builds its report line by line
 * while summing the same amounts, then stores total and report under one key and updates its label
 * on the top bar. An amount added to the total therefore needs its report line too, or the two no
 * longer agree. The last function makes the refreshes callable by name.
 */
#include "screens/court/yearly_accounts.h"

#include <string>

#include "platform/scale.h"
#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "rules/world/realm.h"
#include "screens/court/court_hall.h"
#include "screens/court/realm_map.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace root {
namespace {

// Appends to the report, so a caller can put a name in front first, as the province lines do.
void add_line(std::string& report, std::initializer_list<const char*> keys, long long amount) {
    for (const char* key : keys) report += dns::af.at(key);
    report += " " + std::to_string(amount) + "\n";
}

// The top bar's figure: whole money up to 100,000, above it in units of ten thousand.
void show_total(const char* label_path, const char* key, long long total) {
    // Without self or the label only the display is skipped; both callers have stored their
    // figures by then.
    if (!self) return;
    platform::ui::view* label = self->find(label_path);
    if (!label) return;
    // The division drops the remainder: 123456 shows as 12 with the text wan, while exactly 100000
    // is still written in full.
    const std::string amount = total > 100000 ? std::to_string(total / 10000) + dns::af.at("wan") : std::to_string(total);
    label->set_text(dns::af.at(key) + amount + dns::af.at("jin"));
}

// Uses find, so a rank without a list counts as zero holders.
int holders_of(int rank) {
    const auto* holders = dns::pjobp.find(rank);
    return holders ? static_cast<int>(holders->size()) : 0;
}

}  // namespace

void refreshyearin() {
    std::string report;
    long long total = 0;
    for (int p = 1; p <= 9; ++p) {
        const int m = dns::getprovmoney(p);
        total += m;
        report += dns::af.at("province" + std::to_string(p));
        add_line(report, {"yearint0"}, m);
    }
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k);
        const int time = dns::ints["rkingdom" + n + "time"];
        // A payment counts only while its time is above zero; the amount may still be stored after
        // that.
        if (time <= 0) continue;
        const int m = dns::ints["rkingdom" + n + "m"];
        total += m;
        report += dns::af.at("kingdom" + n) + dns::af.at("yearout8_1") + " " + std::to_string(m) + dns::af.at("rkingdom0") +
                  std::to_string(time) + dns::af.at("rkingdom1") + "\n";
    }
    if (dns::flags["ocex4"]) {
        total += 500000;
        add_line(report, {"yearout9"}, 500000);
    }
    dns::ints.set("yearin", static_cast<int>(total));
    dns::helps.set("yearin", report);
    show_total("top/Image/text1bt/Text", "yearin", total);
}

void refreshyearout() {
    std::string report;
    const int salaries = dns::dearer(4, 100000.0f);
    long long total = salaries;
    add_line(report, {"yearout0"}, salaries);

    const person* principal = dns::pjobcontain(1) ? dns::find_person(dns::pjobp.at(1).front()) : nullptr;
    // The skill of the first holder of rank 1 lowers the palace costs: skill 0 gives a factor of
    // 2.0 and skill 100 gives 1.5. With no such holder the factor is 2.0.
    const float f = 2.0f - (principal ? principal->skill0() : 0.0f) / 200.0f;
    long long palace = 0;
    for (int r = 1; r <= 8; ++r) {
        dns::pjobp.obtain(r);
        palace += scale_int(dns::pjobcost[r] * holders_of(r), f);
    }
    palace += scale_int(dns::pjobcost[19] * holders_of(19), f);
    total += palace;
    add_line(report, {"yearout1"}, palace);

    long long clan = 0;
    // Runs from rank 9 up to, but not including, the last entry of pjobcost, without the factor f.
    // Writing r + 1 < size keeps the unsigned size from wrapping if the table is empty.
    for (size_t r = 9; r + 1 < dns::pjobcost.size(); ++r) clan += static_cast<long long>(dns::pjobcost[r]) * holders_of(static_cast<int>(r));
    total += clan;
    add_line(report, {"yearout2"}, clan);

    const long long armies = static_cast<long long>(dns::getarmycostadd(dns::ints["army0"])) +
                             dns::getarmycostadd(dns::ints["army1"]);
    total += armies;
    add_line(report, {"yearout3"}, armies);

    struct standing {
        const char* flag;
        int kind;
        const char* key;
    };
    for (const standing& s : {standing{"pro0", 0, "yearout4"}, standing{"pro3", 3, "yearout5"}, standing{"pro20", 20, "yearout6"}}) {
        if (!dns::flags[s.flag]) continue;
        const int y = dns::getpromoneyyear({s.kind});
        total += y;
        add_line(report, {s.key}, y);
    }
    // The provinces are counted first so that they share one report line: three flagged provinces
    // cost three times the yearly sum of kind 9.
    int projects = 0;
    for (int p = 1; p <= 9; ++p)
        if (dns::flags["prov" + std::to_string(p) + "s0"]) ++projects;
    if (projects > 0) {
        const long long y = static_cast<long long>(projects) * dns::getpromoneyyear({9});
        total += y;
        add_line(report, {"yearout7"}, y);
    }
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k);
        // These keys lack the leading r of the income side's, so payments to and from the same
        // kingdom are counted separately.
        if (dns::ints["kingdom" + n + "time"] <= 0) continue;
        const int m = dns::ints["kingdom" + n + "m"];
        total += m;
        report += dns::af.at("yearout8") + dns::af.at("kingdom" + n) + dns::af.at("yearout8_1") + " " + std::to_string(m) + "\n";
    }
    dns::ints.set("yearout", static_cast<int>(total));
    dns::helps.set("yearout", report);
    show_total("top/Image/text2bt/Text", "yearout", total);
}

// The handlers ignore the call's argument, as the functions behind them take none.
void register_court_calls() {
    register_call("refreshyearin", [](const callarg&) { refreshyearin(); });
    register_call("refreshyearout", [](const callarg&) { refreshyearout(); });
    register_call("showmap", [](const callarg&) { showmap(); });
    register_court_hall_calls();
}

}  // namespace root

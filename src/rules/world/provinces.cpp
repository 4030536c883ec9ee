/*
 * Works out what provinces yield and what decrees cost, how long they take and how they read on
 * screen. A decree travels as a list of ints with its kind first and up to two arguments after it,
 * and that kind selects the case in each switch. The cooperation and efficiency of the office in
 * charge scale nearly every figure, and fractions are cut off only when the result becomes an int.
 * getprocontent builds its line from the figures of getpromoney, getpromoneyyear and promonths, so
 * a changed formula shows up in the text as well. repros words decrees for the history and takes
 * its arguments singly.
 */
#include <string>
#include <vector>

#include "platform/error.h"
#include "rules/world/offices.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/root_requests.h"

namespace dns {
namespace {

float co(int jobt) { return getofficecoforuse(jobt); }
float eff(int jobt) { return getofficeeffforuse(jobt); }

int population(int province) { return ints["provpopu" + std::to_string(province)]; }

// The one-argument form hands back a reference into the text store; the numbered form first builds
// the key, so stem "province" with 8 reads "province8".
const std::string& text(const std::string& key) { return af.at(key); }
std::string text(const std::string& stem, int n) { return af.at(stem + std::to_string(n)); }

// The table begins at kind 13, so kind must lie in 13 to 19. The index is not checked here;
// getpromoney calls this only from those case labels.
int foreign_cost(int kind) {
    static constexpr int costs[] = {pro13cost, pro14cost, pro15cost, pro16cost, pro17cost, pro18cost, pro19cost};
    return costs[kind - 13];
}

// An argument missing from a short content reads as 0, which the callers cannot tell from a real 0
// such as province or kingdom 0.
int arg(const std::vector<int>& content, int i) {
    return static_cast<size_t>(i) < content.size() ? content[static_cast<size_t>(i)] : 0;
}

std::string join(std::initializer_list<std::string> pieces) {
    std::string out;
    for (const auto& p : pieces) out += p;
    return out;
}

std::string num(int n) { return std::to_string(n); }

}  // namespace

// Cooperation 1 leaves the amount as it is and less makes it dearer: at 0.75 an amount of 100
// becomes 1.25 * 100 = 125. Above 1 it turns into a discount.
int dearer(int jobt, float amount) { return static_cast<int>((2.0f - co(jobt)) * amount); }

int promonths(int kind) {
    int time = 0;
    // Office 9 is the starting value, which kinds 13 to 19 keep; a new kind run by another office
    // must set jobt in its case.
    int jobt = 9;
    switch (kind) {
        case 6: time = pro6time; jobt = 8; break;
        case 7: time = pro7time; jobt = 8; break;
        case 9: time = pro9time; jobt = 8; break;
        case 20: time = pro20time; jobt = 8; break;
        case 13: time = pro13time; break;
        case 14: time = pro14time; break;
        case 15: time = pro15time; break;
        case 16: time = pro16time; break;
        case 17: time = pro17time; break;
        case 18: time = pro18time; break;
        case 19: time = pro19time; break;
        default: return 0;
    }
    // Partial months are dropped: efficiency 0.75 on a base of 10 gives 12.5, returned as 12.
    return static_cast<int>((2.0f - eff(jobt)) * static_cast<float>(time));
}

// Each office factor is softened to 0.7 * x + 0.3, so an office at 0 still contributes 0.3 and one
// at 1 counts in full. The cooperation of office 6 and of office 100 + num weigh half each. With
// cooperation 1 and 0, efficiency 1, no bonus and 1000 people, the tax is about 0.65 * 1000 = 650.
int getprovmoney(int num) {
    const float a = co(6), b = eff(6), c = co(100 + num);
    const std::string project = "prov" + std::to_string(num) + "s0";
    // The extra tenth needs both the project's flag and a wait counter below 1, so a project still
    // counting down adds nothing.
    const float r = flags[project] && ints["wait" + project] < 1 ? 1.1f : 1.0f;
    return static_cast<int>(((a * 0.7f + 0.3f) * 0.5f + (c * 0.7f + 0.3f) * 0.5f) *
                            ((b * 0.7f + 0.3f) * (r * static_cast<float>(population(num)))));
}

int getpropeo(int num) { return static_cast<int>((eff(6) * 0.7f + 0.3f) * static_cast<float>(population(num))); }

int getpropeoadd(int num) {
    // Stays at -50 when no governor is found, which gives a change of -10, the same as a governor
    // of skill 0.
    float s = -50.0f;
    if (const auto* holders = jobp.find(200 + 100 * num))
        if (const person* governor = find_person(holders->first_or(-1))) s = governor->skill0() - 50.0f;
    // Skill 50 is the break-even point: 80 gives 30 / 5 = 6. The cast cuts toward zero, so skill
    // 47 gives 0 and not -1.
    int change = static_cast<int>(s / 5.0f);
    // Added after the cut, so the bonus is a full 2: province 4 without a governor loses 8 instead
    // of 10 while its flag is set.
    if ((num == 4 && flags["kingdom0s0"]) || (num == 8 && flags["kingdom1s0"])) change += 2;
    return change;
}

int getarmycostadd(int add) { return dearer(5, scost * static_cast<float>(add)); }

int getpromoney(const std::vector<int>& content) {
    const int kind = checked_at(content, 0, "decree kind");
    switch (kind) {
        case 4:
            // New soldiers are paid for the rest of the year, the current month included: month 1
            // charges 12/12 of the yearly upkeep, month 7 half and month 12 one twelfth.
            return static_cast<int>(static_cast<float>(13 - root::month()) / 12.0f *
                                    static_cast<float>(getarmycostadd(arg(content, 2))));
        case 6: return dearer(8, pro6cost);
        case 7: return dearer(8, pro7cost);
        case 9: return dearer(8, pro9cost);
        case 20: return dearer(8, pro20cost);
        case 8:
        // The division is between ints and comes before the scaling, so 1999 people count as 199.
        // It uses the stored population, not the figure getpropeo reports.
        case 10: return dearer(6, static_cast<float>(population(arg(content, 1)) / 10));
        case 11: return dearer(6, static_cast<float>(population(arg(content, 1)) / 5));
        case 13: case 14: case 15: case 16: case 17: case 18: case 19:
            return dearer(9, static_cast<float>(foreign_cost(kind)));
        // A fixed price: no office's cooperation changes it.
        case 24: return pro24cost;
        default: return 0;
    }
}

int getpromoneyyear(const std::vector<int>& content) {
    switch (checked_at(content, 0, "decree kind")) {
        case 0: return dearer(4, pro0cost);
        case 3: return dearer(4, pro3cost);
        case 9: return dearer(8, pro9cost1);
        // The upkeep of kind 20 depends on office 4, though its one-time price depends on office
        // 8; kind 9 uses office 8 for both.
        case 20: return dearer(4, pro20cost1);
        default: return 0;
    }
}

std::string getprotime(int time) {
    // 999 is a marker, not a number of months, and is shown as a fixed text without a figure.
    if (time == 999) return text("pblank1");
    return std::to_string(time) + text("gov4");
}

std::string getprocontent(const std::vector<int>& content) {
    const int k = checked_at(content, 0, "decree kind");
    const int x = arg(content, 1), y = arg(content, 2);
    // These helpers run only where a case calls them, so a kind without a price, upkeep or
    // duration never computes one.
    auto price = [&] { return num(getpromoney(content)); };
    auto upkeep = [&] { return num(getpromoneyyear(content)); };
    auto time = [&] { return num(promonths(k)); };
    auto t = [](const char* key) { return text(key); };
    // Kingdoms come as the pair 0 and 1 here: 1 gives 0, and any other x gives 1.
    const int other_kingdom = x == 1 ? 0 : 1;
    switch (k) {
        case 0: return join({t("prod00"), upkeep(), t("jin")});
        case 1: return join({rename(x), t("prod10")});
        case 2: return join({rename(x), t("prod20")});
        case 3: return join({t("prod30"), upkeep(), t("jin")});
        // Two costs appear: first the share due for the rest of this year, then the upkeep of a
        // whole year. Kind 5 shows only the yearly one.
        case 4:
            return join({text("army", x), t("army"), t("prod40"), num(getarmypowadd(x, y)), t("prod41"), price(),
                         t("prod42"), num(getarmycostadd(y)), t("jin")});
        case 5:
            return join({text("army", x), t("army"), t("prod50"), num(getarmypowadd(x, y)), t("prod51"),
                         num(getarmycostadd(y)), t("jin")});
        case 6: return join({t("prod60"), price(), t("prod61"), time(), t("prod62")});
        case 7: return join({t("prod70"), price(), t("prod71"), time(), t("prod72")});
        case 8: return join({t("prod80"), price(), t("prod81"), text("province", x), t("prod82")});
        case 9:
            return join({t("prod90"), price(), t("prod91"), upkeep(), t("prod92"), time(), t("prod93"),
                         text("province", x), t("prod94")});
        case 10: return join({t("prod100"), price(), t("prod101"), text("province", x), t("prod102")});
        case 11: return join({t("prod110"), price(), t("prod111"), text("province", x), t("prod112")});
        case 12: return join({t("prod120"), text("kingdom", x), t("prod121")});
        case 13:
            return join({t("prod130"), time(), t("prod131"), price(), t("prod132"), text("kingdom", x), t("prod133"),
                         text("province", x == 1 ? 8 : 2), t("prod134"), text("kingdom", other_kingdom),
                         t("prod135")});
        case 14: return join({t("prod140"), time(), t("prod141"), price(), t("prod142"), text("kingdom", x), t("prod143")});
        case 15:
            return join({t("prod150"), time(), t("prod151"), price(), t("prod152"), text("kingdom", x), t("prod153"),
                         text("kingdom", other_kingdom), t("prod154")});
        case 16: return join({t("prod160"), time(), t("prod161"), price(), t("prod162"), text("kingdom", x), t("prod163")});
        case 17:
            // Here y is a person's id and x the kingdom, which also picks the rank text: 90 for
            // kingdom 1, otherwise 80.
            return join({t("prod170"), time(), t("prod171"), price(), t("prod172"), rename(y), t("prod173"),
                         text("pjob", x == 1 ? 90 : 80), t("prod174"), rename(y), t("prod175"), text("kingdom", x),
                         t("prod176")});
        case 18: return join({t("prod180"), price(), t("prod181"), time(), t("prod182")});
        case 19: return join({t("prod190"), price(), t("prod191"), time(), t("prod192")});
        case 20:
            return join({t("prod200"), price(), t("prod201"), upkeep(), t("prod202"), time(), t("prod203")});
        case 21:
            return join({t("prod210"), text("kingdom", x), t("prod211"), text("province", x == 1 ? 8 : 4), t("prod212"),
                         text("kingdom", other_kingdom), t("prod213")});
        case 22: return join({t("prod220"), text("kingdom", x), t("prod221")});
        case 23:
            return join({t("prod230"), text("kingdom", x), t("prod231"), text("kingdom", other_kingdom), t("prod232")});
        case 24: return join({t("prod240"), num(pro24cost), t("prod241")});
        default: return "";
    }
}

// The meaning of c0 and c1 depends on type: an army and a head count for 4 and 5, a person for 1
// and 2, a province for 8 to 11, a kingdom for 12 to 16. A person goes in as a separate "name" +
// id piece, not as the name itself, so it must not be joined to its neighbours. An unknown type
// answers nullopt, where getprocontent answers an empty string.
maybe_segments repros(int type, int c0, int c1) {
    auto t = [](const char* key) { return text(key); };
    auto link = [](int id) { return "name" + std::to_string(id); };
    // One piece: a first text, a named place or kingdom, a last text.
    auto framed = [&](const char* first, const char* stem, const char* last) {
        return textsegments{t(first) + text(stem, c0) + t(last)};
    };
    auto dynasty = [&](const char* last) { return textsegments{helps["dname"] + t("dname0") + t(last)}; };
    switch (type) {
        case 0: return textsegments{t("eventt191")};
        case 1: return textsegments{t("eventt200"), link(c0), t("eventt201")};
        case 2: return textsegments{t("eventt210"), link(c0), t("eventt211")};
        case 3: return textsegments{t("eventt221")};
        case 4:
            return textsegments{t("eventt230") + text("army", c0) + t("army") + t("eventt231") + num(c1) + t("ren")};
        case 5:
            return textsegments{t("eventt240") + text("army", c0) + t("army") + t("eventt241") + num(c1) + t("ren")};
        case 6: return textsegments{t("eventt251") + t("pal0")};
        case 7: return textsegments{t("eventt251") + text("pal", c0)};
        case 8: return framed("eventt260", "province", "eventt262");
        case 9: return framed("eventt272", "province", "eventt271");
        case 10: return framed("eventt282", "province", "eventt281");
        case 11: return framed("eventt290", "province", "eventt292");
        case 12: return framed("eventt300", "kingdom", "eventt301");
        case 13: return framed("eventt310", "kingdom", "eventt311");
        case 14: return framed("eventt320", "kingdom", "eventt321");
        case 15: return framed("eventt330", "kingdom", "eventt331");
        case 16: return framed("eventt340", "kingdom", "eventt341");
        // The person is c1 and the kingdom c0, although the person comes first in the sentence.
        case 17: return textsegments{t("eventt350"), link(c1), t("eventt351") + text("kingdom", c0)};
        case 18: return textsegments{t("eventt361")};
        case 19: return textsegments{t("eventt371")};
        case 20: return textsegments{t("eventt381")};
        case 21: return dynasty("eventt511");
        case 22: return dynasty("eventt521");
        case 23: return dynasty("eventt531");
        case 24: return textsegments{t("eventt532")};
        default: return std::nullopt;
    }
}

}  // namespace dns

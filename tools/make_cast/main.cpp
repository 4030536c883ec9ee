// Generates the preset cast (assets/preperson/fperson.json, fpersonf.json, fpersonlog.json) on the world rules:
// the ruler and her household, consorts and children, the founding companions, the great clans, a court that
// holds every seat of the chart (so the realm's taxes cover its expenses), governors and armies, the two foreign
// courts, and the families of them all, each with a face, loyalties and a start history. The same seed writes the
// same bytes.
//
//   make_cast --out DIR [--seed N]      writes the three files into DIR (each through a temporary name)
//   make_cast --check DIR [--seed N]    exits 1 when the files in DIR are not what this seed writes
//   make_cast --repeat [--seed N]       exits 1 when two runs of the same seed differ
// The cast follows the world rules and the name lists of the text table: after changing either, run
// tools/make-cast and commit the new files with the change.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/cast_files.h"
#include "editor/feelings.h"
#include "editor/history_seeding.h"
#include "game/preset_cast.h"
#include "platform/files.h"
#include "platform/error.h"
#include "platform/random.h"
#include "rules/world/children.h"
#include "rules/world/faces.h"
#include "rules/world/offices.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/init.h"
#include "world/office_chart.h"
#include "world/world_reset.h"

namespace {

using platform::rand_range;

constexpr std::uint64_t default_seed = 20261226;

// ---- small makers ----

person& at(int id) { return dns::person_at(id); }

// Skills of a grown person of this age from the growth factors, as the person generator rates them.
void rate_skills(person& p) {
    const float a = static_cast<float>(p.age() - 20) / 30.0f;
    const float s0 = (p.skills0() + 2.0f * a) * 20.0f + static_cast<float>(rand_range(-10, 10));
    const float s1 = (p.skills1() + 2.0f * a) * 20.0f + static_cast<float>(rand_range(-10, 10));
    p.skill0(std::clamp(s0, 0.0f, 100.0f));
    p.skill1(std::clamp(s1, 0.0f, 100.0f));
}

void fill_reserved_ids();

int adult(int sex, int age, int pos, int nation = 0) {
    fill_reserved_ids();
    const int id = dns::creatperson(sex, nation, age);
    person& p = at(id);
    p.pos(pos);
    rate_skills(p);
    return id;
}

void marry(int a, int b) {
    at(a).par(b);
    at(b).par(a);
    at(a).waitm(0);
    at(b).waitm(0);
    at(b).pos(at(a).pos());
}

// A child of the couple aged age, born on a drawn day; its skills as far as its years allow.
int child_of(int fa, int mo, int age, int sex = -1) {
    fill_reserved_ids();
    const int id = dns::creatson(fa, mo, sex, -1, -1);
    if (id == -1) throw game_error("no child for " + std::to_string(fa) + " and " + std::to_string(mo));
    person& c = at(id);
    c.age(age);
    c.birthm(rand_range(1, 13));
    c.birthd(rand_range(1, 29));
    if (age >= 16)
        rate_skills(c);
    else {
        c.skill0(c.skills0() * static_cast<float>(age) * 2.0f);
        c.skill1(c.skills1() * static_cast<float>(age) * 2.0f);
    }
    return id;
}

// Links an existing person as the child of the couple (persons made before their parents).
void adopt_as_child(int child, int fa, int mo) {
    at(child).fa(fa);
    at(child).mo(mo);
    for (int parent : {fa, mo}) {
        at(parent).cds.add(child);
        at(parent).cds0.add(child);
    }
}

// A partner of the other sex of similar age, and children between none and max (none older than the younger
// parent allows), for person id.
void household(int id, int max_children, float married_chance) {
    person& head = at(id);
    if (head.par() != -1 || platform::rand01() >= married_chance) return;
    const int age = std::clamp(head.age() + rand_range(-6, 4), 18, 75);
    const int partner = adult(head.sex() == 3 ? 4 : 3, age, head.pos());
    at(partner).prov(head.prov());
    marry(id, partner);
    const int fa = head.sex() == 3 ? id : partner;
    const int mo = head.sex() == 3 ? partner : id;
    const int eldest = std::min(at(fa).age(), at(mo).age()) - 19;
    if (eldest < 0) return;
    const int n = rand_range(0, max_children + 1);
    std::set<int> ages;
    for (int k = 0; k < n; ++k) ages.insert(rand_range(0, std::min(eldest, 30) + 1));
    for (auto it = ages.rbegin(); it != ages.rend(); ++it) child_of(fa, mo, *it);
}

// ---- posts ----

bool post_reserved(int job);

int level_of(int job) { return dns::chart_row(job)[0]; }
int seats_of(int job) { return dns::chart_row(job)[3]; }

bool military_post(int job) { return job >= 2000 || (job >= 140 && job <= 165); }

// The posts the month never refills: the player appoints the ministers, the governors and the commanders.
bool players_post(int job) {
    return std::find(dns::minister1.begin(), dns::minister1.end(), job) != dns::minister1.end();
}

// Officials were chosen on merit: the skill a post asks for (the second for the military ladder) is at least what
// its level expects, from about 70 to 90 at the top to 25 to 45 at the bottom.
void fit_for_post(person& p, int job) {
    const int level = level_of(job);
    if (level <= 0) return;
    const float floor = static_cast<float>(rand_range(80 - 6 * level, 101 - 6 * level));
    if (military_post(job))
        p.skill1(std::max(p.skill1(), floor));
    else
        p.skill0(std::max(p.skill0(), floor));
}

// Appoints person id to post job at its level, at place pos.
void appoint(int id, int job, int pos) {
    person& p = at(id);
    p.job(job);
    p.jobl(level_of(job) > 0 ? level_of(job) : p.jobl());
    p.pos(pos);
    if (military_post(job)) p.isgen(1);
    fit_for_post(p, job);
    dns::jobp.set(job, dns::jobp.contains(job) ? dns::jobp.at(job) : ordered_set<int>{});
    dns::jobp.at(job).add(id);
}

int holders(int job) {
    const auto* set = dns::jobp.find(job);
    return set ? static_cast<int>(set->size()) : 0;
}

// Age of a new official: the high posts go to the seasoned, but past fifty few live long in this world, so the
// player's own posts go to those who can hold them through the reign's first decade.
int official_age(int job) {
    const int level = level_of(job);
    if (players_post(job)) return rand_range(30, 43);
    if (level <= 3) return rand_range(36, 52);
    if (level <= 5) return rand_range(30, 48);
    return rand_range(20, 42);
}

// A new official for post job at place pos, with a family; the lower the post, the likelier still single.
int new_official(int job, int pos) {
    const int sex = platform::rand01() < 0.8f ? 3 : 4;
    const int id = adult(sex, official_age(job), pos);
    appoint(id, job, pos);
    const int level = level_of(job);
    household(id, level <= 5 ? 3 : 2, level <= 5 ? 0.7f : level <= 7 ? 0.6f : 0.4f);
    return id;
}

// Every seat of the central posts is held, as the automatic appointment leaves a court with people enough; the
// chart's top post stays empty at the start. Posts kept for the companions and the clan heads get their other
// seats once those persons exist.
void staff_central_posts(bool reserved_posts) {
    for (std::size_t jobt = 1; jobt < dns::jobc.size(); ++jobt)
        for (const auto& row : dns::jobc[jobt])
            for (int job : row) {
                if (job == 11 || post_reserved(job) != reserved_posts) continue;
                while (holders(job) < seats_of(job)) new_official(job, 0);
            }
}

void staff_provinces_and_armies() {
    for (int p = 1; p <= 9; ++p)
        for (int t : {0, 1, 2, 3}) {
            const int job = p * 100 + 200 + t;
            if (!dns::jobp.contains(job) || dns::jobp.at(job).empty()) new_official(job, p);
        }
    for (int a = 0; a < 2; ++a) {
        const int pos = a == 0 ? 2 : 8;
        for (int t = 0; t < 3; ++t) {
            const int job = a * 100 + 2000 + t;
            const int want = post_reserved(job) ? 0 : t == 2 ? 3 : seats_of(job);
            while (holders(job) < want) {
                const int id = adult(3, official_age(job), pos);
                appoint(id, job, pos);
                household(id, 2, 0.6f);
            }
        }
    }
}

// ---- the special persons ----

// The founding companions, who rose with the ruler: person 2 proposes the examination, 287 and 290 lead the armies.
struct companion {
    int id, job, pos;
};
constexpr companion companions[] = {{2, 12, 0}, {287, 2000, 2}, {288, 24, 0}, {289, 13, 0}, {290, 2100, 8},
                                    {291, 37, 0}};

// The heads of the great clans: family name, home province, post.
struct clan_head {
    int id, namel, prov, job;
};
constexpr clan_head clan_heads[] = {{3, 503, 0, 49},  {4, 166, 0, 92},  {10, 503, 0, 63}, {11, 7, 4, 106},
                                    {16, 7, 4, 120},  {23, 6, 7, 78},   {24, 166, 0, 134}, {29, 3, 5, 25},
                                    {30, 6, 7, 38},   {94, 503, 0, 14}};

bool is_companion(int id) {
    return std::any_of(std::begin(companions), std::end(companions), [id](const companion& c) { return c.id == id; });
}
const clan_head* clan_of(int id) {
    for (const auto& c : clan_heads)
        if (c.id == id) return &c;
    return nullptr;
}

bool post_reserved(int job) {
    for (const auto& c : companions)
        if (c.job == job) return true;
    for (const auto& c : clan_heads)
        if (c.job == job) return true;
    return false;
}

bool reserved(int id) { return id == 1 || is_companion(id) || clan_of(id) != nullptr; }

// Persons are made in id order; the ids kept for the ruler, the companions and the clan heads are given to them as
// the count reaches them, whatever maker was about to run, so every other maker fills the ids between.
void fill_reserved_ids() {
    static bool filling = false;
    if (filling) return;
    filling = true;
    for (int id = dns::newpersonid(); reserved(id); id = dns::newpersonid()) {
        if (id == 1) {
            const int ruler = dns::creatperson(4, 0, 26);
            rate_skills(at(ruler));
            at(ruler).job(1);
            dns::jobp.set(1, ordered_set<int>{});
            dns::jobp.at(1).add(ruler);
        } else if (const clan_head* c = clan_of(id)) {
            const int head = adult(3, rand_range(52, 70), 0);
            at(head).namel(c->namel);
            at(head).prov(c->prov);
            appoint(head, c->job, 0);
        } else {
            for (const auto& m : companions) {
                if (m.id != id) continue;
                const int c = adult(3, rand_range(28, 41), 0);
                appoint(c, m.job, m.pos);
                // The generals who won the realm for her.
                if (m.job >= 2000) at(c).skill1(static_cast<float>(rand_range(78, 94)));
            }
        }
    }
    filling = false;
}

// The families of the companions and the clans; the clans' grown sons have families of their own, so the
// grandchildren carry the name too.
void special_households() {
    for (const auto& c : companions) household(c.id, 3, 0.8f);
    for (const auto& c : clan_heads) {
        household(c.id, 4, 1.0f);
        for (int child : std::vector<int>(at(c.id).cds.begin(), at(c.id).cds.end()))
            if (at(child).age() >= 24 && at(child).sex() == 3) household(child, 2, 0.9f);
    }
}

// The ruler's house: the late ruler (her mother), her father the dowager consort, a brother and a sister with the
// princely rank, the consorts, and two children with the principal consort.
void make_ruler_house() {
    const int late = adult(4, 52, 0);
    at(late).live(false);
    at(late).deadyear(1);
    const int father = adult(3, 53, 0);
    marry(late, father);
    at(father).pjob(7);
    adopt_as_child(1, father, late);
    const int brother = child_of(father, late, 22, 3);
    at(brother).pjob(11);
    household(brother, 1, 1.0f);
    if (at(brother).par() != -1) at(at(brother).par()).pjob(12);
    const int sister = child_of(father, late, 19, 4);
    at(sister).pjob(11);

    constexpr int consort_ranks[] = {1, 2, 3, 4, 5, 6, 6, 19, 19};
    int principal = -1;
    for (int rank : consort_ranks) {
        const int c = adult(3, rank == 1 ? 27 : rand_range(18, 31), 0);
        at(c).par(1);
        at(c).waitm(0);
        at(c).pjob(rank);
        at(c).setlove(1, rand_range(45, 86));
        if (rank == 1) {
            principal = c;
            at(c).skill0(static_cast<float>(rand_range(75, 96)));  // he keeps the inner palace's accounts
        }
    }
    at(1).par(principal);
    child_of(principal, 1, 7, 4);
    child_of(principal, 1, 4, 3);
}

// The two neighbouring courts: a ruler and spouse, their children, a general and some of their people.
void make_foreign_courts() {
    for (int k = 0; k < 2; ++k) {
        const int base = 80 + 10 * k, pos = 20 + 10 * k, nation = 8 + k;
        const int king = adult(3, rand_range(40, 56), pos, nation);
        at(king).pjob(base);
        const int queen = adult(4, at(king).age() - rand_range(2, 8), pos, nation);
        marry(king, queen);
        at(queen).pjob(base + 4);
        const int eldest = std::min(at(king).age(), at(queen).age()) - 18;
        child_of(king, queen, rand_range(std::min(18, eldest), std::min(22, eldest) + 1), 3);
        child_of(king, queen, rand_range(std::min(10, eldest), std::min(17, eldest) + 1));
        const int general = adult(3, rand_range(35, 50), pos, nation);
        at(general).pjob(base + 3);
        for (int n = 0; n < 6; ++n) {
            const int p = adult(platform::rand01() < 0.6f ? 3 : 4, rand_range(18, 50), pos, nation);
            at(p).pjob(base + 6);
        }
    }
}

// ---- feelings, prestige and the start histories ----

// Stored loyalty toward the ruler (the game shows 30 more): the realm's people as the editor makes a person, the
// companions who rose with her higher, the foreign courts as the editor's kinship seeding leaves a stranger.
int loyalty_to_ruler(const person& p) {
    if (is_companion(p.id())) return rand_range(50, 80);
    if (p.pjob() >= 80 && p.pjob() <= 99) return rand_range(20, 40);
    return rand_range(30, 70);
}

void seed_feelings() {
    for (auto& entry : dns::persons) {
        person& p = *entry.second;
        if (p.id() == 1 || !p.live()) continue;
        p.setloyalty(1, loyalty_to_ruler(p), true, true);
        for (int kin : {p.fa(), p.mo(), p.par()})
            if (kin != -1 && kin != 1 && dns::checklive(kin)) p.setloyalty(kin, rand_range(30, 60), true, true);
        for (int c : p.cds)
            if (c != 1 && dns::checklive(c)) p.setloyalty(c, rand_range(40, 70), true, true);
        if (p.par() != -1 && p.par() != 1 && dns::checklive(p.par())) p.setlove(p.par(), rand_range(40, 90));
    }
}

// ---- checks and files ----

void check_cast() {
    if (!dns::find_person(1) || !dns::find_person(2)) throw game_error("cast lacks person 1 or 2");
    for (const auto& entry : dns::persons)
        if (!dns::personsface.contains(entry.first)) throw game_error("no face for " + std::to_string(entry.first));
    for (historyview r : dns::saveinfohistory)
        if (!dns::persons.contains(r.front())) throw game_error("log owner missing: " + std::to_string(r.front()));
    for (int post : dns::minister)
        if (holders(post) == 0) throw game_error("post without holder: " + std::to_string(post));
}

root::preset_cast_texts generate(std::uint64_t seed) {
    dns::reset_world();
    dns::jobp.clear();
    dns::pjobp.clear();
    dns::allhistory.clear();
    dns::load_texts();
    dns::setjobstate();
    platform::seed_random(seed);
    dns::onedit = true;  // stored loyalties, as the cast editor writes them
    dns::ints.set("year", 1);
    dns::ints.set("month", 3);

    fill_reserved_ids();
    make_ruler_house();
    staff_central_posts(false);
    staff_provinces_and_armies();
    make_foreign_courts();
    while (dns::newpersonid() <= 300) adult(platform::rand01() < 0.5f ? 3 : 4, rand_range(18, 60), 0);
    staff_central_posts(true);
    special_households();
    seed_feelings();
    addp::setpre();  // the editor's prestige and start histories, one rule for both
    dns::saveinfohistory.clear();  // only the start histories below go to the log
    addp::sethis();
    check_cast();
    return root::write_preset_cast();
}

const char* const file_names[] = {"fperson.json", "fpersonf.json", "fpersonlog.json"};

std::string text_of(const root::preset_cast_texts& t, int k) { return k == 0 ? t.persons : k == 1 ? t.faces : t.log; }

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, check;
    bool repeat = false;
    std::uint64_t seed = default_seed;
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--repeat") {
            repeat = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "make_cast: " << arg << " needs a value\n";
            return 2;
        }
        if (arg == "--out")
            out = argv[i + 1];
        else if (arg == "--check")
            check = argv[i + 1];
        else if (arg == "--seed")
            seed = std::stoull(argv[i + 1]);
        else {
            std::cerr << "make_cast: unknown option " << arg << "\n";
            return 2;
        }
    }
    if ((out.empty() ? 0 : 1) + (check.empty() ? 0 : 1) + (repeat ? 1 : 0) != 1) {
        std::cerr << "usage: make_cast --out DIR | --check DIR | --repeat [--seed N]\n";
        return 2;
    }
    try {
        const root::preset_cast_texts texts = generate(seed);
        if (repeat) {
            const root::preset_cast_texts again = generate(seed);
            const bool same = again.persons == texts.persons && again.faces == texts.faces && again.log == texts.log;
            if (!same) std::cerr << "make_cast: two runs of seed " << seed << " wrote different casts\n";
            return same ? 0 : 1;
        }
        if (!check.empty()) {
            bool same = true;
            for (int k = 0; k < 3; ++k)
                if (read_file(std::filesystem::path(check) / file_names[k]) != text_of(texts, k)) {
                    std::cerr << "make_cast: " << file_names[k] << " differs from what seed " << seed
                              << " writes (tools/make-cast regenerates it)\n";
                    same = false;
                }
            return same ? 0 : 1;
        }
        // The three files as one set: a cut-off run leaves the previous cast whole.
        platform::disk_file_store folder(out);
        addp::write_cast_set(folder, addp::asset_set, texts);
        std::cout << "make_cast: " << dns::persons.size() << " persons, " << dns::saveinfohistory.size()
                  << " start records written to " << out << "\n";
    } catch (const std::exception& e) {
        std::cerr << "make_cast: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

#include "rules/banquets/outcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/banquet_state.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"

namespace {

using banquet_outcome::context;

// The standard table with every entry replaced by a spy writing its name (and the guest) into a log; `act` lets
// a test make one entry do something (set a mark, end the guest's turn, fail).
struct spy_table {
    std::vector<std::string> log;
    std::vector<context> seen;
    std::function<bool(const std::string&, person*)> act = [](const std::string&, person*) { return false; };
    banquet_outcome::phases table;

    spy_table() {
        auto phase = [this](std::string name) {
            return [this, name](const context& c) {
                log.push_back(name);
                seen.push_back(c);
                act(name, nullptr);
            };
        };
        auto step = [this](std::string name) {
            return [this, name](const context&, person& g) {
                log.push_back(name + std::to_string(g.id()));
                return act(name, &g);
            };
        };
        table = {phase("incident"),    phase("contest"),     phase("trysts"),  phase("wedding"),
                 step("ties"),         step("lovestruck"),   step("sweet"),    step("flirt"),
                 step("well"),         step("peers"),        step("social"),   phase("plot"),
                 step("lost"),         step("mishap"),       step("pregnant"), step("attack"),
                 phase("couple")};
    }
};

TEST(BanquetOutcome, PhasesRunInOrderWithTheirKinds) {
    world_builder w;
    person& host = w.add(3, 40);
    person& a = w.add(3, 20);
    person& b = w.add(4, 20);
    const std::vector<std::string> pass1 = {"ties2", "lovestruck2", "sweet2", "flirt2", "well2", "peers2", "social2",
                                            "ties3", "lovestruck3", "sweet3", "flirt3", "well3", "peers3", "social3"};
    const std::vector<std::string> pass2 = {"lost2", "mishap2", "pregnant2", "attack2",
                                            "lost3", "mishap3", "pregnant3", "attack3"};
    auto joined = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct row {
        std::vector<int> content;
        std::vector<std::string> expected;
    };
    const row rows[] = {
        {{7, host.id(), a.id(), b.id()}, joined({{"incident", "contest", "wedding"}, pass1, pass2, {"couple"}})},
        {{1, -1}, joined({{"incident", "contest"}, pass1, {"plot"}, pass2})},
        {{2, -1}, joined({{"incident", "contest", "trysts"}, pass1, pass2})},
    };
    for (const row& r : rows) {
        set_banquet(r.content, {a.id(), b.id()});
        spy_table spies;
        scripted_random no_draws({});
        banquet_outcome::run(spies.table);
        EXPECT_EQ(spies.log, r.expected) << r.content[0];
        // The banquet fields: a banquet without a host carries host title 0 and host -1.
        const int title = r.content[1] == -1 ? 0 : host.rejobint(false);
        EXPECT_EQ(spies.seen.front().fields(), (std::vector<int>{r.content[0], title, r.content[1]}));
    }
}

TEST(BanquetOutcome, GatesOfThePasses) {
    world_builder w;
    person& tied = w.add(3, 30);     // flag 2: no 5b-5d, but 5e-5g and the second pass
    person& smitten = w.add(3, 30);  // flag 3: 5b only
    person& child = w.add(3, 12);    // under 16: no 5f, 5g
    person& struck = w.add(3, 30);   // 5b fires: the rest of the first pass is skipped
    person& unlucky = w.add(3, 30);  // a mishap marks it: no 7c, 7d
    person& ill = w.add(4, 30);      // 7c fires: no 7d
    tied.addflag(2);
    smitten.addflag(3);
    set_banquet({4, -1}, {tied.id(), smitten.id(), child.id(), struck.id(), unlucky.id(), ill.id()});
    spy_table spies;
    spies.act = [&](const std::string& name, person* g) {
        if (name == "lovestruck" && g == &struck) return true;
        if (name == "mishap" && g == &unlucky) g->addflag(4);
        return name == "pregnant" && g == &ill;
    };
    banquet_outcome::run(spies.table);
    auto steps_of = [&](const person& p) {
        std::vector<std::string> out;
        const std::string id = std::to_string(p.id());
        for (const auto& s : spies.log)
            if (s.size() > id.size() && s.compare(s.size() - id.size(), id.size(), id) == 0 &&
                !std::isdigit(static_cast<unsigned char>(s[s.size() - id.size() - 1])))
                out.push_back(s.substr(0, s.size() - id.size()));
        return out;
    };
    const std::vector<std::string> second = {"lost", "mishap", "pregnant", "attack"};
    EXPECT_EQ(steps_of(tied), (std::vector<std::string>{"ties", "well", "peers", "social", "lost", "mishap",
                                                        "pregnant", "attack"}));
    EXPECT_EQ(steps_of(smitten), (std::vector<std::string>{"ties", "lovestruck", "well", "peers", "social", "lost",
                                                           "mishap", "pregnant", "attack"}));
    EXPECT_EQ(steps_of(child), (std::vector<std::string>{"ties", "lovestruck", "sweet", "flirt", "well", "lost",
                                                         "mishap", "pregnant", "attack"}));
    EXPECT_EQ(steps_of(struck), (std::vector<std::string>{"ties", "lovestruck", "lost", "mishap", "pregnant",
                                                          "attack"}));
    EXPECT_EQ(steps_of(unlucky), (std::vector<std::string>{"ties", "lovestruck", "sweet", "flirt", "well", "peers",
                                                           "social", "lost", "mishap"}));
    EXPECT_EQ(steps_of(ill), (std::vector<std::string>{"ties", "lovestruck", "sweet", "flirt", "well", "peers",
                                                       "social", "lost", "mishap", "pregnant"}));
}

TEST(BanquetOutcome, NoMarkOutlivesTheCallEvenWhenAPhaseFails) {
    world_builder w;
    person& a = w.add(3, 30);
    person& b = w.add(4, 30);
    for (bool fails : {false, true}) {
        a.addflag(3);  // fell for the ruler before the outcome started
        set_banquet({4, -1}, {a.id(), b.id(), 999});  // an id without a record is passed over
        spy_table spies;
        spies.act = [&](const std::string& name, person* g) {
            if (name == "ties" && g) g->addflag(2);
            if (name == "well" && g == &a) g->addflag(4);
            if (fails && name == "mishap") throw game_error("phase failed");
            return false;
        };
        if (fails)
            EXPECT_THROW(banquet_outcome::run(spies.table), game_error);
        else
            banquet_outcome::run(spies.table);
        for (const person* p : {&a, &b})
            for (int mark : {2, 3, 4}) EXPECT_FALSE(p->flags.contains(mark)) << p->id() << " " << mark << fails;
    }
}

TEST(BanquetOutcome, AGuestKilledIsBuriedOnlyOnceTheOutcomeHasEnded) {
    world_builder w;
    load_text_tables();  // a death may make persons
    person& host = w.add(3, 50);
    person& mother = w.add(4, 50);
    person& g = w.child(mother, nullptr, 25, 4);
    person& a = w.add(3, 30);
    mother.eff = 80;
    for (auto [from, value] : {std::pair{&mother, 50}, {&a, -60}}) {
        from->loyalty.set(g.id(), value);
        g.reloyalty.set(from->id(), value);
    }
    set_banquet({4, host.id()}, {host.id(), mother.id(), g.id(), a.id()});
    {
        // Nothing comes of the first pass (two draws for each guest, a third for the daughter's peers); the host
        // and the mother are not attacked; the daughter has no mishap (0.9) but is attacked (0.0005) by her enemy
        // (0.1) and killed (0.1); every later draw, the funeral's too, misses.
        steady_random draws({0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.0005, 0.1, 0.1}, 0.9f);
        dns::during_outcome(dns::cpartyresult);
    }
    EXPECT_FALSE(g.live());
    EXPECT_EQ(count_records_of_type(host, 150), 2);
    EXPECT_EQ(count_records_of_type(mother, 106), 1);
    // The funeral her mother gives is held after the outcome, which finished on its own guests.
    EXPECT_EQ(dns::partycontent, (std::vector<int>{11, mother.id(), g.id()}));
    for (const person* p : {&host, &mother, &g, &a}) EXPECT_FALSE(p->flags.contains(4)) << p->id();
}

// ---- 5a, ties from the past ----

// A guest g living as a new persona of the earlier record o, whose parents are at the banquet.
struct earlier_life {
    world_builder w;
    person& host = w.add(3, 50);
    person& o = w.add(3, 20);
    person& father = w.add(3, 50);
    person& mother = w.add(4, 48);
    person& g = w.add(3, 20);
    context c{4, host.id(), host.rejobint(false)};
    earlier_life() {
        o.live(false);
        o.fa(father.id());
        o.mo(mother.id());
        g.oid(o.id());
        for (person* r : {&father, &mother}) r->loyalty.set(o.id(), 60);
        dns::partyp = {host.id(), father.id(), mother.id(), g.id()};
    }
};

// The records read once for the list follow a change of the list within the outcome, and none outlives it.
TEST(BanquetOutcome, TheGuestsWalkedAreTheListAsItIsNow) {
    world_builder w;
    person& a = w.add(3, 30);
    person& b = w.add(3, 30);
    person& late = w.add(3, 30);
    set_banquet({4, -1}, {a.id(), b.id()});
    auto walked = [] {
        std::vector<int> out;
        banquet_outcome::visit_guests([&](int id, person* x) {
            out.push_back(x ? x->id() : -id);
            return false;
        });
        return out;
    };
    std::vector<std::vector<int>> seen;
    std::vector<bool> late_there;
    spy_table spies;
    spies.act = [&](const std::string& name, person* g) {
        if (name == "ties" && g == &a) {
            seen.push_back(walked());
            late_there.push_back(banquet_outcome::at_banquet(late.id()));
            dns::partyp = {b.id(), late.id(), 9999};  // 9999: an id without a record
            seen.push_back(walked());
            late_there.push_back(banquet_outcome::at_banquet(late.id()));
        }
        return false;
    };
    banquet_outcome::run(spies.table);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{a.id(), b.id()}, {b.id(), late.id(), -9999}}));
    EXPECT_EQ(late_there, (std::vector<bool>{false, true}));
    // After the outcome nothing is kept: each walk reads the list and its records afresh.
    EXPECT_EQ(banquet_outcome::guest_records(), nullptr);
    dns::partyp = {late.id(), a.id()};
    EXPECT_EQ(walked(), (std::vector<int>{late.id(), a.id()}));
    EXPECT_TRUE(banquet_outcome::at_banquet(a.id()));
    EXPECT_FALSE(banquet_outcome::at_banquet(9999));
}

TEST(BanquetTies, ARecognitionEndsTheFamilyLoop) {
    earlier_life t;
    load_text_tables();  // the recognition may make persons
    t.g.addflag(50);
    {
        steady_random draws({}, 0.9f);  // the recognition's own outcome
        banquet_outcome::ties_from_past(t.c, t.g);
    }
    std::vector<int> tail = {t.c.kind, t.c.title, t.c.host, t.g.rejobint(false), t.g.id(), t.o.rejobint(false),
                             t.o.id()};
    const int first = has_record_of_type(t.father, 581) ? t.father.id() : t.mother.id();
    person& finder = dns::person_at(first);
    person& other = first == t.father.id() ? t.mother : t.father;
    std::vector<int> expected = {581, finder.rejobint(false), finder.id()};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(history_of_type(finder, 581), std::vector<std::vector<int>>{expected});
    EXPECT_EQ(history_of_type(t.g, 581), std::vector<std::vector<int>>{expected});
    EXPECT_FALSE(has_record_of_type(other, 581));
    EXPECT_TRUE(finder.flags.contains(2) && t.g.flags.contains(2));
    EXPECT_FALSE(other.flags.contains(2));

    // Found already: nobody recognises the guest again.
    t.g.addflag(52);
    const size_t before = t.g.history.size();
    {
        scripted_random none({});
        banquet_outcome::ties_from_past(t.c, t.g);
    }
    EXPECT_EQ(t.g.history.size(), before);
}

TEST(BanquetTies, FamilyOfAChildSentAwaySearchesOrWarms) {
    earlier_life t;
    t.o.addflag(23);
    {
        // Each parent in turn: the first starts a search (0.01); the second does not (0.5), then warms (0.05, +40).
        scripted_random draws({0.01, 0.5, 0.05, 40});
        banquet_outcome::ties_from_past(t.c, t.g);
    }
    person& searcher = t.father.lookinto() == t.o.id() ? t.father : t.mother;
    person& warmed = &searcher == &t.father ? t.mother : t.father;
    EXPECT_EQ(history_of_type(searcher, 568),
              (std::vector<std::vector<int>>{{568, searcher.rejobint(false), searcher.id(), t.c.kind, t.c.title,
                                              t.c.host, t.g.rejobint(false), t.g.id()}}));
    EXPECT_EQ(warmed.lookinto(), -1);
    EXPECT_EQ(count_records_of_type(warmed, 569), 1);
    EXPECT_GT(warmed.getloyalty(t.g.id()), 0);
    EXPECT_FALSE(t.g.flags.contains(2));
}

TEST(BanquetTies, NothingAtTheCourtsOwnBanquet) {
    earlier_life t;
    t.g.addflag(50);
    t.g.addflag(57);
    t.g.ben(t.host.id());
    t.g.didsave = {t.father.id()};
    const context court{0, -1, 0};
    {
        scripted_random none({});
        banquet_outcome::ties_from_past(court, t.g);
    }
    for (const person* p : {&t.g, &t.father, &t.mother, &t.host}) {
        EXPECT_TRUE(p->history.empty());
        EXPECT_FALSE(p->flags.contains(2));
    }
}

TEST(BanquetTies, TheFalseIdentitysPatronAndTheLastSavedOneMoved) {
    world_builder w;
    person& host = w.add(3, 50);
    person& patron = w.add(3, 50);
    person& g = w.add(3, 30);
    person& s1 = w.add(3, 30);
    person& s2 = w.add(4, 30);
    person& s3 = w.add(3, 30);
    person& away = w.add(3, 30);
    s3.addflag(2);
    g.addflag(57);
    g.addflag(40);
    g.ben(patron.id());
    g.didsave = {s1.id(), away.id(), s2.id(), s3.id()};
    dns::partyp = {host.id(), patron.id(), g.id(), s1.id(), s2.id(), s3.id()};
    const context c{4, host.id(), host.rejobint(false)};
    {
        steady_random draws({0.1, 0.2, 0.3}, 0.9f);  // s1, s2 and s3 are moved; s3 was singled out already
        banquet_outcome::ties_from_past(c, g);
    }
    EXPECT_TRUE(g.flags.contains(2) && patron.flags.contains(2));
    EXPECT_TRUE(g.flags.contains(55));  // the secret turn, the patron kept
    EXPECT_EQ(g.ben(), patron.id());
    EXPECT_EQ(s2.ben(), g.id());
    for (const person* p : {&s1, &s3, &away}) EXPECT_NE(p->ben(), g.id());
}

}  // namespace

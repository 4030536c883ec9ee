// The feelings editor, the consistency pass, and the prestige and kinship seeding.
#include <gtest/gtest.h>

#include <functional>

#include "editor/feelings.h"
#include "editor/office_map.h"
#include "editor_stage.h"
#include "fixtures/highest_random.h"
#include "platform/log.h"

namespace {

// Keeps a missing entry apart from a stored 0, which the tests need to show that a row was never
// written.
std::optional<int> stored(int from, int to) {
    const int* v = dns::person_at(from).loyalty.find(to);
    return v ? std::optional<int>(*v) : std::nullopt;
}

// Every draw at the low end of its range, or (highest) at the high end, while it lives.
class draws_at {
public:
    // Create it after the stage and the family are set up: from here on every draw comes from the
    // fixed source, including those of setup code.
    explicit draws_at(bool highest) {
        if (highest)
            platform::install_random(std::make_unique<highest_source>());
        else
            platform::install_random(std::make_unique<lowest_source>());
    }
    ~draws_at() { platform::install_random(nullptr); }

private:
    struct lowest_source final : platform::random_source {
        float value() override { return 0.0f; }
        // With a below b the low end is a. For reversed bounds it is b + 1, so range(5, 2) gives
        // 3.
        int range(int a, int b) override { return a < b ? a : b + 1; }
        float range_float(float a, float) override { return a; }
    };
};

std::string row(int id) { return "list/rect/content/bt" + std::to_string(id); }

TEST(feelings, the_editor_shows_the_stored_values_and_writes_every_non_zero_row_through_the_clamps) {
    editor_stage s;
    s.cast(5);
    s.start();
    dns::person_at(1).job(1);  // the ruler
    addp::cjobnum();
    person& p = dns::person_at(2);
    // Only 3 and 5 get an entry; person 4 has none and is expected to appear as 0.
    p.loyalty.set(3, 7);
    p.loyalty.set(5, 12);
    addp::showperson(2);
    s.click("bt1");
    EXPECT_TRUE(s.ui.is_shown(editor_stage::at("list")));
    // Nobody has a row toward themselves.
    EXPECT_EQ(s.ui.try_find(editor_stage::at(row(2))), nullptr);
    EXPECT_EQ(s.text(row(3)), addp::rename(3));
    EXPECT_EQ(s.text(row(3) + "/InputField"), "7");
    EXPECT_EQ(s.text(row(4) + "/InputField"), "0");

    s.type(row(1) + "/InputField", "150");   // toward the ruler: up to 130
    s.type(row(3) + "/InputField", "-150");
    s.type(row(5) + "/InputField", "4x");    // not a whole number: left as it was, named in the log
    platform::log_capture log;
    s.click("list/savebt");
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("list")));
    EXPECT_EQ(stored(2, 1), 130);
    // Each write is mirrored: the target's reloyalty holds the same value under the holder's id.
    EXPECT_EQ(dns::person_at(1).reloyalty.get_or(2, 0), 130);
    EXPECT_EQ(stored(2, 3), -100);
    EXPECT_EQ(stored(2, 5), 12);
    EXPECT_TRUE(log.contains(addp::rename(5)));
    EXPECT_EQ(stored(2, 4), std::nullopt);  // a row of 0 is never written

    // Over 100 toward anyone else; a 0 typed over a stored value leaves it.
    s.click("bt1");
    s.type(row(4) + "/InputField", "150");
    s.type(row(3) + "/InputField", "0");
    s.click("list/savebt");
    EXPECT_EQ(stored(2, 4), 100);
    EXPECT_EQ(stored(2, 3), -100);
}

TEST(feelings, tag_6_damps_a_rise_typed_in_and_takes_a_fall_in_full) {
    editor_stage s;
    s.cast(3);
    s.start();
    person& p = dns::person_at(2);
    p.tags.add(6);
    p.loyalty.set(3, 10);
    p.loyalty.set(1, 10);
    addp::showperson(2);
    s.click("bt1");
    s.type(row(3) + "/InputField", "50");
    s.type(row(1) + "/InputField", "-20");
    s.click("list/savebt");
    // The rise from 10 to 50 is 40, of which 0.7 counts: 10 + 28 = 38. The fall from 10 to -20 is
    // not scaled.
    EXPECT_EQ(stored(2, 3), 38);
    EXPECT_EQ(stored(2, 1), -20);
}

TEST(feelings, the_consistency_pass_copies_legal_children_and_ages_living_parents) {
    editor_stage s;
    s.cast(8);
    s.start();
    auto set = [](int id, int age, int fa, int mo) {
        person& p = dns::person_at(id);
        p.age(age);
        p.fa(fa);
        p.mo(mo);
    };
    set(3, 40, -1, -1);
    set(4, 39, -1, -1);
    set(5, 60, -1, -1);
    dns::person_at(5).live(false);
    set(6, 22, 3, 4);  // father 18 years older: left; mother 17: made 18
    set(7, 50, 5, -1); // a dead father older by nothing: untouched
    // The pass replaces cds0 by what cds holds: person 3 loses 8 and gains 6, and person 8, whose
    // cds is empty, ends with an empty cds0.
    dns::person_at(3).cds.add(6);
    dns::person_at(3).cds0.add(8);
    dns::person_at(8).cds0.add(2);
    s.click("lovebt");
    EXPECT_EQ(dns::person_at(3).age(), 40);
    // The child is 22, so a living parent must be at least 22 + 18 = 40. The mother rises from 39
    // and the father at 40 already meets it.
    EXPECT_EQ(dns::person_at(4).age(), 40);
    EXPECT_EQ(dns::person_at(5).age(), 60);
    EXPECT_EQ(std::vector<int>(dns::person_at(3).cds0.begin(), dns::person_at(3).cds0.end()), std::vector<int>{6});
    EXPECT_TRUE(dns::person_at(8).cds0.empty());
}

TEST(feelings, prestige_from_age_and_skills_spans_its_draws) {
    for (const bool highest : {false, true}) {
        editor_stage s;
        s.cast(1);
        s.start();
        person& p = dns::person_at(1);
        p.age(40);
        p.skill0(50);
        p.skill1(50);
        draws_at ends(highest);
        s.click("setprebt");
        EXPECT_FLOAT_EQ(p.pre(), highest ? 60.0f : 22.0f);
        EXPECT_EQ(s.text("text6/InputField"), highest ? "60" : "22");  // the form shows it, so Save keeps it
    }
}

// ---- kinship seeding: small families, the value one person ends with toward another at both ends of the draws.

struct kin_case {
    const char* name;
    // Builds the family on persons 1..9 (all alive, no ruler); answers the pair (seeded, target).
    std::function<std::pair<int, int>(world_builder&)> build;
    // The bounds fit a base plus a draw from -10 to 9, truncated toward zero: 3.5 gives -6.5 and
    // 12.5, kept as -6 and 12.
    int lowest, highest;
};

person& at(int id) { return dns::person_at(id); }

const kin_case kin_cases[] = {
    {"rules 22 and 23: a child of the mentor's parent, 3.5 truncated", [](world_builder&) {
         // The walk goes from 1 to the mentor 2, to that one's father 3, and down to the other
         // child 4.
         at(1).ma(2);
         at(2).fa(3);
         at(3).cds.add(2);
         at(3).cds.add(4);
         return std::pair{1, 4};
     }, -6, 12},
    {"rule 35: the mentor of a child's partner, 12.8 truncated", [](world_builder&) {
         // The walk goes from 1 to the child 2, to the partner 3, to the mentor 4.
         at(1).cds.add(2);
         at(2).par(3);
         at(3).ma(4);
         return std::pair{1, 4};
     }, 2, 21},
    {"a full sibling through both parents: 30 twice", [](world_builder&) {
         at(1).fa(2);
         at(1).mo(3);
         at(4).fa(2);
         at(4).mo(3);
         // Both parents list both children, so 4 is met once through each parent and the two
         // amounts add up: 20 + 20 at the low end, 39 + 39 at the high end.
         for (int parent : {2, 3})
             for (int c : {1, 4}) at(parent).cds.add(c);
         return std::pair{1, 4};
     }, 40, 78},
    {"a mentor who is also the father: 80, then 70 more, held at 100", [](world_builder&) {
         // Even the lowest draws give 70 + 60 = 130, so the cap of 100 decides at both ends.
         at(1).fa(2);
         at(1).ma(2);
         at(2).apps.add(1);
         at(2).cds.add(1);
         return std::pair{1, 2};
     }, 100, 100},
    {"the father's mentor when it is also one's own is reached as the mentor only", [](world_builder&) {
         // Person 3 is linked to 1 twice, directly and through the father. Only the direct link
         // counts, 70 with its draw, hence 60 to 79; adding the second would exceed this.
         at(1).fa(2);
         at(1).ma(3);
         at(2).ma(3);
         return std::pair{1, 3};
     }, 60, 79},
};

TEST(feelings, kinship_seeding_by_rule) {
    for (const kin_case& c : kin_cases)
        for (const bool highest : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (highest ? ", highest draws" : ", lowest draws"));
            // No cast is made here, so the world is empty and the builder's nine persons get the
            // ids 1 to 9 the families use.
            editor_stage s;
            s.start();
            world_builder w;
            for (int k = 0; k < 9; ++k) w.add(k % 2 ? 3 : 4, 40);
            const auto [from, to] = c.build(w);
            draws_at ends(highest);
            addp::setlo0(at(from));
            EXPECT_EQ(stored(from, to), highest ? c.highest : c.lowest);
            EXPECT_EQ(at(to).reloyalty.get_or(from, 0), *stored(from, to));
        }
}

TEST(feelings, the_whole_cast_seeding_keeps_the_preset_ids_and_gives_the_lonely_a_loyalty_toward_person_1) {
    for (const bool highest : {false, true}) {
        editor_stage s;
        s.start();
        world_builder w;
        // Three hundred persons, so that the preset id 288 exists beside ordinary ones.
        for (int k = 0; k < 300; ++k) w.add(3, 30);
        // Persons 2 and 288 are preset ids: their entries must survive the pass, while the similar
        // entry of person 10 must go.
        at(2).loyalty.set(5, 3);
        at(288).loyalty.set(5, 4);
        at(10).loyalty.set(5, 9);  // emptied: 10 has no kin
        at(20).tags.add(6);
        at(21).live(false);
        draws_at ends(highest);
        s.click("setlobt");
        EXPECT_EQ(at(2).loyalty.keys(), std::vector<int>{5});
        EXPECT_EQ(at(288).loyalty.keys(), std::vector<int>{5});
        EXPECT_EQ(at(1).loyalty.size(), 0u);
        EXPECT_EQ(at(10).loyalty.keys(), std::vector<int>{1});
        EXPECT_EQ(stored(10, 1), highest ? 39 : 20);
        // The same draws as for person 10, scaled: 20 * 0.7 = 14, and 39 * 0.7 = 27.3, truncated
        // to 27.
        EXPECT_EQ(stored(20, 1), highest ? 27 : 14);  // tag 6: 0.7 of the rise
        EXPECT_TRUE(at(21).loyalty.empty());          // the dead are left with an empty map
    }
}

}  // namespace

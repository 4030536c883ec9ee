// The game playing itself: a 120-month soak with every month's checks, and two 24-month golden runs whose figures
// are compared with stored files, one answering the month's dialogs only, one where the ruler also acts. A change
// of the game's behaviour shows as a diff of a golden file; review it and update the file on purpose
// (VYR_UPDATE_GOLDEN=1 writes it) in a commit of its own that says why.
#include <gtest/gtest.h>

#include <cstdio>

#include "fixtures/action_policy.h"
#include "fixtures/autoplay.h"
#include "fixtures/golden.h"
#include "fixtures/records.h"
#include "platform/error.h"
#include "rules/world/children.h"
#include "shell/namedcall.h"
#include "turn/calls.h"
#include "world/holders.h"
#include "world/dns.h"

namespace {

const char* const golden_file = "tests/long/autoplay/golden_24.txt";
const char* const actions_golden_file = "tests/long/autoplay/golden_actions_24.txt";

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

long long history_records() {
    long long n = 0;
    for (const auto& [id, p] : dns::persons) n += static_cast<long long>(p->history.size());
    return n;
}

// Every month's checks: nothing reached an error report, the world is whole, and the month's save loads back
// equal. A reign's end shows the ending's chooser, which the game saves nothing under: the next reign saves again.
std::string month_problems(autoplay& game) {
    std::string problems = join(game.reports()) + join(game.check_world());
    if (problems.empty() && !game.reign_over()) problems = game.save_and_reload();
    return problems;
}

TEST(Autoplay, TenYearsWithTheFullCastKeepTheWorldWholeAndEveryMonthsSaveLoadsBack) {
    autoplay game(20240611);
    game.new_game();
    long long records = 0;
    for (int m = 0; m < 120; ++m) {
        if (game.reign_over()) game.next_reign();  // ten years may see a succession
        // Records stay with their owners (the month's own list is emptied when its log is shown), so the growth
        // of every person's history is the month's count.
        const long long before = history_records();
        const month_figures f = game.play_month();
        const long long written = history_records() - before;
        records += written;
        std::printf("%s  history %5lld\n", f.line().c_str(), written);
        ASSERT_EQ(month_problems(game), "") << "month " << f.number;
    }
    std::printf("history records per month: %lld on average over 120 months\n", records / 120);
    for (const auto& [panel, times] : game.answered()) std::printf("answered %-18s %d\n", panel.c_str(), times);
}

int answered(const autoplay& game, const std::string& panel) {
    for (const auto& [name, times] : game.answered())
        if (name == panel) return times;
    return 0;
}

TEST(Autoplay, TheMonthsNamingAndSentenceAreAnsweredAndTheQueueGoesOn) {
    autoplay game(11);
    game.new_game();
    // A newborn of the ruler and a conviction wait at the head of the month's queue.
    const int r = dns::kingid();
    const person& ruler = dns::person_at(r);
    int other = -1, accused = -1;
    for (int id : dns::liveperson) {
        const person& p = dns::person_at(id);
        if (other == -1 && p.sex() != ruler.sex() && p.age() >= 18) other = id;
        if (accused == -1 && p.jobl() > 0 && p.age() >= 18 && p.age() < 50) accused = id;
    }
    ASSERT_TRUE(other != -1 && accused != -1);
    const int child = ruler.sex() == 4 ? dns::creatson(other, r, 4, -1, -1) : dns::creatson(r, other, 4, -1, -1);
    ASSERT_NE(child, -1);
    dns::events.push_back({28, other, child});
    dns::events.push_back({36, 2, -1, accused, 1});
    game.play_month();
    EXPECT_EQ(answered(game, "rename"), 1);
    EXPECT_GE(answered(game, "punish"), 1);
    EXPECT_TRUE(dns::person_at(child).namels());
    EXPECT_TRUE(has_record_of_type(dns::person_at(accused), 415));
    EXPECT_EQ(join(game.reports()), "");
    EXPECT_EQ(join(game.check_world()), "");
    EXPECT_EQ(game.save_and_reload(), "");
    game.play_month();  // and the next month runs as usual
    EXPECT_EQ(join(game.reports()), "");
}

TEST(Autoplay, TwoYearsFromAFixedSeedMatchTheGoldenFile) {
    autoplay game(7);
    game.new_game();
    std::string lines;
    for (int m = 0; m < 24; ++m) lines += game.play_month().line() + "\n";
    const golden g = compare_golden(golden_file, lines);
    if (g.written) GTEST_SKIP() << "golden file written: " << golden_file;
    EXPECT_EQ(g.difference, "") << "the game's behaviour changed from this month on; if that is meant, rewrite "
                                << golden_file << " with VYR_UPDATE_GOLDEN=1 in a commit that says why";
}

// A turn driver no longer bound by name would leave the player's next-month button dead: the harness fails then
// instead of playing on (or skipping its goldens).
TEST(Autoplay, AMonthWithoutItsBoundTurnDriverFails) {
    autoplay game(3);
    game.new_game();
    root::unregister_call("shownext");
    std::string failure;
    try {
        game.play_month();
    } catch (const game_error& e) {
        failure = e.what();
    }
    root::register_turn_calls();
    EXPECT_NE(failure.find("\"shownext\" is not bound"), std::string::npos) << failure;
}

TEST(Autoplay, AnOfficialWhoStrikesAtTheSummonsIsSentenced) {
    autoplay game(11);
    game.new_game();
    // One grown official at court turns against the ruler: the summons seeks out the disloyal.
    const int king = dns::kingid();
    int rebel = -1;
    for (int id : dns::liveperson) {
        person& p = dns::person_at(id);
        if (p.live() && p.pos() == 0 && p.jobl() > 0 && p.age() >= 20 && !p.ishougong() && !p.bahu()) {
            rebel = id;
            break;
        }
    }
    ASSERT_NE(rebel, -1);
    dns::person_at(rebel).setloyalty(king, -60, false, false);
    action_policy ruler(5);
    taken_actions total;
    for (int round = 0; round < 200 && total.attacks == 0; ++round) total += ruler.act();
    ASSERT_GT(total.attacks, 0) << "nobody struck in " << total.summons << " summons";
    EXPECT_EQ(total.sentences, total.attacks);
    EXPECT_TRUE(has_record_of_type(dns::person_at(rebel), 415));  // the sentence's record on the attacker
    game.play_month();  // and the month runs on what the sentence left
    EXPECT_EQ(month_problems(game), "");
}

TEST(Autoplay, TwoYearsOfTheRulersOwnActionsKeepTheWorldWholeAndMatchTheirGoldenFile) {
    autoplay game(7);
    action_policy ruler(103);
    game.new_game();
    std::string lines;
    taken_actions total;
    for (int m = 0; m < 24; ++m) {
        if (game.reign_over()) game.next_reign();
        const taken_actions taken = ruler.act();
        total += taken;
        const month_figures f = game.play_month();
        lines += f.line() + "  " + taken.line() + "\n";
        ASSERT_EQ(month_problems(game), "") << "month " << f.number;
    }
    // Two years take every kind of action, and some of them come to something (a strike is rarer: see above).
    EXPECT_GT(total.summons, 0);
    EXPECT_GT(total.gifts, 0);
    EXPECT_GT(total.rebukes, 0);
    EXPECT_GT(total.offers, 0);
    EXPECT_GT(total.visits, 0);
    EXPECT_GT(total.banquets, 0);
    EXPECT_GT(total.taken_in + total.nights, 0);
    EXPECT_GT(total.told, 0);
    const golden g = compare_golden(actions_golden_file, lines);
    if (g.written) GTEST_SKIP() << "golden file written: " << actions_golden_file;
    EXPECT_EQ(g.difference, "") << "the game's behaviour changed from this month on; if that is meant, rewrite "
                                << actions_golden_file << " with VYR_UPDATE_GOLDEN=1 in a commit that says why";
}

}  // namespace

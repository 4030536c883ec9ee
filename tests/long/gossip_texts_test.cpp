// Every gossip wording reads the same from one build to the next: each type, told by every person of a small
// court (and by nobody), about every choice of persons (and nobody), under three sets of feelings on both sides
// of the thresholds, in the game's own text table, digested per type against a committed list. A line names a
// type, how many of its records gave words and the MD5 of everything told (nothing and failures included). A
// change of the wordings that is meant rewrites the list (VYR_UPDATE_GOLDEN=1) in a commit that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/golden.h"
#include "fixtures/world_builder.h"
#include "long/composer_court.h"
#include "long/fuzz_mutator.h"
#include "platform/crypto.h"
#include "platform/log.h"
#include "texts/gossip/gossip.h"
#include "world/dns.h"
#include "world/init.h"
#include "world/person.h"

namespace {

const char* const reference_file = "tests/long/gossip_texts.txt";
constexpr int nobody = 77;

std::string told(int teller, const std::vector<int>& record) {
    const maybe_segments words = gossip::re(teller, record);
    if (!words) return "-\n";
    std::string out;
    for (const std::string& s : *words) out += s + "|";
    return out + "\n";
}

TEST(GossipTexts, EveryWordingReadsAsItDid) {
    world_builder w;
    composer_court(w);
    auto saved = std::move(dns::af);
    dns::af = {};
    dns::load_texts();
    const std::vector<int> persons{1, 2, 3, 4, 5, 6, nobody};
    std::vector<std::string> per_type(166);
    platform::log_capture quiet;
    for (std::uint32_t seed : {3u, 17u, 59u}) {
        fuzz_mutator m(seed);
        for (int id = 1; id <= 6; ++id)
            for (int toward = 1; toward <= 6; ++toward) {
                dns::person_at(id).loyalty.set(toward, static_cast<int>(m.below(120)) - 40);
                dns::person_at(id).love.set(toward, static_cast<int>(m.below(160)) - 20);
            }
        for (int type = -1; type <= 164; ++type) {
            std::string& text = per_type[static_cast<size_t>(type + 1)];
            for (int teller : persons) {
                text += told(teller, {6, type});
                for (int a : persons) {
                    text += told(teller, {6, type, a});
                    for (int b : persons) {
                        text += told(teller, {6, type, a, b});
                        for (int c : persons) text += told(teller, {6, type, a, b, c, 9});
                    }
                }
            }
        }
    }
    std::string lines;
    for (size_t i = 0; i < per_type.size(); ++i) {
        int words = 0;
        for (size_t at = 0; (at = per_type[i].find('\n', at)) != std::string::npos; ++at)
            words += at == 0 || per_type[i][at - 1] != '-';
        const std::string& t = per_type[i];
        lines += std::to_string(static_cast<int>(i) - 1) + " " + std::to_string(words) + " " +
                 platform::md5_hex(platform::byte_view(reinterpret_cast<const std::uint8_t*>(t.data()), t.size())) +
                 "\n";
    }
    dns::af = std::move(saved);
    const golden g = compare_golden(reference_file, lines);
    if (g.written) GTEST_SKIP() << "reference written: " << reference_file;
    EXPECT_EQ(g.difference, "") << "a gossip wording changed (type, records with words, digest); if that is meant, "
                                << "rewrite " << reference_file << " with VYR_UPDATE_GOLDEN=1 in a commit that says why";
}

}  // namespace

// Makes the aged worlds the benchmarks load (or finds them kept), and says what each holds: `aged_worlds` makes
// every listed age (the oldest keeps the younger on the way), `aged_worlds 240` only that one. With `--play N`
// each world then plays N months and the memory the process held at most and holds after the last save are
// printed ("name value" lines, read by scripts/bench).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "aged_world.h"
#include "process_memory.h"
#include "platform/log.h"
#include "world/dns.h"

int main(int argc, char** argv) {
    platform::log_silence quiet;
    std::vector<int> ages;
    int play = 0;
    for (int k = 1; k < argc; ++k) {
        if (std::string(argv[k]) == "--play" && k + 1 < argc)
            play = std::atoi(argv[++k]);
        else
            ages.push_back(std::atoi(argv[k]));
    }
    if (ages.empty()) ages.assign(std::rbegin(bench::aged_months), std::rend(bench::aged_months));
    try {
        for (int months : ages) {
            bench::aged_world& w = bench::aged_world::of_age(months);
            size_t loyalties = 0;
            for (const auto& [id, p] : dns::persons)
                if (p->live()) loyalties += p->loyalty.size();
            std::printf("months %d  living %zu  records %zu  loyalty entries per living %.0f  in %s\n",
                        bench::aged_world::months_played(months), dns::liveperson.size(), dns::persons.size(),
                        static_cast<double>(loyalties) / static_cast<double>(dns::liveperson.size() + 1),
                        bench::aged_world::folder(months).c_str());
            for (int m = 0; m < play; ++m) {
                if (w.game.reign_over()) w.game.next_reign();
                w.game.run_month();
            }
            if (play > 0) {
                std::printf("peak_rss_kb_%d %ld\n", months, bench::status_kb("VmHWM"));
                std::printf("current_rss_kb_%d %ld\n", months, bench::status_kb("VmRSS"));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "aged_worlds: %s\n", e.what());
        return 1;
    }
    return 0;
}

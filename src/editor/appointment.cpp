// The automatic appointment of the office map and the office picker of the form.
#include <algorithm>
#include <vector>

#include "editor/editor.h"
#include "editor/office_map.h"
#include "editor/pickers.h"
#include "platform/log.h"
#include "world/dns.h"

namespace addp {
namespace {

// Both ends are included: 13 and 165 pass, while the province posts from 300 and the army posts
// from 2000 that choosejob offers do not.
bool central(int jobcode) { return jobcode >= 13 && jobcode <= 165; }

// Not yet in office, not person 81, and not the partner of someone in office (an earlier choice of this run
// counts). A partner id without a record is no partner.
bool eligible(const person& p) {
    // The job test is what takes a person out of the running once appoint has placed them, so
    // autojob can search the same candidate list again without removing anyone.
    if (p.job() > 0 || p.id() == 81) return false;
    const person* partner = dns::find_person(p.par());
    return p.par() == -1 || !partner || partner->job() <= 0;
}

// Both records have to change together: eligible reads the job from the person, while dns::jobp
// lists the holders by office.
void appoint(person& p, int jobcode) {
    p.job(jobcode);
    dns::jobp.obtain(jobcode).add(p.id());
}

struct post {
    int code, level, weight, seats;
};

// Heaviest post first. The sort is stable, so posts of equal weight keep the order of
// dns::jobstate and a run gives the same result for the same world.
std::vector<post> posts_by_weight() {
    std::vector<post> posts;
    for (const auto& [code, entry] : dns::jobstate) posts.push_back({code, entry[0], entry[1], entry[3]});
    std::stable_sort(posts.begin(), posts.end(), [](const post& a, const post& b) { return a.weight > b.weight; });
    return posts;
}

// Most influential first, ties in registry order. The pointers are borrowed from dns::persons, so
// no person may be removed while the list is in use.
std::vector<person*> candidates_by_influence() {
    std::vector<person*> out;
    for (const auto& [id, p] : dns::persons)
        if (p->live() && p->age() >= 18 && p->job() == 0 && p->pjob() <= 79) out.push_back(p.get());
    std::stable_sort(out.begin(), out.end(), [](const person* a, const person* b) { return a->geteff() > b->geteff(); });
    return out;
}

}  // namespace

void autojob() {
    const std::vector<post> posts = posts_by_weight();
    const std::vector<person*> candidates = candidates_by_influence();
    cjobnum();

    // The upper posts to half strength, until five are placed.
    int placed = 0;
    bool every_post = true;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const post& job = posts[i];
        if (!central(job.code) || job.level > 7) continue;
        // Half is rounded down, but a single seat stays one: 1 seat gives 1, 5 seats give 2, and 0
        // seats give 0. Holders already in office count towards the target.
        const int target = job.seats < 2 ? job.seats : job.seats / 2;
        for (int want = target - holder_count(job.code); want > 0; --want) {
            // Searched from the top each time, because every appointment can rule out its holder's
            // partner as well as the holder.
            const auto it = std::find_if(candidates.begin(), candidates.end(), [](const person* p) { return eligible(*p); });
            if (it == candidates.end()) continue;
            appoint(**it, job.code);
            ++placed;
        }
        // Tested only after a post has reached its target, so the total can pass five: with 4
        // placed, a post that wants 3 more ends the loop at 7.
        if (placed >= 5) {
            every_post = i + 1 == posts.size();
            break;
        }
    }

    // The rest evenly: each eligible candidate to the first post holding exactly `fill` others with a free seat.
    int fill = 0;
    int handled = 0;
    for (person* p : candidates) {
        if (!eligible(*p)) {
            ++handled;
            continue;
        }
        // No level limit applies here, so lower central posts take part too. With fill at 0 only
        // empty posts match, heaviest first; a post already holding 2 of its 3 seats waits until
        // fill reaches 2.
        const auto free_post = std::find_if(posts.begin(), posts.end(), [fill](const post& job) {
            const int held = holder_count(job.code);
            return central(job.code) && held == fill && held < job.seats;
        });
        if (free_post == posts.end()) {
            ++fill;
            continue;
        }
        appoint(*p, free_post->code);
        ++handled;
    }
    if (every_post || handled < static_cast<int>(candidates.size()))
        platform::log("addp", "没人了" + std::to_string(handled) + "_" + std::to_string(candidates.size()));
}

void choosejob() {
    const person* shown = dns::find_person(infoid);
    if (!shown) return;
    const int id = shown->id();
    cjobnum();
    open_list();
    auto offer = [id](int jobcode, const std::string& label) {
        add_list_row(jobcode, label, [id, jobcode] {
            dns::person_at(id).job(jobcode);
            close_list();
            selfview("text7/Button/Text").set_text(rejob(jobcode));
        });
    };
    for (const auto& [code, entry] : dns::jobstate) {
        if (code > 148) continue;
        // A seat count of 0 means no limit in this picker, whereas autojob never fills such a
        // post.
        if (entry[3] >= 1 && holder_count(code) >= entry[3]) continue;
        offer(code, text("job" + std::to_string(code)) + " " + std::to_string(entry[0]));
    }
    for (int p = 1; p <= 9; ++p)
        if (holder_count(100 * p + 200) == 0) offer(100 * p + 200, text("province" + std::to_string(p)) + text("job200"));
    for (int a = 0; a <= 1; ++a)
        if (holder_count(100 * a + 2000) == 0) offer(100 * a + 2000, text("army" + std::to_string(a)) + text("job2000"));
}

}  // namespace addp

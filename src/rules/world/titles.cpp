/*
 * Turns a title number into words: the number falls into a range, and each range has its own key
 * prefix and base. rejobints covers all the ranges and hands posts to rejob0 and palace ranks to
 * repjob. rejobints and rejob0 turn a failure into an empty string, while repjob and the bare-rank
 * branch of rejob let a missing text reach the caller.
 */
#include "rules/world/titles.h"

#include <exception>

#include "platform/log.h"
#include "world/dns.h"

namespace dns {
namespace {

// The text of prefix + n; a missing one names its key.
std::string text(const std::string& prefix, int n) {
    const std::string key = prefix + std::to_string(n);
    if (const std::string* t = af.find(key)) return *t;
    throw game_error("missing text " + key);
}

// A blank, the grade word of the level of post template t and "pin".
std::string grade_of(int t) { return " " + text("n", jobstate.at(t)[0]) + af.at("pin"); }

}  // namespace

std::string rejobints(int job, int sex) {
    try {
        if (job < 10000) return rejob0(job, false);
        if (job <= 10999) return repjob(job - 10000, sex);
        if (job <= 19999) return text("pjob", job - 12000);  // punished ranks: 11999 is -1, 11998 is -2
        if (job <= 21000) return text("jobb", job - 20000);
        if (job <= 29999) return text("jobg", job - 21000);
        if (job <= 30109) return text("fjob", job - 30000);
        // The last digit picks the suffix and the rest is a post: 32013 gives rejob0(201) and
        // fjobs3.
        if (job <= 59999) return rejob0((job - 30000) / 10, false) + text("fjobs", job % 10);
        if (job <= 61000) return text("jobb", (job - 60000) / 10) + text("fjobs", (job - 60000) % 10);
        return text("jobg", (job - 61000) / 10) + text("fjobs", (job - 61000) % 10);
    } catch (const std::exception&) {
        return "";
    }
}

std::string rejob0(int job, bool withp) {
    try {
        if (job <= 199 && jobstate.contains(job)) return text("job", job) + (withp ? grade_of(job) : "");
        if (job >= 200 && job <= 1999) {
            // Local posts: province p's posts are 100 * (p + 2) + template offset.
            const int p = (job - 200) / 100;
            // Folds the post back onto province 0: 1234 gives p 10 and t 234, so the words are
            // province10 and job234.
            const int t = job - 100 * p;
            return text("province", p) + text("job", t) + (withp ? grade_of(t) : "");
        }
        // Reached by numbers below 200 that jobstate lacks, so no grade is looked up.
        if (job < 2000) return job >= 1 && job <= 3 ? text("job", job) : af.at("job0");
        const int a = (job - 2000) / 100;
        const int t = job - 100 * a;
        return text("army", a) + text("job", t) + (withp ? grade_of(t) : "");
    } catch (const std::exception& e) {
        platform::log("rejob0", std::to_string(job) + ": " + e.what());
        return "";
    }
}

std::string repjob(int pjob, int sex) {
    // The sex becomes part of the key: rank 13 with sex 4 reads pjob13_4.
    if (pjob == 13 || pjob == 81 || pjob == 91) return af.at("pjob" + std::to_string(pjob) + "_" + std::to_string(sex));
    return text("pjob", pjob);
}

std::string rejob(int job, int jobl, bool withp) {
    if (job != 0 || jobl < 1) return rejob0(job, withp);
    // The rank itself serves as the grade here, without jobstate.
    return text("jobb", jobl) + (withp ? " " + text("n", jobl) + af.at("pin") : "");
}

}  // namespace dns

#pragma once
// Office queries on top of the office chart: post templates, levels and weights, staffing, departments and their
// holders, cooperation and efficiency, and who may be appointed. Department codes (jobt): 1 to 11 the chart's
// departments, 100 + p the command of province p, 200 + a the command of army a.
#include <array>
#include <vector>

namespace dns {

// ---- posts ----

// The template post whose chart row serves job: a local post 200-1999 uses 200 + job % 100, an army post from
// 2000 uses 2000 + job % 100, anything below 200 is its own template.
int rejobstate(int job);
// The chart row (level, weight, score, seats, grade) of job's template; a template without a row throws.
const std::array<int, 5>& chart_row(int job);
// Level and weight of job's template; 0 for every code below 11. A template without a chart row throws.
int getjobl(int job);
int getjobe(int job);
// The weight of a whole position: office (or a rank without post) plus palace rank.
int jobeff(int job, int pjob, int jobl);
// Staffing of post k: 4 no holder, 3 under half the seats, 2 under the seats, 1 full with no seats, 0 full.
// Registers an empty holder set for a post without one.
int jobshort(int k);

// ---- departments ----

// The department whose rows hold job, -1 when none.
int getjobt(int job);
// Living, present holders of department jobt's posts (or of posts jobt to jobt + 99 for jobt above 199).
std::vector<int> getdepart(int jobt);
// Holders of department jobt's posts (no liveness test); with h only posts of level 5 or better; with withgov the
// holders of departments 1 to 3 at level 5 or better follow.
std::vector<int> rejobtp(int jobt, bool h, bool withgov);
// Holders of departments 1 to 3 at level 5 or better.
std::vector<int> rejobtp0();
// Head of department jobt (below 300; a random head post where there are several) or holder of post jobt; -1 when
// absent or not living and present.
int getjobtboss(int jobt);

// ---- cooperation and efficiency ----

// Cooperation of a department or command, 0 to 1.
float getofficeco(int jobt);
// Efficiency of a department or command (not capped).
float getofficeeff(int jobt);
// The cooperation and efficiency the rules apply for department jobt.
float getofficecoforuse(int jobt);
float getofficeeffforuse(int jobt);

// ---- appointment ----

// Whether person id may be given a post; an unknown id throws.
bool cansetjob(int id);
// Whether a married person with a living spouse holds an office graded type (0 level 1-5, 1 below 5, 2 any).
bool checkwifejob(int id, int type);

}  // namespace dns

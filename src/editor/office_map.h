#pragma once
// The editor's office tools: the office map ("jobmap": the chart drawn department by department, each post with
// its holders, a holder removed by a click), the automatic appointment of its "autobt", and the office picker of
// the form. They write only person::job and the holder map dns::jobp, which they rebuild from the records first.
#include <string>

namespace addp {

// ---- office_map.cpp ----
// "jobbt": shows the map, binds its two buttons, lays the chart out and fills it.
void showjobmap();
// The chart's layout: departments side by side, posts in columns 330 apart, single-post top rows centred.
void setjobmap();
// A department title at (x, y) of the chart.
void addjt(int department, int x, int y);
// A post button at (x, y) with a holder list of its seats; a click on a full post is logged.
void addjbt(int jobcode, int x, int y);
// Holder map rebuilt; titles, captions and holder buttons filled anew.
void refreshjobmap();
// "<post> <level>品 <holders>/<seats>".
std::string rejobbtt(int jobcode);
// The department's name with its skill and loyalty figures (seat-weighted means, 0 to 100).
void cjobtitle(int department);
// dns::jobp rebuilt from every record, living or not: a set for every chart code, and one per full local code.
void cjobnum();
// What a click on a post with a free seat does: nothing yet.
void choosepforjob(int jobcode);

// ---- appointment.cpp ----
// Fills the central posts 13 to 165 from the adults without office, the most influential first: the upper posts
// to half strength, then the rest evenly. A shortage is logged ("没人了").
void autojob();
// "text7/Button": the offices the shown person may take (central posts with a free seat, unheld province and
// army heads); a choice sets its office.
void choosejob();

// The number of holders under jobcode in dns::jobp, 0 without a set.
int holder_count(int jobcode);

}  // namespace addp

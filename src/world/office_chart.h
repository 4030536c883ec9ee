#pragma once
// The office chart: the departments of the court (dns::jobc), one row per post (dns::jobstate: level, weight,
// score, seats, grade) and one row per rank (dns::pjobstate: level, weight, score, seats). The chart is the same
// in every game and is not saved.
namespace dns {

// Builds the chart into jobc, jobstate and pjobstate. A second run rewrites the same values; rows keep their
// places in the maps' order.
void setjobstate();
// Rebuilds jobcindex from jobc (setjobstate does; so must anything else that writes jobc). A negative post code
// is bad chart data and throws.
void index_jobc();

}  // namespace dns

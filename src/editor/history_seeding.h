#pragma once
// The start histories of the preset cast: every person's first history record (where it comes from and how) and
// every person's home province but person 1's. The founding group has fixed ones; the others follow their
// father's line, their mother's, or a draw. Each run appends a new set of records.
namespace addp {

// Answers how many persons were given a record.
int sethis();

}  // namespace addp

#pragma once
// The person flags (person::flags) by name: small int marks of events and states, each set and read by the rules
// that name it. The tags (person::tags), lasting traits, are numbered on their own. The numbers are saved ("_f").

namespace mark {

// Has met the current ruler: the first-meeting reactions run once; a new ruler's accession clears it for all.
inline constexpr int met_ruler = 0;
// The child being carried has its other parent in par0.
inline constexpr int other_parent_in_par0 = 1;
// Banquet marks, kept only for one outcome: singled out by a tie from the past (no romance for this guest).
inline constexpr int banquet_tie = 2;
// Fell for the ruler or for someone at a gathering (no further romance for this guest).
inline constexpr int banquet_romance = 3;
// Had an outcome at this banquet: left out of what follows.
inline constexpr int banquet_outcome = 4;
// Has shared the ruler's bed.
inline constexpr int shared_bed = 5;
// Was pregnant when the memory was lost.
inline constexpr int pregnant_at_memory_loss = 6;

// Month marks (cleared by the monthly person update): received a gift this month.
inline constexpr int gift_this_month = 7;
// Rebuked by the ruler this month.
inline constexpr int rebuked_this_month = 8;
// Petitions were filed against this favourite this month.
inline constexpr int petitioned_against = 9;
// The same number on a record that is not alive: merged into the record toid.
inline constexpr int merged_away = 9;
// Has recommended someone this month.
inline constexpr int recommended_this_month = 60;
// Has given the ruler the birthday greeting this month.
inline constexpr int birthday_greeting_this_month = 61;
// Has been taught this month.
inline constexpr int taught_this_month = 62;

// Pregnancy (tag 18): month 1 to month 10, one mark at a time.
inline constexpr int pregnancy_month1 = 10;
inline constexpr int pregnancy_month2 = 11;
inline constexpr int pregnancy_month3 = 12;
inline constexpr int pregnancy_month4 = 13;
inline constexpr int pregnancy_month5 = 14;
inline constexpr int pregnancy_month6 = 15;
inline constexpr int pregnancy_month7 = 16;
inline constexpr int pregnancy_month8 = 17;
inline constexpr int pregnancy_month9 = 18;
inline constexpr int pregnancy_month10 = 19;
// Has just given birth.
inline constexpr int just_gave_birth = 20;

// A march order, given with a victory report: the first monthly update turns it into the second month's mark.
inline constexpr int march_order = 21;
// The second month of a march order: the next monthly update moves the person to a border province.
inline constexpr int march_order_due = 22;
// Sent away from a banquet.
inline constexpr int sent_away = 23;
// A twin born apart from the other.
inline constexpr int twin_born_apart = 24;
// A newborn exchanged at birth.
inline constexpr int exchanged_at_birth = 25;
// Was given a negative palace rank; the next monthly update turns it into disgrace_spreads.
inline constexpr int punished_rank = 26;
// The month after a negative palace rank: the disgrace spreads to the family if the rank is still negative.
inline constexpr int disgrace_spreads = 27;
// Lives under a false identity.
inline constexpr int false_identity = 28;
// A parted child matched with its earlier record: the swap is set right, no second exchange.
inline constexpr int swap_set_right = 29;

// Reasons for having left, the first present counting; records carry them as reason - 27, 3 to 6.
inline constexpr int left_reason3 = 30;
inline constexpr int left_reason4 = 31;
inline constexpr int left_reason5 = 32;
inline constexpr int left_reason6 = 33;
// Left but still reachable.
inline constexpr int left_reachable = 63;

// The kind of an assumed allegiance of one living under a false identity: which records a patron change writes.
inline constexpr int assumed_allegiance_a = 40;
inline constexpr int assumed_allegiance_b = 41;
// Turned secretly from a patron it had been placed with (placed_with_patron): the next open turn is a betrayal.
inline constexpr int turned_secretly = 55;
// Turned secretly from a cool patron (placed_with_cool_patron): the next open turn is a worse betrayal.
inline constexpr int turned_secretly_from_cool = 56;
// Placed with a patron by the one who saved the person.
inline constexpr int placed_with_patron = 57;
// Placed with a patron who is cool to the saviour and of less effect.
inline constexpr int placed_with_cool_patron = 58;

// The recorded parents are not the real ones.
inline constexpr int false_parents = 50;
// Continues a person who left, with the relations kept.
inline constexpr int continues_one_who_left = 51;
// Found again by the family.
inline constexpr int found_by_family = 52;
// Found while hostile to the parents: the recognition was refused.
inline constexpr int refused_by_family = 53;
// The mark of a woman of foreign-court rank 85 or 95, given once.
inline constexpr int foreign_rank_marked = 54;
// Lovers who met openly with mutual love of 70 or more; their later open meetings read it.
inline constexpr int lovers_met = 59;
// Steps of a family's return to its former place (lpos): one at each of the first three patron turns.
inline constexpr int former_place_step1 = 64;
inline constexpr int former_place_step2 = 65;
inline constexpr int former_place_step3 = 66;

// A decreed marriage is pending.
inline constexpr int marriage_decreed = 70;
// Joined a rising.
inline constexpr int joined_rising = 71;
// Lost a rank.
inline constexpr int lost_rank = 72;
// Just merged: counts as absent until the next monthly update.
inline constexpr int just_merged = 73;
// Skips one ageing.
inline constexpr int skip_ageing = 74;
// Died with the ruler.
inline constexpr int died_with_ruler = 76;
// The record is a hidden snapshot of a taken-over record.
inline constexpr int hidden_snapshot = 77;
// One side of a revealed child swap: a betrothal passed to the other child.
inline constexpr int swap_revealed = 99;

}  // namespace mark

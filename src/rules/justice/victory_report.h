#pragma once
// A general brought to court to report a victory in the field.
namespace dns {

// General pid of army (0 or 1) comes to court (place 0, flag 21, the report record); a general of 46 or younger
// wins admirers; the most influential loyal patron at court asks for a victory banquet or gives one at once, the
// court gossips, and the accusing department may take up the patron's banquet.
void reportsuc(int pid, int army);

}  // namespace dns

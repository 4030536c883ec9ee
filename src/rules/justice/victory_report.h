#pragma once
// An officer brought to court to report a victory in the field.
namespace dns {

// Officer pid of army (or rebel war) comes to court: place 0, flag 21 and the report record.
void reportsuc(int pid, int army);

}  // namespace dns

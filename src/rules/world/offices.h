#pragma once
// Office queries, departments, cooperation and efficiency.
#include <vector>

namespace dns {

// The living present holders of every post of department jobt, row by row and post by post.
std::vector<int> getdepart(int jobt);
// The department whose rows hold post job, or -1.
int getjobt(int job);

// The cooperation and efficiency the rules apply for department jobt (1 to 11, 100 + province, 200 + army).
float getofficecoforuse(int jobt);
float getofficeeffforuse(int jobt);

}  // namespace dns

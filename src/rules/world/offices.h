#pragma once
// Office queries, departments, cooperation and efficiency.
namespace dns {

// The cooperation and efficiency the rules apply for department jobt (1 to 11, 100 + province, 200 + army).
float getofficecoforuse(int jobt);
float getofficeeffforuse(int jobt);

}  // namespace dns

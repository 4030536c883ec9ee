#pragma once
// The imperial examination, held every third April under the examination policy.
namespace root {

// Announces and holds the examination; its screen's close button goes on with root::addday3.
void showkeju();

}  // namespace root

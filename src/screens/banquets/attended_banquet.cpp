#include "screens/banquets/attended_banquet.h"

#include "shell/screen_calls.h"

namespace root {

// The attended banquet is not built yet: the request is recorded with its content.
void showparty(const applyrecord& content) { screen_calls::record("showparty", content); }

}  // namespace root

#include "shell/opening.h"

namespace root {

void register_opening_calls() {}

}  // namespace root

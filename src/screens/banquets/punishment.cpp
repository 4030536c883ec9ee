#include "screens/banquets/punishment.h"

#include <string>

#include "shell/dialog_record.h"

namespace root {

// The picker is not built yet: its opening is recorded with the case.
void showpunish(const caserecord& content, const std::string& func) {
    textsegments text;
    for (int x : content) text.push_back(std::to_string(x));
    dialog_record::opened("showpunish", text, {func}, {{}});
}

}  // namespace root

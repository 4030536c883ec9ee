#include "shell/dialogs.h"

#include "shell/dialog_record.h"
#include "shell/screen_calls.h"

namespace root {

// Until the panels are built the tip is recorded with its callback; no answer is given, so func0 is not sent.
void showtip(const std::string& tip, const std::string& func0) { screen_calls::record("showtip", {}, {tip, func0}); }

void showaskwithbt(const textsegments& text, const std::string& yesfunc, const callarg& yeselm,
                   const std::string& nofunc, const callarg& noelm, int) {
    dialog_record::opened("showaskwithbt", text, {yesfunc, nofunc}, {yeselm, noelm});
}

}  // namespace root

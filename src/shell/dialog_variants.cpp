#include "shell/dialog_variants.h"

#include "shell/dialog_record.h"

namespace root {

// Until the panels are built each opening is recorded with its answers; no answer is given.
void showenterwithbt(const textsegments& text, const std::string& func, const callarg& elm) {
    dialog_record::opened("showenterwithbt", text, {func}, {elm});
}

void showenterwithrect(const std::string& text, const std::string& func) {
    dialog_record::opened("showenterwithrect", {text}, {func}, {{}});
}

void showaskwithchild(const textsegments& text, int cid, const std::string& yesfunc, const callarg& yeselm,
                      const std::string& nofunc, const callarg& noelm) {
    dialog_record::opened("showaskwithchild", text, {yesfunc, nofunc}, {yeselm, noelm}, cid);
}

}  // namespace root

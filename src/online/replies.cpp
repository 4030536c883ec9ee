#include "online/replies.h"

#include "online/error_log.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/settings.h"
#include "world/dns.h"

namespace root {
namespace {

// The settings' account row, when it is built, shows the signed-out state at once.
void show_signed_out_row() {
    if (!this1) return;
    platform::ui::view* row = this1->find("config/content/bg10");
    if (!row) return;
    if (auto* text = row->find("text10/text0")) text->set_text(account_row_text());
    if (auto* bt = row->find("bt0")) bt->set_active(true);
    if (auto* bt = row->find("bt2")) bt->set_active(false);
}

void sign_out() {
    _username.clear();
    _pw.clear();
    platform::prefs().set("username", "");
    platform::prefs().set("pw", "");
    showtip(dns::af.at("wrongpw6"), "");
    show_signed_out_row();
}

}  // namespace

void getpost1(const std::string& func, const std::string&, const std::string& temp, bool nowait) {
    try {
        if (temp.size() > 2 && temp.compare(0, 2, "22") == 0) {
            sign_out();
            return;
        }
        if (temp.empty() || temp.find("html") != std::string::npos) {
            if (temp.find("timeout") == std::string::npos) posterr("neterror_" + temp);
            if (!nowait) showtip(dns::af.at("helpneterror"), "");
            return;
        }
        if (func.empty()) return;
    } catch (const std::exception& e) {
        posterr("post1_" + temp + "_" + e.what());
        return;
    }
    // "getv0" goes by name too until the balances exist; a failing handler is the name dispatch's to report.
    namedcall(func, temp);
}

}  // namespace root

/*
 * Fills the shop panel and buys pills for fish whose balance the server holds. Opening takes two
 * steps: showshop asks for the balances, then the reply handler applies them and hands over to the
 * store, which calls showshop0 to fill and show the panel. A pill button leaves its index in tf
 * "temp" for buydrug to read back after the question. The request table names the reply handlers
 * by text, so register_shop_calls has to run before a reply can reach them.
 */
#include "online/shop.h"

#include <functional>
#include <map>

#include "online/balances.h"
#include "online/checkout.h"
#include "online/error_log.h"
#include "online/replies.h"
#include "online/request_table.h"
#include "online/requests.h"
#include "online/store.h"
#include "platform/app_services.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace root {
namespace {
using platform::ui::view;

// Each name serves twice: as the button's name under "rect/content" and, behind product_prefix, as
// the store's product id. A new pack needs both a button and the texts for its id.
constexpr const char* packs[] = {"bonus", "p10", "p60", "p140", "p300", "p800", "p2000"};
constexpr const char* product_prefix = "com.quorvale.vyr.";

view* shop_panel() {
    view* panel = this1 ? this1->find("shop") : nullptr;
    if (!panel) platform::log("shop", "no panel \"shop\"");
    return panel;
}

// Each filling replaces the button's answers, so a button never answers twice.
using panel_kit::on_click;

// Index 0 gives "drug0" and every other index "drug1", so a third pill would need a case of its
// own.
std::string pill_name(std::size_t i) { return dns::af.at(i == 0 ? "drug0" : "drug1"); }

void fill_counts(view& panel) {
    panel.at("line/text0").set_text(dns::af.at("fish") + std::to_string(fish()) + dns::af.at("mei"));
    for (std::size_t i = 0; i < drugs.size(); ++i)
        panel.at("rect/content/bt" + std::to_string(i) + "/text0")
            .set_text(pill_name(i) + "(" + dns::af.at("shopbt1") + std::to_string(drugs[i]) + ")");
}

// Without a running frame loop nothing is sent and nothing is shown.
void send(const char* sender, const std::string& data = "") {
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null())
        loop->start(online::send_request(sender, data));
}

}  // namespace

void showshop() {
    if (!checknet()) return showtip(dns::af.at("helpnonet"), "");
    getv(5);
}

// The balances are applied before the store is asked, because showitems may fill the panel at once
// from them. The network is tested again since it can have gone after the request was sent.
void getv5showshop(const std::string& text) {
    getv0(text, true);
    if (checknet())
        online::iap().showitems();
    else
        showtip(dns::af.at("helpnonet"), "");
}

void showshop0() {
    view* panel = shop_panel();
    if (!panel) return;
    panel->at("line/title").set_text(dns::af.at("shop"));
    view& close = panel->at("enterbt");
    close.at("Text").set_text(dns::af.at("closebt"));
    on_click(close, [p = panel->ref()] {
        if (p) p->hide();
    });
    view& content = panel->at("rect/content");
    for (std::size_t i = 0; i < dns::shop.size(); ++i) {
        view& bt = content.at("bt" + std::to_string(i));
        bt.at("text1").set_text(std::to_string(dns::shop[i]) + dns::af.at("shopbt0"));
        // The index is captured by value and travels as text: the second pill stores "1", and
        // buydrug turns it back into a number.
        on_click(bt, [i] {
            dns::tf.set("temp", std::to_string(i));
            showask(dns::af.at("askbuy0") + pill_name(i) + dns::af.at("askbuy1"), "buydrug", {}, "", {});
        });
    }
    fill_counts(*panel);
    const bool apple = platform::app().platform_kind() == "ios";
    for (const char* pack : packs) {
        const std::string product = product_prefix + std::string(pack);
        view& bt = content.at(pack);
        bt.at("text0").set_text(dns::af.at(product));
        // Only ios looks for a store price, which OnInitialized keeps in tf under the product id;
        // until it is there the text "p_" + product stands in.
        const std::string* store_price = apple ? dns::tf.find(product) : nullptr;
        bt.at("text1").set_text(store_price ? *store_price : dns::af.at("p_" + product));
        on_click(bt, [product] { buyfish(product); });
    }
    content.at("bonus").set_active(bonus != 1);
    panel->show();
    raise_panel(*panel);
}

void refreshshop() { showshop0(); }
void getv0showshop() { showshop0(); }

void refreshdrug() {
    if (view* panel = shop_panel()) fill_counts(*panel);
}

void buydrug() {
    const std::string* temp = dns::tf.find("temp");
    // Comparing with "0" and "1" first keeps std::stoi from throwing on other text; a missing or
    // different value becomes -1 and ends in game_error.
    const int i = temp && (*temp == "0" || *temp == "1") ? std::stoi(*temp) : -1;
    if (i < 0 || i >= static_cast<int>(dns::shop.size()))
        throw game_error("buydrug: no pill \"" + (temp ? *temp : std::string()) + "\"");
    // A price equal to the balance passes: with a price of 5, 5 fish send the request and 4 show
    // the tip.
    if (fish() < dns::shop[static_cast<std::size_t>(i)]) return showtip(dns::af.at("nofish"), "");
    send("buydrug", *temp);
}

void buydrug0(const std::string& text) {
    try {
        online::apply_purchase_balances(text, "buydrug");
    } catch (const std::exception& e) {
        posterr("buydrug_" + text + "_" + e.what());
    }
    refreshdrug();
}

void register_shop_calls() {
    register_call("showshop", [](const callarg&) { showshop(); });
    register_call("getv5showshop", [](const callarg& a) { getv5showshop(reply_text(a)); });
    register_call("getv0showshop", [](const callarg&) { getv0showshop(); });
    register_call("buydrug", [](const callarg&) { buydrug(); });
    register_call("buydrug0", [](const callarg& a) { buydrug0(reply_text(a)); });
    register_call("al4", [](const callarg&) { al4(); });
    register_store_calls();
}

}  // namespace root

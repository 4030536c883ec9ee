#pragma once
// The world of an online test: the local server trusted by the client, a frame loop pumped until the transfers
// end, the platform log captured, an install signed in, and the reply handler "reply1" recording its replies.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "local_server.h"
#include "online/error_log.h"
#include "online/http.h"
#include "online/requests.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"

namespace online_test {

using test_server::canned;
using test_server::local_server;

inline const char* const digest = "5f4dcc3b5aa765d61d8327deb882cf99";

struct kernel_world {
    local_server server;
    std::optional<platform::frame_loop> own_loop;
    platform::frame_loop& loop;  // a scene's loop when given one (its screens and the requests share it)
    platform::log_capture log;
    std::vector<std::string> handled;  // replies the handler "reply1" received

    explicit kernel_world(platform::frame_loop* scene_loop = nullptr)
        : loop(scene_loop ? *scene_loop : own_loop.emplace()) {
        online::http().set_ca_file(test_server::trusted_authority_file());
        online::forget_sent_errors();
        online::set_reachability([] { return true; });
        dns::myurl = server.base();
        root::_uuid = "6f9619ff-8b86-d011";
        root::_uuidnum = "1234";
        root::_username = "wang@example.com";
        root::_pw = digest;
        if (!scene_loop) root::this1 = nullptr;  // without a scene the dialogs only log
        root::didnetwork = false;
        dns::af.set("helpneterror", "网络不通");
        dns::af.set("errorcode", "错误代码");
        dns::af.set("neterrorstop", "。");
        dns::af.set("errorcodecolon", "：");
        dns::af.set("wrongpw6", "账号或密码不对");
        dns::af.set("helpnonet", "连不上网");
        platform::install_prefs(
            std::make_unique<platform::json_preferences>(std::make_shared<platform::memory_file_store>()));
        root::register_call("reply1", [this](const root::callarg& a) { handled.push_back(std::get<std::string>(a)); });
        root::register_call("offline1", [this](const root::callarg&) { handled.push_back("offline"); });
    }
    ~kernel_world() {
        // Nothing outlives the world: a held reply is let go, the transfers end.
        server.release();
        pump();
        root::unregister_call("reply1");
        root::unregister_call("offline1");
        online::set_reachability({});
        online::http().set_ca_file("");
        dns::myurl.clear();
        platform::install_prefs(nullptr);
    }

    // Frames of no length until no transfer is in flight: the frame clock stands still, so only a reply or a
    // transport fault can end a transfer here.
    void pump() {
        for (int i = 0; i < 400 && online::http().in_flight() > 0; ++i) {
            online::http().wait(50);
            loop.step_frames(1, 0.0);
        }
        loop.step_frames(2, 0.0);  // the routines resume and finish
    }
    void run(platform::routine r) {
        loop.start(std::move(r));
        pump();
    }
    bool tip_shown(const std::string& text) const { return log.contains("\"helps\": " + text); }
    int tips() const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [](const std::string& l) { return l.find("\"helps\"") != l.npos; }));
    }
    std::vector<test_server::seen_request> reports() const { return server.requests_to("geterr.php"); }
};

}  // namespace online_test

/*
 * Builds history entries frame by frame as a load, unseen or inside a panel, and moves to another
 * mode on each call. mtest picks the mode from testbtnum and hands the frame loop a routine;
 * testlog0 and testlog both come down to load_entries, which differs only by the content view and
 * the closing action it is given.
 */
#include "game/dev_harness.h"

#include <functional>
#include <string>
#include <vector>

#include "game/startup.h"
#include "platform/app_services.h"
#include "platform/log.h"
#include "shell/namedcall.h"
#include "shell/text_buttons.h"
#include "texts/history/history.h"
#include "world/dns.h"

namespace root {
namespace {

constexpr int load_steps = 1000;

// Every person's history, in registry order, as one list (read in place, no copies).
std::vector<historyview> all_records() {
    std::vector<historyview> out;
    for (const auto& [id, p] : dns::persons)
        if (p) out.insert(out.end(), p->history.begin(), p->history.end());
    return out;
}

platform::routine load_entries(platform::ui::view_ref content, std::function<void()> at_end) {
    const auto records = all_records();
    // The smaller count wins: 2,350 records give 1,000 steps, 40 give 40, and none goes straight
    // to the end log.
    const size_t steps = std::min<size_t>(load_steps, records.size());
    for (size_t i = 0; i < steps; ++i) {
        platform::app().release_unused_assets();
        std::unique_ptr<platform::ui::view> entry;
        if (const auto text = history::re(records[i])) entry = gethistoty1(*text, 0);
        // Stays null without a content view; the entry is then still owned here, lives through the
        // frame wait and goes at the end of the iteration.
        platform::ui::view* placed = nullptr;
        if (entry && content) placed = &content->adopt(std::move(entry));
        co_await platform::next_frame();
        // content is tested again because the view may have gone during the wait, and the entry it
        // owned with it.
        if (placed && content) placed->destroy();
    }
    platform::log("end", "");
    platform::app().release_unused_assets();
    if (at_end) at_end();
}

void relabel(const char* text) {
    if (self)
        if (platform::ui::view* label = self->find("sysbt/testbt/Text")) label->set_text(text);
}

}  // namespace

platform::routine testlog0() { return load_entries({}, {}); }

platform::routine testlog(platform::ui::view_ref t0) {
    if (t0) t0->show();
    platform::ui::view* content = t0 ? t0->find("rect/content") : nullptr;
    return load_entries(content ? content->ref() : platform::ui::view_ref{}, [t0] {
        if (t0) t0->hide();
        if (this5) this5->hide();
    });
}

void mtest() {
    platform::log("mytest" + std::to_string(testbtnum), "");
    platform::app().release_unused_assets();
    platform::frame_loop& loop = platform::frame_loop::current();
    // testbtnum moves on before the routine starts, so the calls run 0, 1, 2 and 0 again even
    // while an earlier run is still going.
    if (testbtnum == 0) {
        relabel("旧履历");
        testbtnum = 1;
        loop.start(testlog0());
    } else if (testbtnum == 1) {
        relabel("新履历");
        testbtnum = 2;
        if (this5) this5->show();
        platform::ui::view* log = this5 ? this5->find("alllog") : nullptr;
        loop.start(testlog(log ? log->ref() : platform::ui::view_ref{}));
    } else {
        relabel("增加人口");
        testbtnum = 0;
        platform::ui::view* log = self ? self->find("alllog") : nullptr;
        loop.start(testlog(log ? log->ref() : platform::ui::view_ref{}));
    }
}

void register_dev_harness_calls() {
    register_call("mtest", [](const callarg&) { mtest(); });
}

}  // namespace root

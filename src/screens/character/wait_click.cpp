#include "screens/character/wait_click.h"

#include "platform/clock.h"
#include "platform/ui/view.h"
#include "screens/character/panel_rows.h"
#include "shell/namedcall.h"
#include "shell/scene.h"

namespace root {
namespace {

// Which wait a timer belongs to: a timer left over from an earlier wait must not end a later one.
int wait_number = 0;

void go_on() {
    if (waitfunc.empty()) return;
    if (this1)
        if (platform::ui::view* bt = this1->find("waitclick")) bt->hide();
    const std::string func = std::move(waitfunc);
    waitfunc.clear();
    namedcall(func);
}

}  // namespace

void showwaitclick(const std::string& func, bool timer) {
    waitfunc = func;
    const int mine = ++wait_number;
    if (this1) {
        platform::ui::view& bt = this1view("waitclick");
        bt.show();
        panel_rows::on_click(bt, go_on);
    }
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    if (timer && loop)
        loop->after_seconds(2.0, [mine] {
            if (mine == wait_number) go_on();
        });
}

}  // namespace root

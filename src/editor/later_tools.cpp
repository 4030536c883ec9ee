/*
 * Answers four buttons of the form with a log line and a recorded call, passing infoid along for
 * the two that concern the shown person.
 */
#include "editor/later_tools.h"

#include <string>

#include "editor/editor.h"
#include "platform/log.h"
#include "shell/screen_calls.h"

namespace addp {
namespace {

void stand_in(const char* name, std::vector<int> ints = {}) {
    platform::log("addp", std::string(name) + " is not built yet");
    screen_calls::record(name, std::move(ints));
}

}  // namespace

void editfeel() { stand_in("editfeel", {infoid}); }
void choosejob() { stand_in("choosejob", {infoid}); }
void showjobmap() { stand_in("showjobmap"); }
void testc() { stand_in("testc"); }

}  // namespace addp

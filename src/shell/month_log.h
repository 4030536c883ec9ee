#pragma once
// The month log viewer shown after each month's save.
namespace root {

// Opens the month's log (named call "showalllog0", sent by the save); closing it goes on with root::addday1.
void showalllog0();
// Registers "showalllog0" with the name dispatch; the start-up calls it once.
void register_month_log_calls();

}  // namespace root

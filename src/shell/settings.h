#pragma once
// The settings panel "config" of the main canvas: music, sound effects, loyalty figures, the month log filter,
// background animation, full screen (desktop), language, the account row, links, quit and restart. Each setting
// changes the moment its button is pressed; its refresh routine applies it to the program and shows its value by
// playing "Normal" on the button of the current value and "Disabled" on the other.
#include <string>

namespace root {

// Why the last reign ended, for the endings; the settings' restart sets 4 (the player restarted).
inline int gameovernum = 0;

// Builds the panel's labels and buttons, then applies every setting.
void preconfig();
// Opens the panel and refreshes every row.
void showconfig();
// After a load: the device's kept settings over the save's, and the loyalty figures' last choice over the saved
// flag (a quit before the next save keeps it), the main screen anew (refreshlan), every setting applied, then the
// transition mask.
void start1();
// A new game shows the loyalty figures again: the kept choice of the last game is dropped.
void forget_kept_loyalty_choice();
// The device settings (music, sound, log filter, background animation, full screen, language) as the preferences
// last kept them, over whatever dns::sf holds; the language the player chose, kept the same way.
void restore_device_settings();
void remember_language();

// ---- the rows' refresh routines ----
void refreshmusic();      // "music": "1" off; music volume 0.5 / 0
void refreshse();         // "se": "1" off; effect and click volume 0.5 / 0
void refreshrm();         // flags["rm"]: the loyalty figures hidden
void refreshfilterlog();  // "filterlog": "1" filters the month log
void refreshbgani();      // "bgani": "1" off; the ten panel images lose their moving material
void refreshfulls();      // "fulls": "1" full screen 1920 x 1080, else a 1280 x 720 window (desktop only)

// What the account row shows: the account name when signed in; signed out, the per-install number (the
// install's identifier is the key of its saves and is never shown).
std::string account_row_text();
// The account row in the state of the account: the text above; sign-up shown only signed out, deletion only
// signed in, sign-in always. Nothing without the panel.
void refreshaccount();

// Binds "preconfig", "showconfig", "start1" and the refresh routines by name.
void register_settings_calls();

}  // namespace root

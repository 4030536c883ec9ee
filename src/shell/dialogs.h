#pragma once
// The dialog kernel: modal panels that live once each under the main game canvas (root::this1), shown and hidden,
// never created. Every answer plays the click sound, hides its panel and then sends its named call; opening a
// panel again replaces its text and its answers, so the earlier opening's answer is never sent. An argument
// left as {} (null) means the call is sent without one.
//
//   panel              opened by                       message view           buttons
//   "helps"            showtip                         Image/Text             the whole panel
//   "enter"            showenter                       Image/Text             Image/bt
//   "yesorno"          showask                         Image/Text             Image/yesbt, Image/nobt
//   "yesornowithrect"  showaskwithrect                 Image/Text/content     Image/yesbt, Image/nobt
//   "yesornowithbt"    showaskwithbt                   Image/Text (names)     Image/yesbt, Image/nobt
// The variants over text with names, a scrolling text and a child's face are in dialog_variants.h.
#include <string>

#include "shell/namedcall.h"
#include "world/textsegments.h"

namespace root {

// The tip: text too tall for the screen is shown in pages; the answer of the last page sends func0 (without
// argument) or, when func0 is empty, runs the tutorial's hook. In skip mode it closes itself after 3 seconds.
void showtip(const std::string& tip, const std::string& func0);
// A message with one button; plays "ask" when opened. The answer sends yesfunc (with yeselm when not null).
void showenter(const std::string& text, const std::string& yesfunc, const callarg& yeselm = {});
// A yes/no question. Yes sends yesfunc (with yeselm); no sends nofunc (with noelm) when nofunc is not empty.
void showask(const std::string& text, const std::string& yesfunc, const callarg& yeselm, const std::string& nofunc,
             const callarg& noelm);
// As showask, over a scrolling text sized to the question.
void showaskwithrect(const std::string& text, const std::string& yesfunc, const callarg& yeselm,
                     const std::string& nofunc, const callarg& noelm);
// As showask, over a composed text whose names are buttons; plays "ask". type has no effect.
void showaskwithbt(const textsegments& text, const std::string& yesfunc, const callarg& yeselm,
                   const std::string& nofunc, const callarg& noelm, int type = 0);

// The quit question af "askquit", or af "askquit1" (what was done since the month's save is lost) when the game
// cannot be saved where it stands; yes sends "quitgame".
void askquit();
// The window's close button, as the settings' quit answered yes: between turns (or before a reign begins) the game
// is saved where it stands and quits at once; while the month's flow is under way the quit question askquit1 says
// what will be lost, and a question it covers is asked again when the player stays.
void on_close_request();
// Saves the game where it stands when it can (save_before_quit), then asks the platform to quit (named call
// "quitgame", the answer of the quit question).
void quitgame();
// Restarts the fade of the transition mask (canvas2/mask) when it is showing.
void showmask();

// Binds the kernel's own names ("quitgame"); the start-up calls it once.
void register_dialog_calls();

}  // namespace root

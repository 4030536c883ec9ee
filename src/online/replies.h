#pragma once
// The reply dispatcher: every successful reply passes its rules before its handler sees it.
#include <string>

#include "shell/namedcall.h"

namespace root {

// func: the reply handler's name (empty: the reply is only screened); funcre: the requesting step (unused);
// temp: the reply text; nowait: the request had no wait icon. A reply of more than two characters starting with
// "22" signs the account out; an empty reply or one containing "html" is a server error (reported unless it
// contains "timeout", a tip unless nowait); anything else goes to the handler by name with the text. A failure of
// these steps or of the balances ("getv0") is reported as "post1_" + reply + "_" + the failure.
// A reply that signs the account out: more than two characters, the first two "22".
bool rejected_account(const std::string& reply);
void getpost1(const std::string& func, const std::string& funcre, const std::string& temp, bool nowait);
// The reply text a handler is called with by name (empty when the call carries none).
std::string reply_text(const callarg& a);

}  // namespace root

#pragma once
// The account e-mail's pattern, matched on characters (code points), never on bytes:
//   ^([\w-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$
// with \w a letter of any script, a decimal digit, a combining mark or "_".
#include <string_view>

namespace online {

bool email_matches(std::string_view email);

}  // namespace online

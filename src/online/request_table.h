#pragma once
// Every request the online services make, in one table: which endpoint, what goes in "data", which reply handler
// and offline handler, with or without the wait icon, and how long it may take. The senders and the kernel's
// time-outs read it, so an endpoint's rules live in one row.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "online/requests.h"
#include "platform/clock.h"

namespace online {

enum class request_kind { wait, nowait };

struct request_row {
    std::string_view sender;    // the step that sends it, e.g. "signinpost"; the key of the row
    std::string_view endpoint;  // below the server's base address
    std::string_view data;      // what the field "data" carries ("" = nothing)
    std::string_view handler;   // the reply handler's name ("" = the reply is only screened)
    std::string_view offline;   // called without argument when there is no network ("" = none)
    request_kind kind;
    double timeout;  // seconds
};

std::span<const request_row> request_rows();
// The row of sender; game_error for a sender the table does not hold.
const request_row& request_of(std::string_view sender);
// The row's request with data, for the caller to start (the kernel's getpost or getpostnowait, funcre = the
// sender). game_error for an unknown sender. A request with the wait icon and no offline handler that cannot be
// sent (no server set, no network) shows the tip "helpnonet" instead when started.
platform::routine send_request(std::string_view sender, const std::string& data = "",
                               std::optional<account_fields> as = std::nullopt);

}  // namespace online

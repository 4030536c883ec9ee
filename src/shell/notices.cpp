#include "shell/notices.h"

#include "shell/screen_calls.h"
#include "world/dns.h"

namespace root {

void addchangelo(const noticerecord& notice) {
    if (dns::flags["rm"]) return;
    lotexts.push_back(notice);
}

// Until the ticker line is built, its start is recorded and the queue stays as it is.
void showchangelo() { screen_calls::record("showchangelo"); }

}  // namespace root

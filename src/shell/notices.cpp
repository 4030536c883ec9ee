#include "shell/notices.h"

#include "world/dns.h"

namespace root {

void addchangelo(const noticerecord& notice) {
    if (dns::flags["rm"]) return;
    lotexts.push_back(notice);
}

}  // namespace root

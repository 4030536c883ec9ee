// Stands in until the household rules land: moves the person alone.
#include "world/dns.h"
#include "world/kinship.h"

void dns::changefamipos(int pid, int pos, bool) { person_at(pid).pos(pos); }

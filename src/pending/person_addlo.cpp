// Stands in until the loyalty rules land: changes own loyalty (and its mirror) without spread; a preview does
// nothing.
#include "world/dns.h"

void person::addlo(int id0, int add, bool istemp, bool canheat) {
    if (!istemp) addlo0(id0, add, canheat);
}

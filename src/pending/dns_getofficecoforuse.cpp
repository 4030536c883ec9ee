// Stands in until the office rules land: departments cooperate fully.
#include "rules/world/offices.h"

float dns::getofficecoforuse(int) { return 1.0f; }
float dns::getofficeeffforuse(int) { return 1.0f; }

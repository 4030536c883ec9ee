#include "screens/court/realm_scores.h"

#include "rules/world/offices.h"
#include "rules/world/realm.h"

namespace root {

int getkingdomsc(int k, int type) {
    const float lo = static_cast<float>(dns::getkingdomlo(k));
    const float e = dns::getofficeeffforuse(9);
    const float a = lo * 0.5f + e * lo * 0.8f;
    float score = 0.0f;
    switch (type) {
        case 0: score = a - 20.0f; break;
        case 1: score = a - 25.0f; break;
        case 2: score = a - 30.0f; break;
        default: score = a * 0.9f + 10.0f; break;
    }
    if (score > 100.0f) score = 100.0f;
    return static_cast<int>(score);
}

}  // namespace root

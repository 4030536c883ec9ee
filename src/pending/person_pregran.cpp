// Stands in until the pregnancy rules land: fertility by age, tags 1, 2 and 17, and four or more children.
#include "world/person.h"

float person::pregran() const {
    float r = age() < 18 ? -10.0f : (age() <= 36 ? 1.0f : 1.0f - 0.05f * static_cast<float>(age() - 36));
    if (tags.contains(2)) r -= 0.3f;
    if (tags.contains(1)) r += 0.3f;
    if (tags.contains(17)) r -= 0.3f;
    if (cds0.size() >= 4) r -= 0.9f;
    return r;
}

#pragma once
// The small world the composers' fuzzers read records over: the ruler (id 1), a consort (2), their son (3) and
// daughter (4), an official of post 12 (5) and one more woman of 20 (6), who is answered.
#include "fixtures/world_builder.h"
#include "world/person.h"

inline person& composer_court(world_builder& w) {
    person& king = w.ruler();
    person& consort = w.spouse(king, 1);
    w.child(consort, &king, 8, 3);
    w.child(consort, &king, 6, 4);
    w.official(12, 2).prov(3);
    return w.add(4, 20);
}

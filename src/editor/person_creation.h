#pragma once
// Adding persons to the cast from the form: a free-standing person, a child of the shown person and its partner,
// a pupil of the shown person. Each starts as a random adult with a random face, enters the registries at once
// and is listed; Save writes it.
class person;

namespace addp {

// The last id a new person may take.
inline constexpr int last_free_id = 9998;

// A random adult of sex code sex under the smallest free id (names, skills, loyalty toward person 1, face, up to
// 3 tags, age, prestige); -1, with a log line, when every id is taken.
int creatperson0(int sex);
// "addp0" (sex code 4), "addp1" (3): a new person, shown and listed.
void creatperson(int sex);
// "bt3" (3), "bt4" (4): a child of the shown person and its partner (none: a log line and nothing), its age from
// the parent's or the last child's, its surname after the weightier office, its face inherited. The form stays.
void creatson(int sex);
// "bt6": a pupil of the shown person, 18 or more and at least 11 years younger (a mentor of 28 or younger has no
// such age: a log line and nothing), skills after the mentor's. The form stays.
void creatapp();

// A prestige from age and skills, each part cut to a whole number after its own draw from -10 to 9: the one of a
// made child or pupil, and of the prestige seeding.
float age_skill_prestige(const person& p);

}  // namespace addp

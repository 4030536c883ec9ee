#pragma once
// What a person wears in a drawn face: a child's clothing, and an adult's costume chosen from the costume mark,
// office, palace rank, rank and family. An adult costume is a key into the hair-accessory and clothing design
// tables of the person's sex code (dns::hair3h/cloth3h for sex code 3, hair4h/cloth4h otherwise); the key also
// names the sprites of the flagged layers. Some costumes take their key and tint from the face record.
#include <optional>

#include "faces/face_rig.h"
#include "world/records.h"

class person;

namespace faces {

// A tint read from the face record: hue, saturation and value slots.
struct tint_slots {
    int hue = 0;
    int sat = 100;
    int val = 100;
};

// The costume of an adult as chosen, before it is dressed.
struct adult_costume {
    std::optional<int> hair;      // hair-accessory key; none: no accessory layer
    int cloth = 0;                // clothing key
    std::optional<int> ornament;  // "acce" + n
    std::optional<int> accessory_hue;
    std::optional<tint_slots> cloth_tint;
    bool hide_hair = false;       // office 9: both hair layers hidden
};

// The first matching costume row for person p (id) with face record face. game_error for a face record too short
// for a slot the row reads.
adult_costume choose_adult_costume(int id, const person& p, const facerecord& face);

// The "cloth" sprite key of a child (105 also dresses the head, see dress_child).
int child_cloth_key(int id, const person& p);

// Dresses the rig: tints first (the accessory hue before the clothing tint), then the hair-accessory layers, the
// clothing layers and the ornament. prefix is "c<k>_", atlas "body/c<k>". game_error for a face record too short.
// A key missing from a table (sex code 3 has no costume 0 or 2) leaves that table's layers hidden
// and dresses the rest; it is written to the platform log once per key.
void dress_adult(face_rig& rig, int id, const person& p, const facerecord& face, std::string_view prefix,
                 std::string_view atlas);
// The child's "cloth" sprite, and for costume mark 105 the head-dress layers and the back hair "bhair-1".
void dress_child(face_rig& rig, int id, const person& p, std::string_view prefix, std::string_view atlas);

}  // namespace faces

#pragma once
// Faces: the facerecord of every person (46 ints: id, sex code, part numbers, colours), its random generation by
// sex and nation, inheritance from the parents, beauty and plainness, the character read from a face, the repair
// of a face that cannot be drawn, and the queue of faces the next save writes.
//
// Layout of a facerecord: 0 person id, 1 sex code, 2 body, 3 ear, 4 brow, 5 eye, 6 mouth, 7 back hair, 8 front
// hair, 9 cloth 1 style, 10-12 skin hue/sat/val, 13-15 eye colour, 16-18 hair colour, 19-21 cloth 1 colour,
// 22 cloth 2 style + 23-25 colour, 26 cloth 3 + 27-29, 30 cloth 4 + 31-33, 34/36/38/40 head accessory 1-4 style
// each followed by its hue, 42 cloth 5 + 43-45. Hues are degrees, saturation and value hundredths.
#include <string_view>

#include "world/records.h"

namespace dns {

inline constexpr int facerecord_size = 46;

// ---- generation and inheritance ----

// A new random face for person id of sex code 3 or 4. Nation 8 and 9 wear the colours of foreign kingdom 0 and 1,
// nation 11 its fixed look; any other nation is native. Stores and queues nothing.
facerecord creatface(int id, int sex, int nation);
// The face of person pid inherited from its parents (parts of the parent of its own sex code, colours of a parent
// still wearing a foreign court's colours); queued for saving, stored by the caller.
facerecord creatsonface(int pid);
// Handsome or plain parts for the face's sex code; change the face in place and return it.
facerecord& beauty(facerecord& face);
facerecord& ugly(facerecord& face);

// ---- reading and repairing ----

// Adjusts the character (cha) of person id from its stored face, then drops tags 5 and 6 that no longer fit.
void facetocha(int id);
// Makes sure the face of id can be drawn; a face that cannot be is replaced by a new native one and queued.
void checkface(int id);

// ---- saving ----

// Queues the face for the next save under its element 0, replacing an earlier queued text of that id.
void savenewface(const facerecord& face);

// ---- the sprite catalogue of the face atlases ----

// Whether the face atlas "body/c" + k exists (1 and 2 the child looks, 3 and 4 the grown faces).
bool face_atlas_exists(int k);
// Whether atlas "body/c" + k holds the sprite "c" + k + "_" + word + number, answered from the face tables.
bool face_sprite_exists(int k, std::string_view word, int number);

}  // namespace dns

#pragma once
// The face of the person on the editor's form: a preview drawn from the person's entry in dns::personsface
// (always the adult look, the old-age marks, the plain ear "ear0" and the fixed clothing "cloth24"), a new random
// or inherited face, and the face panel "creatface" whose steppers and sliders change the record in place.
#include "faces/face_rig.h"
#include "platform/ui/parts.h"
#include "world/records.h"

namespace addp {

// The preview rig ("faceCamera0"); its body, eye and hair materials are the preview's three tints m1, m2, m3.
inline faces::face_rig faceCamera0;
platform::ui::material& m1();  // skin
platform::ui::material& m2();  // eyes
platform::ui::material& m3();  // hair

// Dresses the preview rig from the shown person's face (three new tint materials) and draws it into "face/Image".
void refreshface();
// Draws the rig as it is dressed into "face/Image" (a slider changed a tint).
void render_preview();
// A new face for the shown person: inherited when both parents are recorded, else random; then the preview.
void randomface();
// A face for the shown person inherited from its parents (not stored): the ear and two or three of body, brow,
// eye and mouth from the parent of its own sex, the tints from the other. game_error without both parents' faces.
facerecord creatsonface();
// The inheritance of a new face: slots 2 to 6 (body, ear, brow, eye, mouth) from the part parent but one drawn
// slot (2, 4, 5 or 6, the mouth twice as often) left as it is, the tints (10 to 18) from the colour parent.
void inherit_face(facerecord& face, const facerecord& part, const facerecord& colour);
// Opens the face panel on the shown person's face: every text and slider at its slot's value, the handlers of an
// earlier opening replaced.
void editface();

}  // namespace addp

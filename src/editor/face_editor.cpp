/*
 * Keeps three things in step for the person in infoid: the face record in dns::personsface, the
 * preview rig and the face panel. A change goes into the record first and the picture is then made
 * from it: a stepper or a new face ends in refreshface, which dresses the whole rig again, while a
 * slider alters one tint and only calls render_preview. A new face is complete before it is
 * stored, so an error while making it leaves the old one in place. The panel's handlers hold the
 * id they were opened with, whereas the preview follows infoid.
 */
#include "editor/face_editor.h"

#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "platform/error.h"
#include "platform/face_render.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui/view.h"
#include "rules/world/faces.h"
#include "world/dns.h"

namespace addp {
namespace {

using faces::rig_material;

// Face slots are reached through here, so an index past the end of a record becomes a game_error.
// The message quotes the record's first slot, so a record must have at least one.
int& slot(facerecord& face, std::size_t k) {
    if (k >= face.size()) throw game_error("face of " + std::to_string(face.front()) + " has no slot " + std::to_string(k));
    return face[k];
}
// The cast only serves to share the check above; the slot is returned by value, so the const
// record is never written.
int slot(const facerecord& face, std::size_t k) { return slot(const_cast<facerecord&>(face), k); }

template <std::size_t N>
int entry(const std::array<int, N>& table, int index, const char* name) {
    // The index comes out of a face record, so it is checked against the table before use; name
    // serves the message alone.
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        throw game_error(std::string(name) + " has no entry " + std::to_string(index));
    return table[static_cast<std::size_t>(index)];
}

// A fresh "body/rgbma" tinted from three slots (hue in degrees, saturation and value in hundredths).
platform::ui::material tint(const facerecord& face, std::size_t hue) {
    platform::ui::material m;
    m.name = "body/rgbma";
    m.set("_Hue", static_cast<float>(slot(face, hue)));
    m.set("_Sat", static_cast<float>(slot(face, hue + 1)) / 100.0f);
    m.set("_Val", static_cast<float>(slot(face, hue + 2)) / 100.0f);
    return m;
}

facerecord& edited_face() { return dns::personsface.at(infoid); }

// The face panel's controls: path below "creatface/content", the face slot, and for a stepper its limit table.
struct stepper_row {
    const char* path;
    std::size_t slot;
    // The highest allowed value, itself included, indexed by sex code less 3.
    const std::array<int, 2>* limit;
};
struct slider_row {
    const char* path;
    std::size_t slot;
    // A function instead of a reference, so the rig is asked for its material when the slider
    // moves and not while this table is being set up.
    platform::ui::material& (*material)();
    // Also decides the scale: "_Hue" takes the slot as it is, the other two take it divided by
    // 100.
    const char* param;
    const char* label;
};

// Paired with stepper_labels by position, so a row added or moved here needs the same change
// there.
const stepper_row steppers[] = {
    {"bg2/face0", 2, &dns::c_bodyn}, {"bg3/face0", 5, &dns::c_eyen},   {"bg4/face0", 4, &dns::c_brown},
    {"bg5/face0", 6, &dns::c_moun},  {"bg6/face0", 8, &dns::c_fhairn}, {"bg6/face1", 7, &dns::c_bhairn},
};
// Text keys in the order of steppers; their numbers follow neither the paths nor the slots: slot 5
// in "bg3/face0" is labelled by "face2".
const char* const stepper_labels[] = {"face0", "face2", "face4", "face5", "face6", "face8"};

// Slot, material and parameter must agree with the tints refreshface builds from slots 10, 13 and
// 16: slot 14 is 13 + 1, hence "_Sat" of m2. Slot 10, the hue of m1, has no slider.
const slider_row sliders[] = {
    {"bg2/face02/Slider", 11, m1, "_Sat", "addp_skinsat"}, {"bg2/face03/Slider", 12, m1, "_Val", "addp_skinval"},
    {"bg3/face01/Slider", 13, m2, "_Hue", "addp_eyehue"},  {"bg3/face02/Slider", 14, m2, "_Sat", "addp_eyesat"},
    {"bg3/face03/Slider", 15, m2, "_Val", "addp_eyeval"},  {"bg6/face01/Slider", 16, m3, "_Hue", "face7"},
    {"bg6/face02/Slider", 17, m3, "_Sat", "face9"},        {"bg6/face03/Slider", 18, m3, "_Val", "face10"},
};

platform::ui::view& panel_view(const std::string& path) { return selfview("creatface/content/" + path); }


// Steps a slot round a ring from 0 to its limit. With limit 5, +1 from 5 gives 0 and -1 from 0
// gives 5; a stored 9 stepped down to 8 is still above the limit and becomes 0.
void step(const stepper_row& row, int id, int n, int delta) {
    facerecord& face = dns::personsface.at(id);
    const int limit = (*row.limit)[static_cast<std::size_t>(n)];
    int v = slot(face, row.slot) + delta;
    if (v < 0) v = limit;
    if (v > limit) v = 0;
    slot(face, row.slot) = v;
    panel_view(row.path).at("Text").set_text(std::to_string(v));
    refreshface();
}

}  // namespace

platform::ui::material& m1() { return faceCamera0.material(rig_material::bodym); }
platform::ui::material& m2() { return faceCamera0.material(rig_material::eyem); }
platform::ui::material& m3() { return faceCamera0.material(rig_material::hairm); }

void refreshface() {
    const facerecord& face = edited_face();
    // The three materials are replaced whole. Slider changes survive this because they were stored
    // in the record too.
    m1() = tint(face, 10);
    m2() = tint(face, 13);
    m3() = tint(face, 16);
    const int sex = slot(face, 1);
    // Sex code 3 with body 2 gives atlas "body/c3" and sprite "c3_body2".
    const std::string atlas = "body/c" + std::to_string(sex);
    const std::string prefix = "c" + std::to_string(sex) + "_";
    const auto dress = [&](const char* layer, const std::string& sprite, rig_material m) {
        faceCamera0.set_sprite(layer, atlas, prefix + sprite);
        faceCamera0.set_material(layer, m);
    };
    dress("body", "body" + std::to_string(slot(face, 2)), rig_material::bodym);
    faceCamera0.show("om");
    faceCamera0.show("oe");
    const int eye = slot(face, 5), mouth = slot(face, 6);
    if (sex != 3) platform::log("refreshface", std::to_string(entry(dns::olde3, eye, "olde3")));
    // The old-age marks have sprite numbers of their own, looked up by the eye or mouth number in
    // the table for the sex.
    dress("oe", "olde" + std::to_string(sex == 3 ? entry(dns::olde3, eye, "olde3") : entry(dns::olde4, eye, "olde4")),
          rig_material::none);
    dress("om", "oldm" + std::to_string(sex == 3 ? entry(dns::oldm3, mouth, "oldm3") : entry(dns::oldm4, mouth, "oldm4")),
          rig_material::none);
    dress("ear", "ear0", rig_material::bodym);
    dress("brow", "brow" + std::to_string(slot(face, 4)), rig_material::none);
    dress("mou", "mou" + std::to_string(mouth), rig_material::bodym);
    dress("eye", "eye" + std::to_string(eye), rig_material::none);
    // Same number as the layer before it, but this one carries the eye tint while "eye" stays
    // untinted.
    dress("eyeb", "eyeb" + std::to_string(eye), rig_material::eyem);
    dress("fhair", "fhair" + std::to_string(slot(face, 8)), rig_material::hairm);
    dress("bhair", "bhair" + std::to_string(slot(face, 7)), rig_material::hairm);
    dress("cloth", "cloth24", rig_material::none);
    render_preview();
}

void render_preview() {
    std::vector<std::uint8_t> rgba;
    faceCamera0.render(rgba);
    platform::ui::view& image = selfview("face/Image");
    // The raw image is added at the first drawing and reused afterwards.
    platform::ui::raw_image& raw = image.raw_image() ? *image.raw_image() : image.add_raw_image();
    raw.set_pixels(faces::face_size, faces::face_size, std::move(rgba));
}

void randomface() {
    const person& p = dns::person_at(infoid);
    // One parent at -1 is enough for a random face. With both recorded, a missing parent face
    // raises game_error before anything is stored.
    facerecord face = p.fa() == -1 || p.mo() == -1 ? dns::creatface(infoid, p.sex(), 0) : creatsonface();
    dns::personsface.set(infoid, std::move(face));
    refreshface();
}

facerecord creatsonface() {
    const person& p = dns::person_at(infoid);
    const person& father = dns::person_at(p.fa());
    const person& mother = dns::person_at(p.mo());
    const facerecord* fa_face = dns::personsface.find(father.id());
    const facerecord* mo_face = dns::personsface.find(mother.id());
    if (!fa_face || !mo_face) throw game_error("creatsonface: a parent of " + std::to_string(p.id()) + " has no face");
    // Starts from a random face, so slots that inherit_face does not touch, such as the hair in 7
    // and 8, keep fresh values.
    facerecord face = dns::creatface(p.id(), p.sex(), 0);
    const bool like_father = p.sex() == father.sex();
    inherit_face(face, like_father ? *fa_face : *mo_face, like_father ? *mo_face : *fa_face);
    return face;
}

void inherit_face(facerecord& face, const facerecord& part, const facerecord& colour) {
    // Cutting the fraction gives 2 to 6, and a 3 is turned into 6, so slot 3 is always inherited.
    // If 4 is drawn, slots 2, 3, 5 and 6 are copied and 4 stays.
    int kept = static_cast<int>(platform::rand_between(2.0f, 6.99f));
    if (kept == 3) kept = 6;
    for (std::size_t k = 2; k <= 6; ++k)
        if (static_cast<int>(k) != kept) slot(face, k) = slot(part, k);
    // Copied as a block, so the hue, saturation and value of a tint come from the same parent.
    for (std::size_t k = 10; k <= 18; ++k) slot(face, k) = slot(colour, k);
}

void editface() {
    const int id = infoid;
    const person& p = dns::person_at(id);
    const facerecord& face = dns::personsface.at(id);
    // Code 3 gives 0 and 4 gives 1, the index into the limit tables; another code is refused
    // before the panel opens.
    const int n = p.sex() - 3;
    if (n < 0 || n > 1) throw game_error("editface: sex code " + std::to_string(p.sex()));
    selfview("creatface").show();
    panel_view("title").set_text(text("addp_editface"));
    for (std::size_t k = 0; k < std::size(steppers); ++k) {
        const stepper_row& row = steppers[k];
        platform::ui::view& r = panel_view(row.path);
        r.at("label").set_text(text(stepper_labels[k]));
        r.at("Text").set_text(std::to_string(slot(face, row.slot)));
        // The row is held by reference, which is sound because steppers lives as long as the
        // program; id and n are copied.
        on_click(r.at("lbt"), [&row, id, n] { step(row, id, n, -1); });
        on_click(r.at("rbt"), [&row, id, n] { step(row, id, n, +1); });
    }
    for (const slider_row& row : sliders) {
        platform::ui::view& v = panel_view(row.path);
        v.parent()->at("label").set_text(text(row.label));
        platform::ui::slider& s = *v.slider();
        // An earlier opening's handler may hold another person's id, so it is taken off before the
        // knob is placed and the new one is bound last.
        s.bind_changed(nullptr);
        s.set_value_silently(static_cast<float>(slot(face, row.slot)));
        s.bind_changed([&row, id](float value) {
            // The fraction is cut and the tint uses the stored number: 37.8 is kept as 37 and
            // shown as 0.37, just as refreshface would rebuild it.
            const int stored = static_cast<int>(value);
            slot(dns::personsface.at(id), row.slot) = stored;
            row.material().set(row.param, std::string_view(row.param) == "_Hue" ? static_cast<float>(stored)
                                                                                : static_cast<float>(stored) / 100.0f);
            render_preview();
        });
    }
    panel_view("enterbt/Text").set_text(text("enterbt"));
    // Closing only hides the panel; each change is already in the record, so there is nothing to
    // confirm or take back.
    on_click(panel_view("enterbt"), [] { selfview("creatface").hide(); });
}

}  // namespace addp

// One drawing on a face rig: the composition of a person's face from the face record, age, flags and costume,
// the failure path, and the render into the target image one frame later.
#include <map>
#include <set>
#include <string>
#include <typeinfo>

#include "faces/costumes.h"
#include "faces/face_camera.h"
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/json.h"
#include "platform/log.h"
#include "rules/world/faces.h"
#include "world/dns.h"
#include "world/person.h"
#include "world/person_marks.h"
#include "world/root_requests.h"

namespace faces {

namespace {

// The sprite names of a face atlas, read once from its index (empty when the atlas does not exist).
const std::set<std::string, std::less<>>& atlas_names(const std::string& atlas) {
    static std::map<std::string, std::set<std::string, std::less<>>, std::less<>> cache;
    if (auto it = cache.find(atlas); it != cache.end()) return it->second;
    // The entry is made before the index is read, so a missing or unreadable one leaves an empty
    // set that is neither read nor logged again.
    std::set<std::string, std::less<>>& names = cache[atlas];
    try {
        const std::string file = "sprites/" + atlas;
        if (!platform::asset_exists(file, ".json")) {
            platform::log("face", "no atlas index " + file);
        } else {
            const platform::json index = platform::parse_json(platform::read_asset_text(file, ".json"), atlas);
            if (index.contains("sprites") && index["sprites"].is_object())
                for (const auto& [name, rect] : index["sprites"].items()) names.insert(name);
        }
    } catch (const game_error& e) {
        platform::log("face", atlas + ": " + e.what());
    }
    return names;
}

// The sprite prefix and atlas of one look.
struct look_atlas {
    std::string prefix;  // "c3_"
    std::string atlas;   // "body/c3"
    std::string name(std::string_view part) const { return prefix + std::string(part); }
    std::string name(std::string_view part, int index) const { return prefix + std::string(part) + std::to_string(index); }
    bool has(const std::string& sprite) const { return atlas_names(atlas).contains(sprite); }
};

// k is slot 1 of the face record for an adult and that slot less 2 for the younger looks: 3 gives
// c3_ for the adult and c1_ for the child.
look_atlas atlas_of(int k) { return {"c" + std::to_string(k) + "_", "body/c" + std::to_string(k)}; }

int slot(const facerecord& face, int n) { return checked_at(face, n, "face record slot"); }

void tint(face_rig& rig, rig_material m, const facerecord& face, int first) {
    set_tint(rig.material(m), slot(face, first), slot(face, first + 1), slot(face, first + 2));
}

// Sets the sprite but not the visibility, so a layer must also be shown. Without a material
// argument the layer keeps the one it had.
void put(face_rig& rig, std::string_view layer, const look_atlas& a, const std::string& sprite,
         rig_material m = rig_material::none) {
    rig.set_sprite(layer, a.atlas, sprite);
    if (m != rig_material::none) rig.set_material(layer, m);
}

void show_all(face_rig& rig, std::initializer_list<std::string_view> layers) {
    for (std::string_view l : layers) rig.show(l);
}
void hide_all(face_rig& rig, std::initializer_list<std::string_view> layers) {
    for (std::string_view l : layers) rig.hide(l);
}

// The ear in slot 3 is the only design read here. compose has shown the brow, eyes, mouth and back
// hair, so they must be hidden again.
void baby_look(face_rig& rig, const facerecord& face, const look_atlas& a) {
    show_all(rig, {"ear", "fhair", "acch_b", "cloth"});
    hide_all(rig, {"brow", "eye", "eyeb", "mou", "bhair", "acch_b_c", "cloth_c", "om", "oe", "accf", "acce", "acch_c",
                   "acch", "acch_u_c", "acch_u"});
    put(rig, "body", a, a.name("babybody"), rig_material::bodym);
    put(rig, "fhair", a, a.name("babyhair"), rig_material::hairm);
    put(rig, "cloth", a, a.name("babycloth"), rig_material::normalm);
    put(rig, "ear", a, a.name("babyear", slot(face, 3)), rig_material::bodym);
    put(rig, "acch_b", a, a.name("babyacch_b"), rig_material::normalm);
}

// Apart from the ear, the face and hair parts use design 0; the record's other design slots first
// matter in the adult look.
void child_look(face_rig& rig, int id, const person& p, const facerecord& face, const look_atlas& a) {
    put(rig, "body", a, a.name("body", 0), rig_material::bodym);
    put(rig, "ear", a, a.name("ear", slot(face, 3)), rig_material::bodym);
    if (p.tags.contains(13)) {
        rig.show("accf");
        put(rig, "accf", a, a.name("accf", 0));
    }
    put(rig, "brow", a, a.name("brow", 0));
    put(rig, "mou", a, a.name("mou", 0), rig_material::bodym);
    put(rig, "eye", a, a.name("eye", 0));
    put(rig, "eyeb", a, a.name("eyeb", 0), rig_material::eyem);
    put(rig, "fhair", a, a.name("fhair", 0), rig_material::hairm);
    put(rig, "bhair", a, a.name("bhair", 0), rig_material::hairm);
    // compose hid the clothing layer. normalm is separate from clothm, so a tint left by an
    // earlier adult does not reach a child's clothes.
    rig.show("cloth");
    rig.set_material("cloth", rig_material::normalm);
    dress_child(rig, id, p, a.prefix, a.atlas);
}

void adult_look(face_rig& rig, int id, const person& p, const facerecord& face, const look_atlas& a) {
    put(rig, "body", a, a.name("body", slot(face, 2)), rig_material::bodym);
    put(rig, "ear", a, a.name("ear", slot(face, 3)), rig_material::bodym);
    show_all(rig, {"fhair", "bhair"});
    hide_all(rig, {"om", "oe"});
    // From age 46, unless tag 0 is present, two more layers are added. The tables turn the eye and
    // mouth designs into old-age sprite numbers; a design outside its table fails the drawing.
    if (p.age() > 45 && !p.tags.contains(0)) {
        const bool male_face = slot(face, 1) == 3;
        const int eye = slot(face, 5);
        const int mouth = slot(face, 6);
        const int e = male_face ? checked_at(dns::olde3, eye, "old-age eye") : checked_at(dns::olde4, eye, "old-age eye");
        const int m =
            male_face ? checked_at(dns::oldm3, mouth, "old-age mouth") : checked_at(dns::oldm4, mouth, "old-age mouth");
        show_all(rig, {"om", "oe"});
        put(rig, "oe", a, a.name("olde", e));
        put(rig, "om", a, a.name("oldm", m));
    }
    if (p.tags.contains(13)) {
        rig.show("accf");
        put(rig, "accf", a, a.name("accf", p.job() == 9 ? 1 : 0));
    }
    put(rig, "brow", a, a.name("brow", slot(face, 4)));
    put(rig, "mou", a, a.name("mou", slot(face, 6)), rig_material::bodym);
    put(rig, "eye", a, a.name(p.job() == 1 ? "eyee" : "eye", slot(face, 5)));
    put(rig, "eyeb", a, a.name("eyeb", slot(face, 5)), rig_material::eyem);

    // The atlas may lack a hair design, which then falls back to design 0; only hair is checked
    // this way. Without a readable index, has() is false for every name and 0 is used as well.
    std::string back = a.name("bhair", slot(face, 7));
    if (!a.has(back)) back = a.name("bhair", 0);
    // Comes after the fallback so that bhair-1 replaces whichever hair was found.
    if (p.sp() == 105 || p.pjob() == 94) back = a.name("bhair-1");
    put(rig, "bhair", a, back, rig_material::hairm);
    std::string front = a.name("fhair", slot(face, 8));
    if (!a.has(front)) front = a.name("fhair", 0);
    put(rig, "fhair", a, front, rig_material::hairm);

    // Comes last because the costume of office 9 hides the hair layers shown above.
    dress_adult(rig, id, p, face, a.prefix, a.atlas);
}

std::string face_json(const facerecord& face) {
    std::string out = "[";
    for (size_t i = 0; i < face.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(face[i]);
    }
    return out + "]";
}

}  // namespace

void faceCamera::creatface(int id, platform::ui::view_ref img) {
    if (compose(id)) render_into(img);
}

// Looks up face and person before the try block so that the handler can tell which one is missing.
// On success onshow stays true until render_into clears it, and mainloop draws nothing in between.
bool faceCamera::compose(int id) {
    const facerecord* face = dns::personsface.find(id);
    person* p = dns::find_person(id);
    try {
        if (!p) throw game_error("no person " + std::to_string(id));
        if (!face) throw game_error("no face " + std::to_string(id));
        onshow = true;
        tint(rig, rig_material::bodym, *face, 10);
        tint(rig, rig_material::eyem, *face, 13);
        tint(rig, rig_material::hairm, *face, 16);
        // The rig still carries the previous person's layers, so each drawing starts from the same
        // set: face and hair shown, costume and extras hidden.
        show_all(rig, {"bhair", "fhair", "ear", "brow", "eye", "eyeb", "mou"});
        hide_all(rig, {"acch_b_c", "acch_b", "cloth_c", "cloth", "om", "oe", "accf", "acce", "acch_c", "acch",
                       "acch_u_c", "acch_u"});
        rig.set_sprite("ico", "body/faceico" + std::to_string(p->sex()), "");
        // An office-9 holder is drawn, and from now on counted, with sex code 3.
        if (p->job() == 9) p->sex(3);
        // The look follows the face record, not the person's sex code, which the step above may
        // just have changed.
        const int sex = slot(*face, 1);
        // Up to age 3 is a baby and 4 to 15 a child; a person marked sent_away keeps the child
        // look at any later age. With slot 1 at 4, the younger looks use c2 and the adult c4.
        if (p->age() <= 3)
            baby_look(rig, *face, atlas_of(sex - 2));
        else if (p->age() < 16 || p->flags.contains(mark::sent_away))
            child_look(rig, id, *p, *face, atlas_of(sex - 2));
        else
            adult_look(rig, id, *p, *face, atlas_of(sex));
        return true;
    } catch (const std::exception& e) {
        // Without a person record there is no past life to read and nothing worth reporting.
        if (!p) return false;
        const std::string what = std::string(typeid(e) == typeid(game_error) ? "game_error" : typeid(e).name()) +
                                 ": " + e.what();
        // A person without a face of its own takes its past life's; an own face is never replaced here.
        if (!face && p->pastlife() != -1) {
            // The copy serves later requests; this drawing still ends without a picture. Slot 0
            // holds the person's id and must be rewritten, and the check for an empty record keeps
            // that write in range.
            if (const facerecord* past = dns::personsface.find(p->pastlife()); past && !past->empty()) {
                facerecord copy = *past;
                copy[0] = id;
                dns::personsface.set(id, copy);
                dns::savenewface(copy);
            }
        }
        // Looked up afresh, because face is still null after a copy was stored; the report then
        // shows the new record.
        if (const facerecord* now = dns::personsface.find(id))
            root::posterr(face_json(*now) + what);
        else
            root::posterr("noface" + std::to_string(id));
        // Without this, mainloop would return early on every later frame.
        onshow = false;
        return false;
    }
}

void faceCamera::render_into(const platform::ui::view_ref& img) {
    if (image_exists(img)) {
        platform::ui::view& target = *img;
        if (platform::ui::image* sprite = target.image(); sprite && !sprite->sprite.empty()) sprite->sprite = {};
        rig.render(pixels_);
        // The image shows the frame without its top row (256 × 255).
        constexpr size_t row = static_cast<size_t>(face_size) * 4;
        // Each pixel takes four bytes, so 256 × 4 = 1024 bytes are skipped. The rest is copied out
        // because pixels_ is reused by the next drawing.
        std::vector<std::uint8_t> shown(pixels_.begin() + row, pixels_.end());
        platform::ui::raw_image& raw = target.raw_image() ? *target.raw_image() : target.add_raw_image();
        raw.set_pixels(face_size, face_image_height, std::move(shown));
        raw.name = "faceimage";
    }
    // Runs even when the image is gone, or the queue would stay blocked.
    onshow = false;
}

}  // namespace faces

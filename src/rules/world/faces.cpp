// Faces: generation, inheritance, beauty and plainness, character from the face, repair and the save queue.
#include "rules/world/faces.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "platform/error.h"
#include "platform/log.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/stores.h"

namespace {

// Face elements by meaning.
enum : int {
    e_id = 0, e_sex = 1, e_body = 2, e_ear = 3, e_brow = 4, e_eye = 5, e_mouth = 6, e_bhair = 7, e_fhair = 8,
    e_cloth1 = 9, e_skin = 10, e_colours_end = 19, e_cloth2 = 22, e_cloth3 = 26, e_cloth4 = 30, e_hacc1 = 34,
    e_cloth5 = 42
};

// The colours of the nation-11 look: skin, eyes and hair.
constexpr std::array<int, 9> nation11_colours{0, 30, 125, 10, 200, 150, 150, 10, 200};

// 0 for sexcode 3, 1 for sexcode 4; any other sex code has no tables.
size_t sex_row(int sex) {
    if (sex != 3 && sex != 4) throw game_error("no face tables for sex code " + std::to_string(sex));
    return static_cast<size_t>(sex - 3);
}

// Uniform over 0 .. highest, both included.
int up_to(int highest) { return platform::rand_range(0, highest + 1); }

// A hue, saturation and value triple from index at on.
void random_colour(facerecord& face, size_t at) {
    face[at] = up_to(359);
    face[at + 1] = platform::rand_range(20, 120);
    face[at + 2] = platform::rand_range(20, 160);
}

bool listed(std::span<const int> list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

int pick(std::span<const int> list) {
    return list[static_cast<size_t>(platform::rand_range(0, static_cast<int>(list.size())))];
}

// The handsome and plain part lists of one sex code.
struct look_lists {
    std::span<const int> beautybody, beautyeye, beautybrow, beautymou, uglyeye, uglymou, uglybody, uglybrow;
};
constexpr look_lists looks3{dns::beautybody3, dns::beautyeye3, dns::beautybrow3, dns::beautymou3,
                            dns::uglyeye3,    dns::uglymou3,   dns::uglybody3,   dns::uglybrow3};
constexpr look_lists looks4{dns::beautybody4, dns::beautyeye4, dns::beautybrow4, dns::beautymou4,
                            dns::uglyeye4,    dns::uglymou4,   dns::uglybody4,   dns::uglybrow4};
// The lists of sexcode 4 serve faces of sexcode 4, those of sexcode 3 every other face.
const look_lists& looks_for(const facerecord& face) {
    return checked_at(face, 1, "face element") == 4 ? looks4 : looks3;
}

// The highest sprite number of a face part for a sex-table row; -1 for elements that are no part number.
int part_limit(int element, size_t row) {
    switch (element) {
        case e_body: return dns::c_bodyn[row];
        case e_ear: return 1;
        case e_brow: return dns::c_brown[row];
        case e_eye: return dns::c_eyen[row];
        case e_mouth: return dns::c_moun[row];
        default: return -1;
    }
}

}  // namespace

namespace dns {

facerecord creatface(int id, int sex, int nation) {
    const size_t s = sex_row(sex);
    facerecord face(facerecord_size, 0);
    face[e_id] = id;
    face[e_sex] = sex;
    face[e_body] = up_to(c_bodyn[s]);
    face[e_brow] = up_to(c_brown[s]);
    face[e_eye] = up_to(c_eyen[s]);
    face[e_mouth] = up_to(c_moun[s]);
    face[e_bhair] = up_to(c_bhairn[s]);
    face[e_fhair] = up_to(c_fhairn[s]);
    face[e_cloth1] = up_to(c_cloth1n[s]);

    auto copy_colours = [&face](std::span<const int, 9> colours) {
        std::copy(colours.begin(), colours.end(), face.begin() + e_skin);
    };
    if (nation == 8) {
        copy_colours(foriface0);
    } else if (nation == 9) {
        copy_colours(foriface1);
    } else if (nation == 11) {
        copy_colours(nation11_colours);
        face[e_ear] = 1;
    } else {
        face[10] = 0;
        face[11] = platform::rand_range(34, 130);
        face[12] = platform::rand01() < 0.2f ? platform::rand_range(63, 90) : platform::rand_range(90, 110);
        random_colour(face, 13);
        random_colour(face, 16);
    }
    // The colour of cloth 1 (19 to 21) is never drawn.

    const std::array<std::pair<size_t, int>, 3> clothes{
        {{e_cloth2, c_cloth2n[s]}, {e_cloth3, c_cloth3n[s]}, {e_cloth4, c_cloth4n[s]}}};
    for (const auto& [at, highest] : clothes) {
        face[at] = up_to(highest);
        random_colour(face, at + 1);
    }
    const std::array<int, 4> accessories{c_hacc1n[s], c_hacc2n[s], c_hacc3n[s], c_hacc4n[s]};
    for (size_t k = 0; k < accessories.size(); ++k) {
        const size_t at = e_hacc1 + 2 * k;
        face[at] = up_to(accessories[k]);
        face[at + 1] = up_to(359);
    }
    face[e_cloth5] = up_to(c_cloth5n[s]);
    random_colour(face, e_cloth5 + 1);
    return face;
}

facerecord creatsonface(int pid) {
    const person& p = person_at(pid);
    const int fid = p.fa0() != -1 ? p.fa0() : p.fa();
    const int mid = p.mo0() != -1 ? p.mo0() : p.mo();
    if (!personsface.contains(fid) || !personsface.contains(mid)) {
        facerecord face = creatface(pid, p.sex(), 0);
        savenewface(face);
        return face;
    }
    const person& father = person_at(fid);
    const person& mother = person_at(mid);
    checkface(fid);
    checkface(mid);
    const facerecord& fface = personsface.at(fid);
    const facerecord& mface = personsface.at(mid);

    facerecord child = creatface(pid, p.sex(), 0);
    const bool father_alike = p.sex() == father.sex();
    const facerecord& like = father_alike ? fface : mface;
    const facerecord& other = father_alike ? mface : fface;

    // One of body, brow, eye and mouth stays the child's own (mouth twice as often); the rest come from the parent
    // of the child's sex code, held to the child's ranges since that parent's face may be of the other sex code.
    int own = platform::rand_range(2, 7);
    if (own == 3) own = 6;
    const size_t row = sex_row(p.sex());
    for (int e = e_body; e <= e_mouth; ++e) {
        if (e == own) continue;
        child[e] = std::clamp(checked_at(like, e, "face element"), 0, part_limit(e, row));
    }
    const int like_ear = checked_at(like, e_ear, "face element");
    const int other_ear = checked_at(other, e_ear, "face element");
    const int ear = like_ear == other_ear || platform::rand01() < 0.5f ? like_ear : other_ear;
    child[e_ear] = std::clamp(ear, 0, part_limit(e_ear, row));

    // A parent of sexcode 3 who still wears a foreign court's colours passes them on; else the other parent's.
    auto wears_court_colours = [](const person& q) {
        return q.sex() == 3 && q.pjob() >= 80 && q.pjob() <= 99 && q.checkforiface();
    };
    const facerecord& colours = wears_court_colours(mother) ? mface : wears_court_colours(father) ? fface : other;
    for (int e = e_skin; e < e_colours_end; ++e) child[e] = checked_at(colours, e, "face element");

    savenewface(child);
    return child;
}

facerecord& beauty(facerecord& face) {
    const look_lists& looks = looks_for(face);
    int& brow = checked_at(face, e_brow, "face element");
    int& body = checked_at(face, e_body, "face element");
    int& eye = checked_at(face, e_eye, "face element");
    int& mouth = checked_at(face, e_mouth, "face element");
    if (listed(looks.uglybrow, brow)) brow = pick(looks.beautybrow);
    if (listed(looks.uglybody, body)) body = pick(looks.beautybody);
    if (!listed(looks.beautyeye, eye)) eye = pick(looks.beautyeye);
    if (listed(looks.uglymou, mouth)) mouth = pick(looks.beautymou);
    return face;
}

facerecord& ugly(facerecord& face) {
    const look_lists& looks = looks_for(face);
    if (platform::rand_range(5, 7) == 6)
        checked_at(face, e_mouth, "face element") = pick(looks.uglymou);
    else
        checked_at(face, e_eye, "face element") = pick(looks.uglyeye);
    return face;
}

void facetocha(int id) {
    person& p = person_at(id);
    const facerecord& face = personsface.at(id);
    const int brow = checked_at(face, e_brow, "face element");
    const int eye = checked_at(face, e_eye, "face element");
    const int mouth = checked_at(face, e_mouth, "face element");
    int cha = p.cha();
    if (p.sex() == 4) {
        if (brow == 2) cha = 0;
        if (eye == 1) cha = 1;
        if (eye == 9 && cha == 3) cha = 1;
        if ((mouth == 0 || mouth == 1) && cha == 3) cha = 1;
    } else if (p.sex() == 3) {
        if ((brow == 5 || brow == 6) && (cha == 2 || cha == 3)) cha = 0;
        if (eye == 5) cha = 0;
        if (eye == 13 && cha == 0) cha = 3;
        if (eye == 18 && cha == 3) cha = 1;
        if (mouth == 1 || mouth == 5) cha = 1;
        if ((mouth == 9 || mouth == 10 || mouth == 17 || mouth == 19) && cha == 3) cha = 0;
    }
    p.cha(cha);
    // The traits of a proud or a humble character go with the character they belong to.
    if (cha != 2) p.tags.erase(5);
    if (cha != 0) p.tags.erase(6);
}

void checkface(int id) {
    try {
        const facerecord& face = personsface.at(id);
        const person& p = person_at(id);
        const int atlas = checked_at(face, e_sex, "face element");
        if (!face_atlas_exists(atlas)) throw game_error("no face atlas body/c" + std::to_string(atlas));
        // A sprite merely missing from its atlas shows nothing, so the parts themselves cannot fail the drawing;
        // what can is an eye or mouth without an old-age overlay, and a face too short for its parts.
        for (int e = e_body; e <= e_fhair; ++e) checked_at(face, e, "face element");
        if (p.age() > 45 && !p.tags.contains(0)) {
            const int eye = face[e_eye];
            const int mouth = face[e_mouth];
            if (atlas == 3) {
                checked_at(olde3, eye, "old-age eye");
                checked_at(oldm3, mouth, "old-age mouth");
            } else {
                checked_at(olde4, eye, "old-age eye");
                checked_at(oldm4, mouth, "old-age mouth");
            }
        }
    } catch (const game_error& e) {
        platform::log("", std::string("错误脸部0") + e.what());
        const person* p = find_person(id);
        if (!p) return;
        try {
            facerecord face = creatface(id, p->sex(), 0);
            personsface.set(id, face);
            savenewface(face);
        } catch (const game_error& again) {
            // A person of no known sex code cannot have a native face either; the stored one stays.
            platform::log("", std::string("错误脸部0") + again.what());
        }
    }
}

void savenewface(const facerecord& face) {
    myarray<int> wrapper;
    wrapper.re = face;
    saveface.set(checked_at(face, e_id, "face element"), wrapper.tojson());
}

bool face_atlas_exists(int k) { return k >= 1 && k <= 4; }

bool face_sprite_exists(int k, std::string_view word, int number) {
    if (!face_atlas_exists(k)) return false;
    if (word == "ear") return number == 0 || number == 1;
    if (k <= 2) {
        // The child looks share one shape of every part, told apart by tints, ears and clothing.
        return number == 0 && (word == "body" || word == "brow" || word == "eye" || word == "eyeb" ||
                               word == "mou" || word == "bhair" || word == "fhair");
    }
    const size_t s = static_cast<size_t>(k - 3);
    auto within = [number](int highest) { return number >= 0 && number <= highest; };
    if (word == "body") return within(c_bodyn[s]);
    if (word == "brow") return within(c_brown[s]);
    if (word == "eye" || word == "eyee" || word == "eyeb") return within(c_eyen[s]);
    if (word == "mou") return within(c_moun[s]);
    if (word == "bhair") return number == -1 || within(c_bhairn[s]);
    if (word == "fhair") return within(c_fhairn[s]);
    if (word == "olde") return s == 0 ? listed(olde3, number) : listed(olde4, number);
    if (word == "oldm") return s == 0 ? listed(oldm3, number) : listed(oldm4, number);
    if (word == "accf") return number == 0 || number == 1;
    return false;
}

}  // namespace dns

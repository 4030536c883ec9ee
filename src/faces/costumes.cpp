/*
 * Chooses what a person wears and puts it on the rig. For an adult, dress_adult takes keys and
 * tints from choose_adult_costume and looks the hair and clothing keys up in the tables of the
 * person's sex code, whose flag rows say which layers to show. A child gets a clothing sprite from
 * a shorter rule list without those tables. Accessory and ornament layers are only switched on
 * here, so the caller must have hidden them first.
 */
#include "faces/costumes.h"

#include <set>
#include <string>
#include <utility>

#include "platform/error.h"
#include "platform/log.h"
#include "rules/world/offices.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/person.h"

namespace faces {

namespace {

int slot(const facerecord& face, int n) { return checked_at(face, n, "face record slot"); }

// Takes three consecutive slots as hue, saturation and value: first = 43 reads slots 43, 44 and
// 45. The record must reach the last of them, or the whole costume fails.
tint_slots tint_at(const facerecord& face, int first) {
    return {slot(face, first), slot(face, first + 1), slot(face, first + 2)};
}

// A post level mapped to the clothing of civil officials: levels 2 to 5 wear 20 to 23, 6 and 7 wear 24, the
// highest (1) and the lowest wear 25.
int official_cloth(int level) {
    if (level >= 2 && level <= 5) return level + 18;
    if (level == 6 || level == 7) return 24;
    return 25;
}

adult_costume plain(int key) { return {key, key, std::nullopt, std::nullopt, std::nullopt, false}; }

adult_costume with_ornament(int hair, int cloth, int ornament) {
    return {hair, cloth, ornament, std::nullopt, std::nullopt, false};
}

// Reported once per table and key: a face that cannot wear its costume is drawn again on every screen.
void report_missing(const char* table, int key) {
    static std::set<std::pair<std::string, int>> reported;
    if (reported.emplace(table, key).second)
        platform::log("face", std::string("costume ") + std::to_string(key) + " missing from " + table);
}

// Flags, layers and suffixes line up by index: flag 2 belongs to acch_u and suffix _u, so key 18
// with prefix c3_ gives c3_acch18_u. A layer whose flag is not 1 is left as it was, not hidden.
void show_hair(face_rig& rig, int key, const std::array<int, 6>& row, std::string_view prefix, std::string_view atlas) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> parts{
        {{"acch", ""}, {"acch_c", "_c"}, {"acch_u", "_u"}, {"acch_u_c", "_u_c"}, {"acch_b", "_b"}, {"acch_b_c", "_b_c"}}};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (row[i] != 1) continue;
        const auto& [layer, suffix] = parts[i];
        rig.show(layer);
        rig.set_sprite(layer, atlas, std::string(prefix) + "acch" + std::to_string(key) + std::string(suffix));
        // Odd positions are the _c parts; they alone get acchm, so the accessory hue colours them
        // and not the other parts.
        if (i % 2 == 1) rig.set_material(layer, rig_material::acchm);
    }
}

// Unlike show_hair, an unset flag hides its layer. Only cloth_c gets clothm, so the clothing tint
// is meant for that part and not for the base sprite.
void show_cloth(face_rig& rig, int key, const std::array<int, 2>& row, std::string_view prefix, std::string_view atlas) {
    const std::string base = std::string(prefix) + "cloth" + std::to_string(key);
    if (row[0] == 1) {
        rig.show("cloth");
        rig.set_sprite("cloth", atlas, base);
    } else {
        rig.hide("cloth");
    }
    if (row[1] == 1) {
        rig.show("cloth_c");
        rig.set_sprite("cloth_c", atlas, base + "_c");
        rig.set_material("cloth_c", rig_material::clothm);
    } else {
        rig.hide("cloth_c");
    }
}

}  // namespace

// The tests run from top to bottom and the first match returns, so their order is the precedence:
// a costume mark beats offices 1 to 3, these beat the palace ranks, and the family checks come
// last. Moving a line can change the costume of a person who meets two tests.
adult_costume choose_adult_costume(int id, const person& p, const facerecord& face) {
    if (p.sp() >= 1) return plain(p.sp());
    const int job = p.job();
    const int pj = p.pjob();
    if (job == 1) return plain(0);
    if (job == 3) return with_ornament(19, 19, 19);
    if (job == 2) return with_ornament(18, 18, 18);
    if (pj == 9) return plain(2);
    if (pj == 1) return with_ornament(1, 1, 1);
    // Ranks 2 to 5 share clothing 7 and differ in hair and ornament: rank 3 gives 8 for both.
    if (pj >= 2 && pj <= 5) return with_ornament(pj + 5, 7, pj + 5);
    if (pj == 6) return with_ornament(16, 11, 16);
    if (pj == 19) return with_ornament(11, 10, 11);
    if ((job >= 11 && job <= 139) || pj == 199)
        return {slot(face, 36) + 20, official_cloth(dns::getjobl(job)), std::nullopt, slot(face, 37), std::nullopt, false};
    // Only the last two digits pick the row: offices 234 and 1234 both read row 234, whose first
    // column is the level.
    if (job >= 200 && job <= 1999)
        return {slot(face, 36) + 20, official_cloth(dns::jobstate.at(200 + job % 100)[0]), std::nullopt, slot(face, 37),
                std::nullopt, false};
    if (job >= 2000 && job <= 2199)
        return {slot(face, 38) + 30, 30 + job % 100, std::nullopt, slot(face, 39), std::nullopt, false};
    if (job >= 140 && job <= 165) {
        const int rank = p.jobl();
        const int cloth = rank <= 3 ? 30 : rank == 4 ? 31 : rank == 5 ? 32 : 33;
        return {slot(face, 38) + 30, cloth, std::nullopt, slot(face, 39), std::nullopt, false};
    }
    if (job == 10) return plain(12);
    if (job == 9) return {std::nullopt, 103, std::nullopt, std::nullopt, std::nullopt, true};
    if (job >= 6 && job <= 8) return plain(job + 94);
    if (pj == 10) return with_ornament(3, 3, 3);
    if (pj == 11) return plain(5);
    if (pj == 12 || pj == 14) return with_ornament(6, 6, 6);
    if (pj == 13) return plain(4);
    if (pj >= 15 && pj <= 18) {
        std::optional<int> ornament;
        if (pj == 16 || pj == 18) ornament = 13;
        return {slot(face, 34) + 13, slot(face, 42) + 13, ornament, slot(face, 35), tint_at(face, 43), false};
    }
    if (pj == 20 || pj == 21) return {slot(face, 38) + 30, 30, std::nullopt, slot(face, 39), std::nullopt, false};
    if (pj == 22 || pj == 23) return {slot(face, 38) + 30, 33, std::nullopt, slot(face, 39), std::nullopt, false};
    if (pj < 0) return {std::nullopt, slot(face, 30) + 70, std::nullopt, std::nullopt, tint_at(face, 31), false};
    // Rank 199 has already returned above. Ranks 81, 85 and 86 share one design, as do 91, 95 and
    // 96; the others use their own number, so 84 wears 84.
    if (pj >= 80) {
        int key = pj;
        if (pj == 81 || pj == 85 || pj == 86) key = 81;
        if (pj == 91 || pj == 95 || pj == 96) key = 91;
        return plain(key);
    }
    if (dns::checkwifejob(id, 0))
        return {slot(face, 40) + 60, slot(face, 9) + 40, std::nullopt, slot(face, 41), tint_at(face, 19), false};
    if (dns::checkwifejob(id, 1))
        return {slot(face, 40) + 60, slot(face, 22) + 50, std::nullopt, slot(face, 41), tint_at(face, 23), false};
    if (dns::checkrich(id))
        return {slot(face, 40) + 60, slot(face, 26) + 60, std::nullopt, slot(face, 41), tint_at(face, 27), false};
    return {std::nullopt, slot(face, 30) + 70, std::nullopt, std::nullopt, tint_at(face, 31), false};
}

// As with adults the first match wins, but of the costume marks only 105 counts, and a negative
// palace rank gives 70 without asking checkrich.
int child_cloth_key(int id, const person& p) {
    if (p.sp() == 105) return 105;
    const int pj = p.pjob();
    if (pj == 9) return 2;
    if (pj == 13 || pj == 11) return 4;
    if (pj >= 15 && pj <= 18) return 13;
    if (pj >= 80 && pj <= 89) return 81;
    if (pj >= 91 && pj <= 99) return 91;
    if (pj == 110) return 110;
    if (pj < 0) return 70;
    return dns::checkrich(id) ? 60 : 70;
}

void dress_adult(face_rig& rig, int id, const person& p, const facerecord& face, std::string_view prefix,
                 std::string_view atlas) {
    const adult_costume c = choose_adult_costume(id, p, face);
    if (c.accessory_hue) {
        platform::ui::material& m = rig.material(rig_material::acchm);
        m.set("_Val", 1.0f);
        m.set("_Sat", 1.0f);
        m.set("_Hue", static_cast<float>(*c.accessory_hue));
    }
    if (c.cloth_tint) set_tint(rig.material(rig_material::clothm), c.cloth_tint->hue, c.cloth_tint->sat, c.cloth_tint->val);

    // When called through compose, an office 9 holder already has sex code 3 here, so clothing 103
    // is looked up in cloth3h.
    const bool male = p.sex() == 3;
    if (c.hair) {
        const auto& table = male ? dns::hair3h : dns::hair4h;
        if (const auto* row = table.find(*c.hair))
            show_hair(rig, *c.hair, *row, prefix, atlas);
        else
            report_missing(male ? "hair3h" : "hair4h", *c.hair);
    }
    const auto& cloths = male ? dns::cloth3h : dns::cloth4h;
    if (const auto* row = cloths.find(c.cloth)) {
        show_cloth(rig, c.cloth, *row, prefix, atlas);
    } else {
        rig.hide("cloth");
        rig.hide("cloth_c");
        report_missing(male ? "cloth3h" : "cloth4h", c.cloth);
    }
    if (c.ornament) {
        rig.show("acce");
        rig.set_sprite("acce", atlas, std::string(prefix) + "acce" + std::to_string(*c.ornament));
    }
    // adult_look shows both hair layers before it calls this function, so hiding them has to come
    // afterwards.
    if (c.hide_hair) {
        rig.hide("fhair");
        rig.hide("bhair");
    }
}

void dress_child(face_rig& rig, int id, const person& p, std::string_view prefix, std::string_view atlas) {
    const int key = child_cloth_key(id, p);
    rig.set_sprite("cloth", atlas, std::string(prefix) + "cloth" + std::to_string(key));
    if (key != 105) return;
    show_hair(rig, 105, {0, 0, 1, 0, 1, 0}, prefix, atlas);
    // Replaces the back hair that child_look has just set, so this must run after it.
    rig.set_sprite("bhair", atlas, std::string(prefix) + "bhair-1");
}

}  // namespace faces

/*
 * Lets the player set the ruler's names, birthday and face, with a preview redrawn after each
 * change to the face. Stepped rows and sliders write straight into dns::ints; startface turns
 * those values into sprites and tints on facecamera1, and render_preview draws them. Birthday
 * changes go straight to person 1, while the names and the face record are written by
 * disstartgame, which then starts the opening. Person 1 must exist before showstartgame is called.
 */
#include "game/ruler_creation.h"

#include <string_view>
#include <vector>

#include "game/opening.h"
#include "game/startup.h"
#include "platform/face_render.h"
#include "platform/ui/view.h"
#include "platform/utf8.h"
#include "rules/world/faces.h"
#include "shell/dialogs.h"
#include "shell/panel_kit.h"
#include "world/dns.h"

namespace root {
namespace {

using platform::ui::view;

// How a face row shows its value: a number, a swatch of a colour table, or a slider.
enum class row_kind { number, skin, eye, slider };

// One line of the face editor, tying a view below content() to the dns::ints key it changes.
struct face_row {
    const char* path;  // below "content"
    const char* label;
    const char* key;   // of dns::ints
    row_kind kind;
    // Inclusive, so a colour row uses its table's size less one; 0 for sliders, which step never
    // handles.
    int top;           // the highest value of a stepped row
};

// Static storage matters: the click handlers in bind_rows keep references to these rows after that
// method has returned.
constexpr face_row face_rows[] = {
    {"bg2/face0", "face0", "bd", row_kind::number, dns::c_bodyn[1]},
    {"bg2/face1", "face1", "bdc", row_kind::skin, static_cast<int>(dns::bodycolor.size()) - 1},
    {"bg3/face2", "face2", "e", row_kind::number, dns::c_eyen[1]},
    {"bg3/face3", "face3", "ec", row_kind::eye, static_cast<int>(dns::eyecolor.size()) - 1},
    {"bg4/face4", "face4", "br", row_kind::number, dns::c_brown[1]},
    {"bg5/face5", "face5", "m", row_kind::number, dns::c_moun[1]},
    {"bg6/face6", "face6", "fh", row_kind::number, dns::c_fhairn[1]},
    {"bg6/face8", "face8", "bh", row_kind::number, dns::c_bhairn[1]},
    {"bg6/face7", "face7", "hhue", row_kind::slider, 0},
    {"bg6/face9", "face9", "hsat", row_kind::slider, 0},
    {"bg6/face10", "face10", "hval", row_kind::slider, 0},
};

view& content() { return this1view("startgame/content"); }
const std::string& text(const char* key) { return dns::af.at(key); }
person& ruler() { return dns::person_at(1); }

void set_tint(platform::ui::material& m, float hue, float sat, float val) {
    m.set("_Hue", hue);
    m.set("_Sat", sat);
    m.set("_Val", val);
}
void tint_from(platform::ui::material& m, const std::array<int, 3>& hsv) {
    set_tint(m, static_cast<float>(hsv[0]), static_cast<float>(hsv[1]) / 100.0f, static_cast<float>(hsv[2]) / 100.0f);
}
void tint_hair(platform::ui::material& m) {
    set_tint(m, static_cast<float>(dns::ints["hhue"]), static_cast<float>(dns::ints["hsat"]) / 100.0f,
             static_cast<float>(dns::ints["hval"]) / 100.0f);
}

// The colour index of a swatch row, held inside its table however the value came in.
int colour_index(const char* key, int top) {
    const int v = dns::ints[key];
    // With a top of 5, -1 gives 0 and 9 gives 5; an unchecked value could index outside the colour
    // table.
    return v < 0 ? 0 : (v > top ? top : v);
}

// Draws the dressed preview rig with the three materials into the panel's preview image.
void render_preview() {
    std::vector<platform::face_layer_draw> draws;
    // layers() runs back to front and draws keeps that order, so the hair in front is drawn after
    // the face.
    for (const faces::rig_layer& l : facecamera1.layers()) {
        if (!l.visible || l.sprite.empty()) continue;
        // Stays null for rig_material::none and for the kinds this panel does not tint. The other
        // three need m1 to m3 filled, which startface does before the first draw.
        const platform::ui::material* m = nullptr;
        if (l.material == faces::rig_material::bodym) m = &*m1;
        if (l.material == faces::rig_material::eyem) m = &*m2;
        if (l.material == faces::rig_material::hairm) m = &*m3;
        draws.push_back({l.sprite, m});
    }
    std::vector<std::uint8_t> rgba;
    platform::face_render().render(draws, preview_size, preview_size, rgba);
    view& image = content().at("bg1/face");
    image.add_raw_image().set_pixels(preview_size, preview_size, std::move(rgba));
}

void show_value(const face_row& row) {
    view& r = content().at(row.path);
    switch (row.kind) {
        case row_kind::number: r.at("Text").set_text(std::to_string(dns::ints[row.key])); break;
        case row_kind::skin: {
            const dns::colour c = dns::bodycolors[colour_index(row.key, row.top)];
            // Colour bytes become fractions: 255 gives 1.0 and 51 gives 0.2.
            r.at("Image").image()->set_color({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
            break;
        }
        case row_kind::eye: {
            const dns::colour c = dns::eyecolors[colour_index(row.key, row.top)];
            r.at("Image").image()->set_color({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
            break;
        }
        // A slider shows its own value, which bind_rows sets.
        case row_kind::slider: break;
    }
}

void step(const face_row& row, int delta) {
    int v = dns::ints[row.key] + delta;
    // Steps wrap at both ends: with a top of 14, -1 becomes 14 and 15 becomes 0.
    if (v < 0) v = row.top;
    if (v > row.top) v = 0;
    dns::ints.set(row.key, v);
    show_value(row);
    // The new number may select another sprite or tint, so the whole rig is dressed again before
    // it is drawn.
    startface();
}

void show_birthday() {
    content().at("bg1/text2/mbt/Text").set_text(std::to_string(ruler().birthm()));
    content().at("bg1/text2/dbt/Text").set_text(std::to_string(ruler().birthd()));
}

// The month of a birthday as an index into mday: out-of-range months count as 1.
int month_of(const person& p) { return p.birthm() >= 1 && p.birthm() <= 12 ? p.birthm() : 1; }

void next_month() {
    person& r = ruler();
    // Month 12 gives 12 % 12 + 1 = 1. A month outside 1 to 12 counts as 1 and so moves to 2.
    r.birthm(month_of(r) % 12 + 1);
    // Keeps the day within the new month: day 31 drops to the month's last day when the month is
    // shorter.
    if (r.birthd() > mday[r.birthm()]) r.birthd(mday[r.birthm()]);
    show_birthday();
}

void next_day() {
    person& r = ruler();
    r.birthd(r.birthd() + 1);
    // Past the month's last day the count starts again at 1, and the month stays.
    if (r.birthd() > mday[month_of(r)]) r.birthd(1);
    show_birthday();
}

void bind_rows() {
    for (const face_row& row : face_rows) {
        view& r = content().at(row.path);
        r.at("label").set_text(text(row.label));
        if (row.kind == row_kind::slider) {
            platform::ui::slider& s = *r.at("Slider").slider();
            // Unbound first and then set silently, so that filling in the value does not run a
            // handler left from an earlier opening of the panel, which would write to dns::ints
            // and redraw.
            s.bind_changed(nullptr);
            s.set_value_silently(static_cast<float>(dns::ints[row.key]));
            const char* key = row.key;
            s.bind_changed([key](float value) {
                // The fraction is dropped: 41.9 is kept as 41. These keys change only the hair
                // tint, so the sprites need no new dressing.
                dns::ints.set(key, static_cast<int>(value));
                tint_hair(*m3);
                render_preview();
            });
            continue;
        }
        show_value(row);
        panel_kit::on_click(r.at("lbt"), [&row] { step(row, -1); });
        panel_kit::on_click(r.at("rbt"), [&row] { step(row, +1); });
    }
}

// The name in the field at path cut to its first 2 characters, stored under key; false (with the tip) when empty.
bool take_name(const char* path, const char* key, const char* refusal) {
    const std::string name = platform::utf8_substr(content().at(path).text_value(), 0, 2);
    // Stored before the check, so an empty field also replaces the name kept from an earlier try.
    dns::helps.set(key, name);
    if (!name.empty()) return true;
    showtip(text(refusal), "");
    return false;
}

void write_ruler_face() {
    facerecord& face = dns::personsface.contains(1) ? dns::personsface.at(1)
                                                     : dns::personsface.set(1, facerecord(dns::facerecord_size, 0));
    // A shorter record is padded with zeros up to the full size; its existing entries stay until
    // overwritten below.
    if (face.size() < static_cast<std::size_t>(dns::facerecord_size)) face.resize(dns::facerecord_size, 0);
    // The record keeps the colour's hue, saturation and value themselves, not the swatch index, so
    // the index is looked up here.
    const auto& skin = dns::bodycolor[colour_index("bdc", static_cast<int>(dns::bodycolor.size()) - 1)];
    const auto& eyes = dns::eyecolor[colour_index("ec", static_cast<int>(dns::eyecolor.size()) - 1)];
    const int values[] = {1,
                          4,
                          dns::ints["bd"],
                          0,
                          dns::ints["br"],
                          dns::ints["e"],
                          dns::ints["m"],
                          dns::ints["bh"],
                          dns::ints["fh"],
                          0,
                          skin[0],
                          skin[1],
                          skin[2],
                          eyes[0],
                          eyes[1],
                          eyes[2],
                          dns::ints["hhue"],
                          dns::ints["hsat"],
                          dns::ints["hval"],
                          100,
                          100};
    // Entries are placed by position, so the order of values is the record's layout; anything
    // beyond them keeps what the face had before.
    for (std::size_t k = 0; k < std::size(values); ++k) face[k] = values[k];
    dns::savenewface(face);
    dns::personsface.set(1, face);
}

}  // namespace

void showstartgame(const creation_defaults& defaults) {
    view& panel = this1view("startgame");
    panel.stretch_to_parent();
    panel.show();
    view& c = content();
    c.at("bg0/title").set_text(text("startgame_title"));
    c.at("bg1/input0").set_text(text("startnamel"));
    c.at("bg1/input0/InputField").set_text(defaults.hnamel);
    c.at("bg1/input1").set_text(text("startnamef"));
    c.at("bg1/input1/InputField").set_text(defaults.hnamef);
    c.at("bg1/text0").set_text(text("age") + "   " + std::to_string(ruler().age()) + text("age1"));
    c.at("bg1/text2").set_text(text("brith"));
    c.at("bg1/text2/text0").set_text(text("date2"));
    c.at("bg1/text2/text1").set_text(text("date3"));
    c.at("bg7/text0").set_text(text("dname0"));
    c.at("bg7/text0/InputField").set_text(defaults.dname);
    c.at("bg7/text1").set_text(text("dname1"));
    c.at("bg7/text1/InputField").set_text(defaults.era);
    c.at("enterbt/Text").set_text(text("enterbt"));

    // Comes before bind_rows because the slider handlers bound there use m3, which startface
    // creates.
    startface();
    bind_rows();
    show_birthday();
    panel_kit::on_click(c.at("bg1/text2/mbt"), next_month);
    panel_kit::on_click(c.at("bg1/text2/dbt"), next_day);
    panel_kit::on_click(c.at("enterbt"), [] { disstartgame(); });
}

void startface() {
    // Testing m1 is enough: the three are made together here and dropped together in startevent1.
    if (!m1) {
        for (auto* m : {&m1, &m2, &m3}) {
            m->emplace();
            (*m)->name = "body/rgbma";
        }
    }
    tint_from(*m1, dns::bodycolor[colour_index("bdc", static_cast<int>(dns::bodycolor.size()) - 1)]);
    tint_from(*m2, dns::eyecolor[colour_index("ec", static_cast<int>(dns::eyecolor.size()) - 1)]);
    tint_hair(*m3);

    struct dress {
        const char* child;
        std::string sprite;
        faces::rig_material material;
        bool keep_material;
    };
    using faces::rig_material;
    const auto n = [](const char* key) { return std::to_string(dns::ints[key]); };
    // Sprite names are built from the current numbers: with "bd" at 2 the body takes "c4_body2".
    // The row order has no effect on the drawing, which follows the rig's layers.
    const dress table[] = {
        {"body", "body" + n("bd"), rig_material::bodym, false},
        {"ear", "ear0", rig_material::bodym, false},
        {"acch_b", "acch0_b", rig_material::none, true},
        {"acch", "acch0_u", rig_material::none, true},
        {"brow", "brow" + n("br"), rig_material::none, true},
        {"mou", "mou" + n("m"), rig_material::bodym, false},
        {"eye", "eyee" + n("e"), rig_material::none, true},
        {"eyeb", "eyeb" + n("e"), rig_material::eyem, false},
        {"fhair", "fhair" + n("fh"), rig_material::hairm, false},
        {"bhair", "bhair" + n("bh"), rig_material::hairm, false},
        {"cloth", "cloth0", rig_material::none, true},
    };
    for (const dress& d : table) {
        facecamera1.set_sprite(d.child, "body/c4", "c4_" + d.sprite);
        // Rows marked to keep leave the layer's material as the rig has it; their material column
        // is not read.
        if (!d.keep_material) facecamera1.set_material(d.child, d.material);
    }
    render_preview();
}

void disstartgame() {
    // The fields are checked one at a time, and the first empty one shows its tip and leaves the
    // panel open. The face is written only after all four pass, so a refused confirm can be
    // repeated.
    if (!take_name("bg1/input0/InputField", "hnamel", "noname1")) return;
    if (!take_name("bg1/input1/InputField", "hnamef0", "noname1")) return;
    if (!take_name("bg7/text0/InputField", "dname", "nonamed")) return;
    if (!take_name("bg7/text1/InputField", "dyear0", "nonamer")) return;
    write_ruler_face();
    // Hidden before the opening starts, because startevent1 drops the materials that the panel's
    // handlers draw with.
    this1view("startgame").hide();
    startgame1();
}

}  // namespace root

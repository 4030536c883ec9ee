/*
 * Fills the map panel from the world's figures and opens an information panel for a tapped slot. A
 * slot's place and the number it passes to showmapinfo can differ: while a rebel army is out it
 * takes slot 10 + a, and the army it displaces moves to slot 30 + a, each keeping its own
 * information number. The flag of a leaderless rebel army is cleared before it is first read,
 * because the slots and markers drawn afterwards go by it.
 */
#include "screens/court/realm_map.h"

#include <functional>
#include <string>

#include "faces/face_camera.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "rules/world/realm.h"
#include "shell/panel_kit.h"
#include "shell/root_requests.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

std::string text(const std::string& key) { return dns::af.at(key); }
std::string n(int v) { return std::to_string(v); }

using panel_kit::on_click;

view& content(const std::string& path) { return this1view("map/content/" + path); }

// A rebel army is in the field while its flag is set; its leader holds rank 20 + a, as the strength rule reads it.
bool rebels_out(int a) { return dns::flags["rarmy" + n(a)]; }

// The loyalty line is left out while the flag rm is set, leaving the strength alone.
std::string army_line(int a) {
    const std::string power = text("mapbt3") + " " + n(dns::getarmypow(a));
    if (dns::flags["rm"]) return power;
    return text("loyalty") + " " + n(dns::getarmylo(a)) + "\n" + power;
}

// slot is the place on the map and info the subject a tap opens. The handler holds its own copy of
// info, so it doesn't depend on this call's variables.
void fill_slot(int slot, const std::string& label, int info, const std::string& figures) {
    view& bt = content("bt" + n(slot));
    bt.show();
    bt.at("Text").set_text(label);
    bt.at("Image0/Text").set_text(figures);
    on_click(bt, [info] { showmapinfo(info); });
}

// The information number stays 10 + a wherever the army stands, so army 1 moved to slot 31 still
// opens number 11.
void show_army(int slot, int a) { fill_slot(slot, text("army" + n(a)) + text("army"), 10 + a, army_line(a)); }

void show_marker(int i) { content("m" + n(i)).show(); }

// The person block of the information panel: first or second skill, and the loyalty unless hidden.
std::string skill_block(const person& p, int skill, bool loyalty) {
    // The skill is a float and is cut, not rounded, for display: 71.9 shows as 71.
    const float value = skill == 0 ? p.skill0() : p.skill1();
    std::string block = text("skill" + n(skill)) + " " + n(static_cast<int>(value)) + "\n";
    if (loyalty && !dns::flags["rm"]) block += text("loyalty") + " " + n(p.getshowloyalty(dns::kingid())) + "\n";
    return block;
}

}  // namespace

void showmap() {
    platform::log("", "showmap");
    view& map = this1view("map");
    map.show();
    map.stretch_to_parent();
    map.at("info").hide();

    view& back = map.at("bts/backbt");
    back.at("Text").set_text(text("backbt"));
    on_click(back, [] { this1view("map").hide(); });

    content("Image0/Text").set_text(text("mapbar"));
    const int ocex = dns::ints["ocex"];
    // ocex is read as a percentage of a full width of 256, and the result is cut to a whole
    // number: 33 gives 84.48, so the bar is 84 wide.
    content("Image0/bar").set_size(static_cast<float>(static_cast<int>(static_cast<float>(ocex) / 100.0f * 256.0f)), 15.85f);

    for (int p = 1; p <= 9; ++p)
        fill_slot(p, text("province" + n(p)), p,
                  text("mapbt0") + " " + n(dns::getprovmoney(p)) + "\n" + text("mapbt1") + " " + n(dns::getpropeoadd(p)) + "‰");

    // Drop the flag of a leaderless rebel army before testing it, or its slot and markers would
    // still be drawn. With army 0's rebels out, slot 10 opens number 30.
    for (int a = 0; a < 2; ++a) {
        if (!dns::pjobcontain(20 + a)) dns::flags.set("rarmy" + n(a), false);
        if (rebels_out(a))
            fill_slot(10 + a, text("rarmy" + n(a)) + text("rarmy"), 30 + a, text("mapbt3") + " " + n(dns::getrarmypow(a)));
        else
            show_army(10 + a, a);
    }
    // The foreign ruler's loyalty is shown whatever the display option says.
    for (int k = 0; k < 2; ++k)
        fill_slot(20 + k, text("kingdom" + n(k)), 20 + k,
                  text("mapbt4") + " " + n(dns::getkingdomlo(k)) + "\n" + text("mapbt3") + " " + n(dns::getkingdompow(k)));
    // A displaced army reappears here. The other slots are hidden explicitly, since an earlier
    // opening may have left them showing.
    for (int a = 0; a < 2; ++a) {
        if (rebels_out(a))
            show_army(30 + a, a);
        else
            content("bt" + n(30 + a)).hide();
    }

    // The steps below only show markers, so those left from an earlier opening must be hidden
    // first.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21}) content("m" + n(i)).hide();
    for (int p = 1; p <= 9; ++p)
        if (dns::flags["prov" + n(p) + "t1"]) show_marker(p);
    struct pair_marker {
        const char* flag;
        int first, second;
    };
    // In this order, so that a war and a rising on the same border share its marker.
    for (const pair_marker& m : {pair_marker{"onwar0", 2, 20}, pair_marker{"onwar1", 8, 21}, pair_marker{"rarmy0", 2, 3},
                                 pair_marker{"rarmy1", 7, 8}}) {
        // With onwar0 and rarmy0 both set, marker 2 is simply shown twice, and markers 2, 3 and 20
        // end up visible.
        if (!dns::flags[m.flag]) continue;
        show_marker(m.first);
        show_marker(m.second);
    }
}

// Each range of num chooses a title, the id of the one in charge, the figures and, except for
// kingdoms, a block that describes the person. The common part at the end draws them, so a new
// kind of subject needs only its own branch. The ranges are tested upwards, and the last takes
// everything from 30.
void showmapinfo(int num) {
    view& info = this1view("map/info");
    info.show();
    on_click(info, [] { this1view("map/info").hide(); });
    view& namebt = info.at("namebt");
    // The same button serves every subject. The previous person's handler has to go now, because a
    // subject with nobody in charge sets no new one.
    namebt.button()->clear_clicks();

    std::string title;
    int id = -1;
    const char* blank = "peoblank";
    std::string figures;
    std::function<std::string(const person&)> block;
    if (num < 10) {
        title = text("province" + n(num));
        // The post number rises by 100 with each province: 1 gives 300 and 9 gives 1100.
        id = dns::rejobp(num * 100 + 200);
        block = [](const person& p) { return skill_block(p, 0, true); };
        figures = text("mapbt5") + "\n" + n(dns::getpropeo(num)) + text("hu") + "\n" + text("mapbt0") + "\n" +
                  n(dns::getprovmoney(num)) + text("jin") + "\n" + text("mapbt1") + "\n" + n(dns::getpropeoadd(num)) + "‰";
    } else if (num < 20) {
        const int a = num - 10;
        title = text("army" + n(a)) + text("army");
        // Army 0 gives post 2000 and army 1 gives 2100.
        id = dns::rejobp(a * 100 + 2000);
        block = [](const person& p) { return skill_block(p, 1, true); };
        figures = text("mapbt6") + "\n" + n(dns::ints["army" + n(a)]) + text("ren") + "\n" + text("mapbt3") + "\n" +
                  n(dns::getarmypow(a));
    } else if (num < 30) {
        const int k = num - 20;
        title = text("kingdom" + n(k));
        // Kingdoms go through repjobp, not the rejobp used above: 20 gives 80 and 21 gives 90.
        id = dns::repjobp(num * 10 - 120);
        blank = "pblank0";
        figures = text("mapbt4") + "\n" + n(dns::getkingdomlo(k)) + "\n" + text("mapbt3") + "\n" + n(dns::getkingdompow(k));
    } else {
        const int a = num - 30;
        title = text("rarmy" + n(a)) + text("rarmy");
        id = dns::ints["rarmyleader" + n(a)];
        block = [](const person& p) { return skill_block(p, 1, false); };
        figures = text("mapbt6") + "\n" + n(dns::ints["rarmy" + n(a)]) + text("ren") + "\n" + text("mapbt3") + "\n" +
                  n(dns::getrarmypow(a));
    }
    info.at("text1").set_text(title);

    view& face = info.at("face");
    // Wipe the last portrait before the lookup, since only a person who is found gets a new one.
    if (face.raw_image()) face.raw_image()->clear_pixels();
    if (face.image()) face.image()->set_sprite("ui_blank");
    // The rebel leader's id is taken as it stands; an id without a record still gets the blank portrait.
    const person* p = dns::find_person(id);
    std::string person_block;
    if (p) {
        facecamera0.addface(id, face);
        namebt.at("Text").set_text(dns::rename(id));
        namebt.button()->set_interactable(true);
        on_click(namebt, [id] { showinfo(id); });
        // The kingdoms leave block empty, and calling an empty std::function throws.
        if (block) person_block = block(*p);
    } else {
        namebt.at("Text").set_text(text(blank));
        namebt.button()->set_interactable(false);
    }
    info.at("text0").set_text(person_block + figures);
}

}  // namespace root

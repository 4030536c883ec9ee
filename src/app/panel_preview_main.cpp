// A developer's look at the shared panels: `vyr-panels --panel NAME [--screenshot FILE --frames N]` opens the game
// scene with one panel filled from the game's own texts and a few made-up persons, so its art and layout can be
// checked on the real canvas. No player reaches it.
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "editor/editor.h"
#include "editor/face_editor.h"
#include "editor/feelings.h"
#include "editor/office_map.h"
#include "fixtures/world_builder.h"
#include "game/startup.h"
#include "online/account.h"
#include "online/balances.h"
#include "online/shop.h"
#include "online/store.h"
#include "online/waits.h"
#include "persistence/archive_views.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/templates.h"
#include "rules/world/faces.h"
#include "screens/banquets/naming.h"
#include "rules/banquets/banquets.h"
#include "screens/banquets/encounter_pages.h"
#include "screens/banquets/palace_visits.h"
#include "screens/banquets/punishment.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/banquets/banquet_hall.h"
#include "screens/banquets/banquet_talk.h"
#include "screens/banquets/greetings.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/choosers.h"
#include "screens/character/family_tree.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "screens/character/personal_log.h"
#include "screens/court/appointments.h"
#include "screens/court/court_hall.h"
#include "screens/court/office_change.h"
#include "screens/court/palace_rank_change.h"
#include "screens/court/post_chooser.h"
#include "screens/court/realm_map.h"
#include "screens/petitions/petitions_screen.h"
#include "shell/dialog_variants.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/notices.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/text_input.h"
#include "turn/examination.h"
#include "turn/succession.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/holders.h"
#include "world/init.h"
#include "world/person_marks.h"
#include "world/proposal.h"

namespace {

std::string af(const char* key) { return dns::af.at(key); }

// The window's services answering as an Android device, for the screens only Android shows.
class android_services final : public platform::app_services {
public:
    explicit android_services(platform::app_services& desktop) : desktop_(desktop) {}
    void quit() override { desktop_.quit(); }
    std::string version() const override { return desktop_.version(); }
    std::string platform_kind() const override { return "android"; }
    bool open_url(const std::string& url) override { return desktop_.open_url(url); }
    platform::screen_mode resolution() const override { return desktop_.resolution(); }
    void set_resolution(const platform::screen_mode& mode) override { desktop_.set_resolution(mode); }
    void release_unused_assets() override { desktop_.release_unused_assets(); }

private:
    platform::app_services& desktop_;
};

// A court to name in the texts: a ruler, a starred official and a child.
struct court {
    int ruler, official, child;
    world_builder* w;
};

court make_court(world_builder& w) {
    person& r = w.ruler();
    person& o = w.official(12, 2);
    person& c = w.child(r, nullptr, 0, 4);
    o.onstar(true);
    return {r.id(), o.id(), c.id(), &w};
}

// A consort of rank 19 raised over the one of rank 3 she pushes down, with the holders they crowd; optionally
// in the tutorial, whose hand then points at the yes.
void preview_rank_change(const court& c, bool tutorial) {
    world_builder& w = *c.w;
    auto consort = [&w](int pjob) -> person& {
        person& p = w.add(4, 20);
        world_builder::hold_rank(p, pjob);
        return p;
    };
    person& rival = consort(19);
    person& pushed = consort(3);
    for (int pjob : {2, 4, 19}) consort(pjob);
    dns::person_at(c.ruler).eff = 100;
    dns::cliveperson(false);
    dns::cpjobnum();
    rival.tempjob(3);
    pushed.tempjob(19);
    pushed.tempen(rival.id());
    dns::flags.set("ontutor", tutorial);
    root::register_office_change_calls();
    root::cchangepjob(true);
}

// The court hall with three proposals on the table, the debating posts held; either the list with the relief of a
// province open, or that proposal under debate: its proposer, two who agree, a mild and a strong opposer, one of
// them persuaded once already.
void preview_court_hall(const court& c, bool debate) {
    world_builder& w = *c.w;
    auto table = [](int pid, std::vector<int> content, int time) {
        auto p = std::make_shared<pro>();
        p->id = free_pro_id();
        p->pid = pid;
        p->content = std::move(content);
        p->time = time;
        dns::pros.set(p->id, p);
        return p;
    };
    struct seat {
        int post, loyalty, cha;
        float skill;
    };
    std::vector<int> officials;
    for (const seat& s : {seat{11, 60, 0, 72.0f}, seat{13, 75, 2, 55.0f}, seat{24, 40, 1, 61.0f},
                          seat{37, 10, 3, 38.0f}}) {
        person& o = w.official(s.post, 2);
        o.setloyalty(c.ruler, s.loyalty, true, false);
        o.skill0(s.skill);
        o.cha(s.cha);
        officials.push_back(o.id());
    }
    person& governor = w.official(500, 4);
    governor.setloyalty(c.ruler, 20, true, false);
    dns::flags.set("prov3t0", true);
    table(c.official, {0}, 999);
    auto relief = table(officials[0], {8, 3, 12000}, 10);
    table(officials[1], {4, 0, 5000}, 24);
    relief->talk.set(officials[3], 1);
    dns::ints.set("money", 900000);
    for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
    if (debate) {
        dns::ints.set("nowpro", relief->id);
    } else {
        dns::ints.set("nowpro", -1);
    }
    root::showgov();
    if (!debate) root::showprod(relief->id);
}

// An audience alone with the official, who has met the ruler and loves her at love; every face drawn.
void meet_official(const court& c, int love) {
    person& o = dns::person_at(c.official);
    o.addflag(mark::met_ruler);
    o.addlove(c.ruler, love, true);
    for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
    root::sethp(10);
    root::toface = {c.official};
    root::showinfotoface(c.official, nullptr);
}

// A month's petitions: two charges against officials, a palace charge, the court's banquet and a minister's
// birthday banquet, three requests and a gift.
void file_petitions(const court& c) {
    world_builder& w = *c.w;
    person& accused = w.official(24, 3);
    person& censor = w.official(133, 4);
    person& consort = w.spouse(dns::person_at(c.ruler), 2);
    person& rival = w.add(4, 24);
    world_builder::hold_rank(rival, 4);
    person& suitor = w.official(37, 3);
    person& bride = w.add(4, 19);
    person& governor = w.official(300, 3);
    dns::cliveperson(false);
    dns::apply[0] = {{2, censor.id(), accused.id()}, {16, c.official, accused.id(), 1, c.child}};
    dns::apply[1] = {{9, consort.id(), rival.id(), 1, suitor.id()}};
    dns::apply[2] = {{0, -1}, {5, c.official}};
    dns::apply[3] = {{2, suitor.id(), bride.id()}, {0, governor.id()}, {7, c.official}};
    dns::apply[4] = {{0, governor.id(), 1200}};
    root::sethp(5);
}

// The cast editor's scene over the game's, on the court (each with a face) and no files, optionally with the
// face panel open.
void preview_editor(const court& c, void (*open)()) {
    platform::install_data_files(std::make_shared<platform::memory_file_store>());
    for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
    dns::person_at(c.ruler).cds.add(c.child);
    addp::start(*root::self->parent());
    if (open) open();
}

std::map<std::string, void (*)(const court&)> previews() {
    return {
        {"helps", [](const court&) { root::showtip(af("tutor29"), ""); }},
        {"helps_long",
         [](const court&) {
             std::string text;
             for (int i = 0; i < 40; ++i) text += af("tutor29");
             root::showtip(text, "");
         }},
        {"enter", [](const court&) { root::showenter(af("onstarf"), ""); }},
        // What a start after a damaged save tells: the older month loaded, and saving off in a read-only folder.
        {"loadolder",
         [](const court&) {
             root::showenter(af("load_older") + "3" + af("date1") + "7" + af("date2") + "\n" + af("load_readonly"), "");
         }},
        {"nosavekept",
         [](const court&) { root::showenter(af("nosavedate") + "\n" + af("load_kept"), "newgame"); }},
        {"yesorno", [](const court&) { root::showask(af("tutor29"), "", {}, "", {}); }},
        {"yesornowithrect",
         [](const court&) {
             std::string text;
             for (int i = 0; i < 12; ++i) text += af("tutor29");
             root::showaskwithrect(text, "", {}, "", {});
         }},
        {"yesornowithbt",
         [](const court& c) {
             root::showaskwithbt({link_piece(c.official), af("eventt160"), "5。", link_piece(c.ruler),
                                  "<color=#b03020>" + af("tutor29") + "</color>"},
                                 "", {}, "", {});
         }},
        {"enterwithbt",
         [](const court& c) {
             root::showenterwithbt({link_piece(c.ruler), af("eventt170"), "3。" + af("tutor29"), link_piece(c.official),
                                    af("onstarf")},
                                   "");
         }},
        {"partyevents0",  // the plot story of the summer court banquet, struck at the ruler's daughter
         [](const court& c) {
             root::showenterwithbt({dns::person_at(c.child).rejobints(false), link_piece(c.child),
                                    af("partyevents0")},
                                   "");
         }},
        {"enterwithrect",
         [](const court&) {
             std::string text;
             for (int i = 0; i < 20; ++i) text += af("tutor29") + "\n";
             root::showenterwithrect(text, "");
         }},
        {"lotexta",
         [](const court& c) {
             root::showchangelo();
             root::addchangelo({16, 0, c.official, 5});
             root::addchangelo({41, 1, 3});
         }},
        {"redname",
         [](const court&) { root::showinput(af("kingdeadt2"), af("dname1"), "永和", af("nonamer"), ""); }},
        {"keju", [](const court&) { root::showkeju1(); }},
        {"personedit", [](const court& c) { preview_editor(c, nullptr); }},
        {"personedit_face", [](const court& c) { preview_editor(c, addp::editface); }},
        {"personedit_feel", [](const court& c) { preview_editor(c, addp::editfeel); }},
        {"personedit_jobmap", [](const court& c) { preview_editor(c, addp::showjobmap); }},
        {"memory",
         [](const court& c) {
             // The book of a reign of two rulers: the court above reigns second, an elder ruler first.
             dns::ints.set("year", 41);
             dns::ints.set("dyear0", 1);
             dns::ints.set("dyear1", 24);
             dns::helps.set("dyear0", "景和");
             dns::helps.set("dyear1", "永安");
             person& elder = dns::person_at(c.ruler);
             for (int type : {0, 19, 22, 19, 22}) elder.addhistory({type});
             person& consort = dns::person_at(c.official);
             consort.par(c.ruler);
             person& heir = dns::person_at(c.child);
             world_builder::hold_post(heir, 1, 0);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             root::showmemorycontent();
             root::refreshmemoryp(0);
         }},
        {"cchangepjob", [](const court& c) { preview_rank_change(c, false); }},
        {"cchangepjob_tutor", [](const court& c) { preview_rank_change(c, true); }},
        {"rename",
         [](const court& c) {
             dns::helps.set("hnamel", "李");
             dns::personsface.set(c.child, dns::creatface(c.child, 4, 0));
             root::showrename(0, 0, c.child, "");
         }},
        {"movelist",
         [](const court&) {
             // At place 3: its entry is off, the hall's on.
             root::nowpos = 3;
             root::showmove();
         }},
        {"palace0",
         [](const court&) {
             // Place 0 with palace 0 built and 4 action points: the rest button.
             dns::flags.set("pal0", true);
             root::sethp(4);
             root::nowpos = 0;
             root::showmoveto(0);
         }},
        {"palace",
         [](const court& c) {
             // The welcome at place 2, its second page: the resident who loves the ruler, and a consort.
             world_builder& w = *c.w;
             person& r = w.spouse(dns::person_at(c.ruler), 2);
             r.addlove(c.ruler, 80, true);
             person& o = w.spouse(dns::person_at(c.ruler), 4);
             o.addlove(c.ruler, 40, true);
             for (person* p : {&r, &o}) dns::personsface.set(p->id(), dns::creatface(p->id(), 4, 0));
             dns::cliveperson(false);
             root::nowpos = 2;
             // Arrivals until the welcome is drawn; then its second page.
             for (std::uint64_t seed = 1; seed < 200 && dns::partyevent != 2; ++seed) {
                 platform::seed_random(seed);
                 root::showmoveto(2);
             }
             ++root::partyeventstringnum;
             root::showmoveevent(root::visit_pages::compose(2), dns::partyevent);
         }},
        {"party",
         [](const court& c) {
             // The court banquet of the year's end: six guests of the court on their cards.
             world_builder& w = *c.w;
             for (int post : {11, 13, 24, 37, 48}) w.official(post, 3, post % 2 ? 3 : 4, 30 + post % 20);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             dns::cliveperson(false);
             root::showparty({0, -1});
         }},
        {"partyevent",
         [](const court& c) {
             // Step 3 of a gathering: a minister presents a capable newcomer, told over the cards.
             world_builder& w = *c.w;
             person& g = w.official(13, 2);
             g.setloyalty(c.ruler, 80, true, true);
             person& l = w.add(4, 26);
             std::vector<int> guests{c.official};
             for (int post : {24, 37}) guests.push_back(w.official(post, 3).id());
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             struct low_draws final : platform::random_source {
                 float value() override { return 0.05f; }
                 int range(int a, int) override { return a; }
                 float range_float(float a, float) override { return a; }
             };
             platform::install_random(std::make_unique<low_draws>());
             root::onparty = true;
             root::inpartytime = 2;
             dns::partycontent = {4, c.official};
             dns::partyp = guests;
             dns::partype = {g.id(), l.id()};
             dns::partyevent = 6;
             root::showparty0();
             platform::install_random(nullptr);
         }},
        {"punish",
         [](const court& c) {
             // A grave charge against a minister of rank 2, with a third person: the longest list and labels.
             root::showpunish({37, 8, -1, c.official, 1, c.child}, "");
         }},
        {"info",
         [](const court& c) {
             // The official's panel: kin, a betrothal, tags, a pupil and followers with posts.
             world_builder& w = *c.w;
             person& o = dns::person_at(c.official);
             person& mother = w.add(4, 62);
             person& father = w.add(3, 66);
             father.live(false);
             o.mo(mother.id());
             o.fa(father.id());
             person& bride = w.add(4, 19);
             o.par(bride.id());
             bride.par(o.id());
             o.waitm(7);
             for (int tag : {3, 7, 11, 17}) o.tags.add(tag);
             person& pupil = w.add(3, 17);
             o.apps.add(pupil.id());
             for (int k = 0; k < 6; ++k) {
                 person& f = w.official(24 + k, 3 + k % 3);
                 f.setloyalty(o.id(), 60 + 5 * k, true, false);
             }
             w.child(o, nullptr, 12, 4);
             w.child(o, nullptr, 9, 3).live(false);
             o.skill0(73.42f);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             root::showinfo(c.official);
         }},
        {"infofami",
         [](const court& c) {
             // Three generations around the official: grandparents, parents, an elder brother with a son, a
             // younger sister, an aunt, a wife, two children and a grandchild.
             world_builder& w = *c.w;
             person& gm = w.add(4, 80);
             person& gf = w.spouse(gm);
             person& mother = w.add(4, 60);
             person& father = w.child(gm, &gf, 62, 3);
             w.child(gm, &gf, 58, 4);
             mother.par(father.id());
             father.par(mother.id());
             person& elder = w.child(mother, &father, 40, 3);
             person& o = dns::person_at(c.official);
             o.fa(father.id());
             o.mo(mother.id());
             mother.cds.add(o.id());
             father.cds.add(o.id());
             w.child(mother, &father, 30, 4);
             w.child(elder, nullptr, 12, 3);
             person& wife = w.spouse(o);
             person& son = w.child(o, &wife, 20, 3);
             w.child(o, &wife, 16, 4).live(false);
             w.child(son, nullptr, 1, 3);
             gf.live(false);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             root::infoid = c.official;
             root::showinfofami();
         }},
        {"infolog",
         [](const court& c) {
             // The ruler's month page with loyalty records shown.
             person& r = dns::person_at(c.ruler);
             dns::ints.set("year", 3);
             dns::ints.set("month", 5);
             for (int k = 0; k < 6; ++k) r.addhistory({18});
             r.addhistory({16, 0, c.official, 5});
             r.addhistory({17, 0, c.official, 3});
             r.addhistory({20});
             r.addhistory({22});
             root::hlolog = false;
             root::infoid = c.ruler;
             root::showinfohistoryking();
         }},
        {"map",
         [](const court& c) {
             // Rebels in the north while the northern kingdom is at war, one troubled province, and the panel of
             // a falling province's governor open over it.
             world_builder& w = *c.w;
             person& governor = w.official(300, 4);
             governor.skill0(22.0f);
             person& general = w.official(2000, 3);
             general.skill1(81.0f);
             world_builder::hold_rank(w.add(3, 50), 80);
             person& leader = w.add(3, 45);
             leader.skill1(64.0f);
             world_builder::hold_rank(leader, 20);
             dns::ints.set("rarmyleader0", leader.id());
             dns::ints.set("rarmy0", 18000);
             dns::flags.set("rarmy0", true);
             dns::ints.set("army0", 30000);
             dns::ints.set("army1", 24000);
             dns::ints.set("ocex", 62);
             dns::flags.set("onwar0", true);
             dns::flags.set("prov6t1", true);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             root::showmap();
             root::showmapinfo(1);
         }},
        {"gov", [](const court& c) { preview_court_hall(c, false); }},
        {"gov1", [](const court& c) { preview_court_hall(c, true); }},
        {"infotoface",
         [](const court& c) {
             // An audience alone with a minister who admires the ruler, after a flirt.
             meet_official(c, 75);
             root::act1();
         }},
        {"move",
         [](const court& c) {
             // A minister who admires the ruler, summoned to court from the panel.
             person& o = dns::person_at(c.official);
             o.addlove(c.ruler, 75, true);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             root::infoid = c.official;
             root::infoact0();
         }},
        {"move_attack",
         [](const court& c) {
             // A disloyal minister summoned strikes at the ruler: the story's first page over the scene.
             struct low_draws final : platform::random_source {
                 float value() override { return 0.05f; }
                 int range(int a, int) override { return a; }
                 float range_float(float a, float) override { return a; }
             };
             platform::install_random(std::make_unique<low_draws>());
             dns::person_at(c.official).setloyalty(c.ruler, -40, true, true);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             root::infoid = c.official;
             root::infoact0();
             platform::install_random(nullptr);
         }},
        {"infoalljob",
         [](const court& c) {
             // The office assignment panel of a minister whose pending post crowds a full one.
             root::register_character_calls();
             root::prealljob(1);
             root::infoid = c.official;
             root::infoact7();
         }},
        {"choosema",
         [](const court& c) {
             // The mentor chooser of the ruler's child, a tab of officials open and one picked.
             world_builder& w = *c.w;
             for (int post : {24, 37, 48}) w.official(post, 3, 3, 50);
             for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));
             dns::cliveperson(false);
             root::register_character_calls();
             root::showinfo(c.child);
             root::infoact8();
             root::refrechoosema(0, 0, 3);
             if (!root::choosemalist[0].empty()) root::pick_candidate(*root::choosemalist[0].begin(), 0);
         }},
        // A request under way over the main screen.
        {"waiticon",
         [](const court&) {
             root::build_screens();
             root::showwaiticon();
         }},
        {"signin", [](const court&) { root::showsignin(); }},
        {"signup", [](const court&) { root::showsignup(); }},
        // The shop as the server's balances fill it: 12 fish, a pill of each kind, the bonus pack offered.
        {"shop",
         [](const court&) {
             root::setfish(12);
             root::drugs = {1, 2};
             root::bonus = 0;
             root::showshop0();
         }},
        // The pack chooser over the shop, as on Android with the web checkout offered.
        {"shopchoose",
         [](const court&) {
             static android_services android(platform::app());
             platform::install_app_services(&android);
             root::setfish(12);
             root::canzfb = true;
             root::showshop0();
             root::buyfish("com.quorvale.vyr.p60");
         }},
        {"infotofacetalk",
         [](const court& c) {
             // The audience's bubble with the longest line the greetings and the banquet talk can say, a name
             // spoken before it.
             meet_official(c, 0);
             std::string longest;
             auto consider = [&](const std::vector<std::string>& keys) {
                 for (const std::string& k : keys)
                     if (dns::af.at(k).size() > longest.size()) longest = dns::af.at(k);
             };
             consider(talk::keys_of(talk::everyday_greeting_rows()));
             consider(talk::keys_of(talk::banquet_talk_rows()));
             root::showtofacetalk({dns::renamepjob(c.official) + longest});
         }},
        {"waitclick",
         [](const court& c) {
             // A night visit accepted: the minister's answer under the click-to-continue.
             meet_official(c, 85);
             root::act2();
         }},
        {"apply",
         [](const court& c) {
             file_petitions(c);
             root::showapply();
             root::refreshapply0(0, 5);
         }},
        {"applydetail",
         [](const court& c) {
             file_petitions(c);
             root::showapply();
             root::refreshapply0(0, 5);
             root::showapplyd(0, 1);
         }},
        {"yesornowithchild",
         [](const court& c) { root::showaskwithchild({link_piece(c.child), af("tutor29")}, c.child, "", {}, "", {}); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    using namespace platform;
    // --panel NAME is ours; everything else is the game binary's command line.
    std::string panel = "helps";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--panel") == 0 && i + 1 < argc)
            panel = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    const auto all = previews();
    if (!all.count(panel)) {
        std::cerr << "vyr-panels: no preview for \"" << panel << "\"; try one of:";
        for (auto& [name, open] : all) std::cerr << " " << name;
        std::cerr << "\n";
        return 2;
    }
    struct game {
        frame_loop loop;
        ui::template_library templates;
        ui::stage stage{loop, templates};
        world_builder world;
    };
    static std::unique_ptr<game> g;
    int code = sdl::run_main(
        static_cast<int>(rest.size()), rest.data(), "vyr-panels",
        [&panel, &all](sdl::sdl_app& app) {
            // A preview shows the same court each time it is opened.
            platform::seed_random(0x5eed);
            g = std::make_unique<game>();
            dns::init();
            root::build_scene(g->stage.canvas());
            root::register_dialog_calls();
            all.at(panel)(make_court(g->world));
            g->stage.on_back_key = [&app] { app.services().quit(); };
            return app.stage_scene(g->stage, g->loop);
        });
    root::drop_scene();
    g.reset();
    return code;
}

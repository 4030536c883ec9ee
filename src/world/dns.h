#pragma once
// The world holder: every field of the running world, program-wide. Persons are referred to by id everywhere
// (-1 is nobody); only `persons` owns person records. Maps and sets enumerate in insertion order (ordered.h).
// Operations on these fields are declared in the headers of the subsystems that own them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "world/history_log.h"
#include "world/ordered.h"
#include "world/person.h"
#include "world/records.h"
#include "world/stores.h"

// The court proposal record (world/proposal.h). Proposals are held through shared_ptr so this header compiles
// without the full record.
class pro;

namespace dns {

// Colour of a view: four 8-bit channels.
struct colour {
    std::uint8_t r, g, b, a;
};

// ---- 1. Program state and the controller link --------------------------------------------------------------

inline bool onedit = false;       // the preset-cast editor scene runs
inline bool ongame = true;        // the main screen is idle (no queued events showing)
inline bool onchangejob = false;  // the office-assignment screen is open
inline bool root0 = false;        // the game controller is present (false in the editor and in rule tests)

// ---- 2. Person registry and indexes -----------------------------------------------------------------------

// A registry of records by id; ids are small and dense, so a lookup reads an array by id, not a hashed index.
using person_registry = ordered_map<int, std::unique_ptr<person>, ordered_scan_limit, true>;
inline person_registry persons;  // every person record by id; owns them all
// Set whenever a record's next-life id may have changed (its setter, a record read or copied, the registry emptied),
// so the new-id rule collects the kept ids again rather than walking every record for each newcomer.
inline bool nextlife_ids_stale = true;
inline ordered_map<int, facerecord> personsface;            // face of each person by id
inline std::vector<int> liveperson;  // living persons (departed included) in persons order, without the ruler
// Present, live persons by place. Places 2 and 20 share one list object, and 8 and 30 another, after a rebuild.
inline ordered_map<int, std::shared_ptr<std::vector<int>>> posperson;
inline ordered_set<int> allofficer;                // present officials of level 1 to 5, ruler excluded
inline ordered_set<int> bahus;                     // over-mighty officials, ruler excluded
// holders of each post; post 1 holds the ruler first (found by post: the ruler's id is asked for at every feeling)
inline ordered_map<int, ordered_set<int>, ordered_scan_limit, true> jobp;
inline ordered_map<int, std::vector<int>> pjobp;   // holders of each rank, in order
inline ordered_set<int> onstars;                   // ids the player has starred (at most 100)
inline ordered_map<int, std::string> saveface;     // facerecord texts by element 0, saved with the game
inline ordered_map<int, std::string> deadpersonstring;  // dead persons' texts waiting for the dead-person files
// The world's persons parked while an archived dynasty is viewed.
inline person_registry temppersons;
inline ordered_map<int, facerecord> temppersonsface;
inline ordered_set<int> temponstars;

// The person under id, or nullptr when id is not a key of persons.
inline person* find_person(int id) {
    auto* p = persons.find(id);
    return p ? p->get() : nullptr;
}
// The person under id; an id that is not a key is bad data.
inline person& person_at(int id) {
    if (person* p = find_person(id)) return *p;
    throw game_error("no person with id " + std::to_string(id));
}

// ---- 3. Queues and logs -----------------------------------------------------------------------------------

inline std::vector<evententry> events;     // waiting to be shown, first in first out
inline std::vector<gossiprecord> gossips;  // live gossip
inline std::vector<int> didgossip;         // positions in gossips told during the current audience
// Every history record added during this run (copies of the persons' own); not saved.
inline history_log allhistory;
// History records not yet appended to the log files.
inline history_log saveinfohistory;
inline std::array<std::vector<applyrecord>, 5> apply;      // pending petitions by applytype 0 to 4
inline std::array<std::vector<applyrecord>, 5> tempapply;  // petitions filed while a banquet runs
// Pending trials: 0 and 1 the type-0 and type-1 petitions the ruler took up, 2 and 3 those delegated.
inline std::array<std::vector<caserecord>, 4> cases;
// Trial length in months by case kind: row 0 for type-0 petitions (kinds 0-30), row 1 for type-1 (0-12).
inline const std::array<std::vector<int>, 2> casetime{{
    {2, 2, 3, 5, 5, 5, 5, 2, 2, 2, 2, 2, 2, 2, 2, 3, 5, 2, 2, 2, 3, 3, 5, 2, 6, 5, 2, 5, 5, 6, 6},
    {2, 4, 4, 3, 2, 1, 4, 2, 6, 5, 2, 8, 5},
}};
inline ordered_map<int, std::shared_ptr<pro>> pros;  // pending court proposals by id

// ---- 4. Keyed stores --------------------------------------------------------------------------------------

inline mydicint ints;       // named counters: date, treasury, action points, realm counters, countdowns
inline mydicfloat floats;   // named floats of display widgets; filled only by loading
inline mydicbool flags;     // named switches: tutorial steps, realm states, projects, wars, display options
inline mydicstring helps;   // named texts: custom names, era names, dynasty name, reports, the resume call
inline mydicstring sf;      // device settings that outlive a game ("lan", "music", "se", ...)
// The stores parked while an archived dynasty is viewed.
inline mydicint tempints;
inline mydicfloat tempfloats;
inline mydicbool tempflags;
inline mydicstring temphelps;

// ---- 5. Text tables and name lists (filled at launch) -----------------------------------------------------

inline ordered_map<std::string, std::string> af;  // every text the player reads, by key
inline ordered_map<std::string, std::string> lf;  // display names of the languages ("lan" + number)
inline ordered_map<std::string, std::string> tf;  // transient strings of the shop and purchase flow
inline std::vector<std::string> namel;            // family names
inline std::vector<std::string> namef3;           // given names, sexcode 3
inline std::vector<std::string> namef4;           // given names, sexcode 4
inline std::vector<std::string> soulname;         // name parts joined in pairs into random names

// ---- 6. Office, rank and clan tables ----------------------------------------------------------------------

// The office chart, rebuilt with the same values by setjobstate (world/office_chart.h).
inline std::vector<std::vector<std::vector<int>>> jobc;  // 12 departments, each rows of posts, row 0 the head
inline std::vector<int> jobcindex;  // post code -> the first department of jobc listing it, -1; rebuilt with jobc
inline ordered_map<int, std::array<int, 5>> jobstate;    // post: level, weight, score, seats, grade
inline ordered_map<int, std::array<int, 4>> pjobstate;   // rank: level, weight, score, seats

inline constexpr auto joblstate = std::to_array<int>({0, 0, 250, 200, 150, 100, 50, 25, 10, 5});
inline constexpr auto joblmoney = std::to_array<int>({0, 0, 1600, 1000, 700, 400, 200, 100, 60, 30});
inline constexpr auto joblfeel = std::to_array<int>({0, 0, 80, 50, 40, 30, 20, 15, 10, 5});
inline constexpr auto wifepjob = std::to_array<int>({1, 2, 3, 4, 5, 19, 6});
inline constexpr auto hougongpjob = std::to_array<int>({1, 2, 3, 4, 5, 6, 7, 8, 19});
inline constexpr auto zongshipjob = std::to_array<int>({9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
inline constexpr auto zongshipjob1 = std::to_array<int>({9, 10, 11, 12, 13, 14, 15, 16});
inline constexpr auto hougongzongshipjob = std::to_array<int>({1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14});
inline constexpr auto apply2pjob = std::to_array<int>({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14});
inline constexpr auto marrypjob0 = std::to_array<int>({80, 90, 9, 11, 13, 15, 17});
inline constexpr auto marrypjob1 = std::to_array<int>({84, 94, 10, 12, 14, 16, 18});
inline constexpr auto gover = std::to_array<int>({11, 12, 13, 24, 37});
inline constexpr auto gover1 = std::to_array<int>({12, 13, 24, 37});
inline constexpr auto minister = std::to_array<int>({12, 13, 24, 37, 48, 62, 77, 91, 105, 119, 133, 300, 400, 500,
                                                     600, 700, 800, 900, 1000, 1100, 2000, 2100});
inline constexpr auto minister1 = std::to_array<int>({11, 12, 13, 24, 37, 48, 62, 77, 91, 105, 119, 133, 300, 400,
                                                      500, 600, 700, 800, 900, 1000, 1100, 2000, 2100});
inline constexpr auto localminister = std::to_array<int>({300, 400, 500, 600, 700, 800, 900, 1000, 1100, 2000, 2100});
// Yearly upkeep by rank 0 to 19; its length also bounds the ranks the rank index lists.
inline constexpr auto pjobcost = std::to_array<int>({0, 20000, 10000, 10000, 10000, 10000, 2500, 20000, 1000, 20000,
                                                     15000, 15000, 10000, 10000, 8000, 5000, 3000, 3000, 1000, 5000});
// Loyalty change of the punished toward the punisher, by punishment level.
inline constexpr auto punishlo = std::to_array<int>(
    {10, -2, 0, 0, 0, -20, -30, -40, -50, -80, -100, -50, -50, -50, -80, -50, 0, 0});
// Loyalty change toward the ruler of the accuser, by the punishment level chosen for the accused.
inline constexpr auto punishlo0 =
    std::to_array<int>({-10, 2, 4, 8, 14, 19, 23, 30, 35, 35, 35, 35, 35, 35, 35, 35, 2, 0});

static_assert(joblstate.size() == 10 && joblmoney.size() == 10 && joblfeel.size() == 10);
static_assert(wifepjob.size() == 7 && hougongpjob.size() == 9 && zongshipjob.size() == 10);
static_assert(zongshipjob1.size() == 8 && hougongzongshipjob.size() == 12 && apply2pjob.size() == 13);
static_assert(marrypjob0.size() == 7 && marrypjob1.size() == 7 && gover.size() == 5 && gover1.size() == 4);
static_assert(minister.size() == 22 && minister1.size() == 23 && localminister.size() == 11);
static_assert(pjobcost.size() == 20 && punishlo.size() == 18 && punishlo0.size() == 18);

// ---- 7. Justice tables ------------------------------------------------------------------------------------

inline constexpr auto hls = std::to_array<int>({2, 3, 4, 5, 6, 7, 15, 16, 20, 22, 27, 29, 30});  // grave, type 0
inline constexpr auto hls1 = std::to_array<int>({0, 1, 2, 6, 8, 9, 11, 12});                     // grave, type 1
// Accusation kinds an official draws at random for a type-0 accusation.
inline constexpr auto lls =
    std::to_array<int>({0, 1, 2, 6, 7, 8, 9, 12, 13, 14, 15, 19, 20, 21, 24, 25, 29, 30});
inline constexpr auto pls = std::to_array<int>({2, 3, 4, 5, 6, 29});  // kinds drawn by the world month
static_assert(hls.size() == 13 && hls1.size() == 8 && lls.size() == 18 && pls.size() == 6);

// ---- 8. Realm, population and economy constants -----------------------------------------------------------

inline constexpr int peoplemax = 1500;  // no pregnancy or newcomer while liveperson holds this many
inline constexpr float scost = 10.0f;   // money per soldier
inline constexpr auto shop = std::to_array<int>({3, 3});  // prices of the two shop goods in premium currency
inline constexpr auto shijianamel = std::to_array<int>({503, 166, 7, 6, 3});  // family names of the noble clans
inline constexpr auto shijiaprov = std::to_array<int>({0, 0, 4, 7, 5});       // their home provinces

// Decree costs (money) and durations (months) by decree kind.
inline constexpr int pro0cost = 10000;
inline constexpr int pro3cost = 40000;
inline constexpr int pro6cost = 1000000;
inline constexpr int pro6time = 12;
inline constexpr int pro7cost = 700000;
inline constexpr int pro7time = 7;
inline constexpr int pro9cost = 1000000;
inline constexpr int pro9time = 12;
inline constexpr int pro9cost1 = 10000;
inline constexpr int pro10cost = 100000;
inline constexpr int pro13cost = 200000;
inline constexpr int pro13time = 5;
inline constexpr int pro14cost = 100000;
inline constexpr int pro14time = 5;
inline constexpr int pro15cost = 100000;
inline constexpr int pro15time = 5;
inline constexpr int pro16cost = 10000;
inline constexpr int pro16time = 5;
inline constexpr int pro17cost = 300000;
inline constexpr int pro17time = 12;
inline constexpr int pro18cost = 200000;
inline constexpr int pro18time = 6;
inline constexpr int pro19cost = 100000;
inline constexpr int pro19time = 36;
inline constexpr int pro20cost = 150000;
inline constexpr int pro20time = 6;
inline constexpr int pro20cost1 = 4000;
inline constexpr int pro24cost = 1000000;

// ---- 9. Face tables ---------------------------------------------------------------------------------------

// Head-dress and cloth layer switches by costume key, sexcode 3 and 4 (filled at launch).
inline ordered_map<int, std::array<int, 6>> hair3h;
inline ordered_map<int, std::array<int, 6>> hair4h;
inline ordered_map<int, std::array<int, 2>> cloth3h;
inline ordered_map<int, std::array<int, 2>> cloth4h;

// Fixed hue, saturation and value of skin, eyes and hair for faces of foreign kingdoms 0 and 1.
inline constexpr auto foriface0 = std::to_array<int>({0, 30, 110, 161, 161, 160, 315, 80, 160});
inline constexpr auto foriface1 = std::to_array<int>({0, 112, 81, 83, 21, 38, 244, 117, 28});
// Handsome and plain parts, by sexcode.
inline constexpr auto beautybody3 = std::to_array<int>({0, 6, 7, 8, 9});
inline constexpr auto beautybody4 = std::to_array<int>({0, 1, 2, 3});
inline constexpr auto beautyeye3 =
    std::to_array<int>({16, 17, 19, 20, 14, 3, 21, 22, 23, 24, 30, 31, 33, 36, 45, 47, 48});
inline constexpr auto beautyeye4 = std::to_array<int>({3, 4, 5, 8, 9, 16, 13, 14, 15, 17, 18, 19, 20, 22, 25});
inline constexpr auto beautybrow3 = std::to_array<int>({7, 8, 9, 10, 0, 3, 16});
inline constexpr auto beautybrow4 = std::to_array<int>({0, 1, 4, 5, 7, 12});
inline constexpr auto beautymou3 = std::to_array<int>({18, 13, 15, 21, 22, 23, 24, 26, 29, 31, 36, 47});
inline constexpr auto beautymou4 = std::to_array<int>({6, 8, 10, 12, 14, 18, 17, 16, 15, 22, 28, 30, 31});
inline constexpr auto uglybody3 = std::to_array<int>({1, 2, 3, 5});
inline constexpr auto uglybody4 = std::to_array<int>({4});
inline constexpr auto uglyeye3 = std::to_array<int>({1, 5, 12, 13, 2, 32, 35});
inline constexpr auto uglyeye4 = std::to_array<int>({0, 1, 6, 7, 10, 12, 24, 26, 27, 28});
inline constexpr auto uglybrow3 = std::to_array<int>({2, 1, 6, 5, 4});
inline constexpr auto uglybrow4 = std::to_array<int>({6, 3});
inline constexpr auto uglymou3 = std::to_array<int>({0, 10, 8, 2, 19, 28, 44});
inline constexpr auto uglymou4 = std::to_array<int>({0, 1, 2, 19});
// Old-age overlay numbers (persons over 45) by eye and mouth part, sexcode 3 and 4.
inline constexpr auto olde3 = std::to_array<int>({1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 1, 0, 2, 2, 2, 2, 2, 2, 1, 0, 0, 0});
inline constexpr auto oldm3 = std::to_array<int>({4,  1,  2,  3,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,
                                                  4,  4,  4,  20, 21, 21, 21, 24, 24, 24, 24, 21, 0,  21, 21, 20, 24,
                                                  0,  0,  11, 11, 21, 11, 0,  11, 3,  11, 11, 20, 11, 11, 0,  0});
inline constexpr auto olde4 = std::to_array<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2,
                                                  0, 2, 2, 2, 0, 0, 2, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2});
inline constexpr auto oldm4 = std::to_array<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0});
static_assert(foriface0.size() == 9 && foriface1.size() == 9);
static_assert(beautybody3.size() == 5 && beautybody4.size() == 4 && beautyeye3.size() == 17);
static_assert(beautyeye4.size() == 15 && beautybrow3.size() == 7 && beautybrow4.size() == 6);
static_assert(beautymou3.size() == 12 && beautymou4.size() == 13 && uglybody3.size() == 4);
static_assert(uglybody4.size() == 1 && uglyeye3.size() == 7 && uglyeye4.size() == 10 && uglybrow3.size() == 5);
static_assert(uglybrow4.size() == 2 && uglymou3.size() == 7 && uglymou4.size() == 4);
static_assert(olde3.size() == 49 && oldm3.size() == 50 && olde4.size() == 34 && oldm4.size() == 32);

// The 8 skin tones and 9 eye colours of the ruler-creation face editor: hue, saturation, value, and swatches.
inline constexpr std::array<std::array<int, 3>, 8> bodycolor{{{0, 31, 117},
                                                              {0, 80, 115},
                                                              {0, 100, 110},
                                                              {0, 100, 100},
                                                              {0, 100, 90},
                                                              {0, 100, 80},
                                                              {0, 100, 60},
                                                              {0, 100, 40}}};
inline constexpr std::array<colour, 8> bodycolors{{{255, 248, 238, 255},
                                                   {255, 236, 212, 255},
                                                   {255, 223, 194, 255},
                                                   {255, 203, 176, 255},
                                                   {229, 183, 159, 255},
                                                   {204, 162, 141, 255},
                                                   {153, 122, 106, 255},
                                                   {102, 81, 71, 255}}};
inline constexpr std::array<std::array<int, 3>, 9> eyecolor{{{25, 200, 150},
                                                             {78, 160, 100},
                                                             {138, 160, 100},
                                                             {188, 160, 100},
                                                             {258, 160, 100},
                                                             {328, 160, 160},
                                                             {350, 140, 100},
                                                             {0, 100, 30},
                                                             {0, 0, 200}}};
inline constexpr std::array<colour, 9> eyecolors{{{232, 96, 91, 255},
                                                  {203, 76, 255, 255},
                                                  {110, 116, 255, 255},
                                                  {47, 168, 211, 255},
                                                  {67, 197, 15, 255},
                                                  {255, 231, 0, 255},
                                                  {231, 146, 38, 255},
                                                  {57, 37, 23, 255},
                                                  {255, 255, 255, 255}}};

// Sprite counts of the face parts, {sexcode 3, sexcode 4}; random faces draw 0 up to and including them.
inline constexpr std::array<int, 2> c_bodyn{9, 4};
inline constexpr std::array<int, 2> c_bhairn{16, 17};
inline constexpr std::array<int, 2> c_fhairn{19, 23};
inline constexpr std::array<int, 2> c_brown{21, 13};
inline constexpr std::array<int, 2> c_eyen{48, 29};
inline constexpr std::array<int, 2> c_moun{49, 31};
inline constexpr std::array<int, 2> c_hacc1n{2, 2};
inline constexpr std::array<int, 2> c_hacc2n{4, 4};
inline constexpr std::array<int, 2> c_hacc3n{3, 3};
inline constexpr std::array<int, 2> c_hacc4n{6, 4};
inline constexpr std::array<int, 2> c_cloth1n{2, 2};
inline constexpr std::array<int, 2> c_cloth2n{2, 2};
inline constexpr std::array<int, 2> c_cloth3n{2, 2};
inline constexpr std::array<int, 2> c_cloth4n{2, 2};
inline constexpr std::array<int, 2> c_cloth5n{2, 2};

// ---- 10. Banquet and palace-visit state (set up by each banquet; not reset by a new game) -----------------

inline std::vector<int> partyp;        // guests of the current banquet or visit
inline std::vector<int> partycontent;  // the current banquet's content, kind at element 0
inline std::vector<int> partype;       // guests already talked to
inline int partywiner = -1;            // winner of the banquet contest
inline int partyevent = -1;            // current incident code
inline bool partyeventh = false;       // a contest was already held
inline constexpr auto partybg = std::to_array<int>({1, 2, 3, 4, 5, 6, 12, 7, 8, 8, 8, 9});  // by banquet kind
inline constexpr auto movebg = std::to_array<int>({20, 21, 24, 24, 24, 24, 22, 23});        // by visit place
static_assert(partybg.size() == 12 && movebg.size() == 8);

// ---- 11. Display constants --------------------------------------------------------------------------------

inline constexpr int infonum = 50;  // history entries the person log lists at once
inline constexpr int tagnum = 21;   // person tags (0 to 20) the information panel lists
// Chance of each tag being given to a newly created random person.
inline constexpr auto tag_r = std::to_array<float>({0.0f, 0.01f, 0.01f, 0.01f, 0.01f, 0.0f, 0.0f, 0.01f, 0.01f,
                                                    0.001f, 0.001f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.0f,
                                                    0.0f});
static_assert(tag_r.size() == 19);
inline constexpr colour agreec{239, 251, 255, 195};     // supporter row in the debate view
inline constexpr colour disagreec{255, 241, 239, 195};  // opposer row
inline constexpr colour normalc{255, 254, 239, 195};    // neutral row
inline constexpr colour colorw{255, 255, 255, 255};     // normal text of the information panel
inline constexpr colour colorg{255, 255, 255, 100};     // dimmed text
inline constexpr colour colorr{255, 120, 120, 255};     // warning text (influence above the ruler's)
inline constexpr colour livec{255, 245, 163, 255};      // star button, person starred
inline constexpr colour deadc{255, 245, 163, 130};      // star button, person not starred

// ---- 12. Save part names and server addresses -------------------------------------------------------------

// The parts of a save set, in the order persistence writes, copies and deletes them.
inline const std::array<std::string, 21> files{
    "ints_key",   "ints_value",     "floats_key",   "floats_value",  "flags_key", "flags_value", "helps_key",
    "helps_value", "sf_key",        "sf_value",     "persons_value", "persons_value1", "persons_face",
    "persons_face1", "pros",        "cases",        "apply",         "tempapply", "gossips",     "events",
    "onstars"};

// Base addresses of the game server; the online services set and use them.
inline std::string myurl;
inline std::string myurl0;
inline std::string myurl1;

}  // namespace dns

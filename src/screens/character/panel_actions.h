#pragma once
// What the character panel's buttons open that other screens of the panel build: the actions of its bar, the
// rebirth pill, the personal log and the family tree. Each takes its person from root::infoid. The panel reaches
// them through their names (register_panel_actions). The summons is in summons.cpp, the choosers of mentor,
// companions and partner in choosers.cpp, the gift and rebuke in gifts.cpp, promotion, demotion, the office
// assignment panel and the clan rank raise in standing_actions.cpp, the taking-in in taking_in.cpp, the pills in
// pills.cpp and the amnesty in amnesty.cpp; until another screen is built its request is recorded (screen_calls).
#include <string>

namespace root {

void infoact0();   // summons
void infoact1();   // gift
void infoact2();   // rebuke
void infoact3();   // promotion
void infoact4();   // demotion
void infoact5();   // taking into the palace at palace rank 6
void infoact6();   // taking into the palace at palace rank 19
void infoact7();   // the office assignment panel
void infoact8();   // choosing a mentor for a child of the ruler
void infoact9();   // choosing companions
void infoact10();  // raising a child's clan rank
void infoact11();  // choosing a partner
void infoact12();  // the cure pill
void infoact13();  // amnesty
// Asks to use one pill of type on person id; func is sent by name once the pill is applied (pills.cpp).
void usedan(int id, const std::string& func, int type);
void showinfohistory();      // the personal log of infoid
void showinfohistoryking();  // the ruler's log
void showinfofami();         // the family tree of infoid

// Binds "infoact0" to "infoact13", "showinfohistory", "showinfohistoryking" and "showinfofami".
void register_panel_actions();

}  // namespace root

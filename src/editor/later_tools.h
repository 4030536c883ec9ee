#pragma once
// What the form's other buttons open: creating persons, children and pupils, the tag, partner and mentor
// pickers, the feelings editor, the office picker and map, and the consistency pass. Until each is built it is a
// stand-in that records its call (screen_calls) and writes a log line; regen answers depth 0.
namespace addp {

void creatperson(int sex);  // "addp0" (sex code 4), "addp1" (3): a new person
void creatson(int sex);     // "bt3" (3), "bt4" (4): a new child of the shown person
void creatapp();            // "bt6": a new pupil of the shown person
void choosetag();           // "bt5": the tag picker
void choosepar();           // "text8/Button": the partner picker
void choosema();            // "text11/Button": the mentor picker
void editfeel();            // "bt1": the feelings editor
void choosejob();           // "text7/Button": the office picker of the shown person
void showjobmap();          // "jobbt": the office map
void testc();               // "lovebt": the consistency pass over the whole cast
// The person's generation depth, shown on its list button.
int regen(int id);

}  // namespace addp

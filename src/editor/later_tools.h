#pragma once
// What the form's other buttons open: the feelings editor, the office picker and map, and the consistency pass.
// Until each is built it is a stand-in that records its call (screen_calls) and writes a log line.
namespace addp {

void editfeel();    // "bt1": the feelings editor
void choosejob();   // "text7/Button": the office picker of the shown person
void showjobmap();  // "jobbt": the office map
void testc();       // "lovebt": the consistency pass over the whole cast

}  // namespace addp

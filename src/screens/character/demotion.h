#pragma once
// Promotion and demotion: the search of the office chart for a post one level up or down (or a consort's next
// rank), stored as the person's pending post (person::tempjob) for the office or palace-rank change to confirm;
// and the placing of a pending post in a central or local post for the office assignment panel.
//
// A search prefers the person's own department and a post with a free seat; with every post of the level full the
// last full one met is taken and its last holder gets pending post 0 (tempen the person who displaces him).
namespace root {

// A consort moves 6 -> 19 -> the first free of 2 to 5 ("nohw" when all are held); anyone else one level up. With
// ask the confirmation opens.
void upjob(int pid, bool ask);
// Consorts 2-5 -> 19, 19 -> 6; anyone else downnum levels down. With ask the confirmation opens; without (the
// punishment rules) the change is only prepared.
void downjob(int pid, bool ask, int downnum);
// A central post of the level of pid's pending post: department 11 for the second ladder, else 0 to 10.
void tocjob(int pid);
// A local post of province (or army) prov of the level class of pid's pending post.
void topjob(int pid, int prov);

}  // namespace root

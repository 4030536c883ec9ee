#pragma once
// Promotion and demotion from the panel and the audience: the search (rules/actions/promotion.h) leaves a pending
// post or rank for the office or palace-rank change to confirm, or its refusal is shown as a tip.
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

#pragma once
// Taking a person into the inner palace (rules/actions/taking_in.h): the panel answers with a tip, the audience
// with the person's line and the bystanders' jealous lines. The actions infoact5/6 and act7/8 are declared in
// panel_actions.h and audience_actions.h.
namespace root {

// The panel's answer on infoid: a tip, the panel reopened after a taking-in.
void takewifeinfoact(int type);
// The audience's answer on tofaceid: the person's line, the bystanders' jealousy, the bar rebuilt.
void takewifeact(int type);

}  // namespace root

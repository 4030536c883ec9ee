#include "screens/court/appointments.h"

#include "shell/screen_calls.h"

namespace root {

// The court and appointment screens are not built yet: each request is recorded with its arguments.
void refreshopp(int pid, bool showface) { screen_calls::record("refreshopp", {pid, showface ? 1 : 0}); }

void refreshgovbt() { screen_calls::record("refreshgovbt"); }

void cchangejob(bool ask, int npcid) { screen_calls::record("cchangejob", {ask ? 1 : 0, npcid}); }

void cchangepjob(bool ask) { screen_calls::record("cchangepjob", {ask ? 1 : 0}); }

void refreshfacejob(int pid) { screen_calls::record("refreshfacejob", {pid}); }

void presetjob() { screen_calls::record("presetjob"); }

void prealljob(int type) { screen_calls::record("prealljob", {type}); }

}  // namespace root

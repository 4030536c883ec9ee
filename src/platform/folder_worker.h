#pragma once
// The one background thread that writes the data folder: the month's save hands it its snapshot and the main
// thread goes on. Whatever else touches the folder (the preferences, a new store being installed, the save's
// own next steps) first joins the running job, so only one thread is ever in the folder. The job owns what it
// was given; the main thread reads its outcome only after joining, so nothing is shared while it runs.
#include <functional>

namespace platform::folder_worker {

// Runs job on the worker thread; a job still running is joined first. The job must not throw.
void start(std::function<void()> job);
// A job was started and not yet joined.
bool busy();
// The job started has returned (joining it will not wait). False when none was started.
bool finished();
// Waits for the job started, if any. On the worker thread itself it does nothing (the job's own folder work
// goes through the same calls as the main thread's).
void join();
// True on the worker thread.
bool on_worker();

// Tests: while held, a started job waits before it begins until it is joined, so a test decides exactly when
// the background work happens relative to its next step.
void hold(bool on);

}  // namespace platform::folder_worker

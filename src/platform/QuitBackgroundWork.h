#pragma once
// The last step of a test program: background work is brought to rest before the exit clean-up
// and the leak check start, so no worker is inside a library (TLS, the resolver) while it shuts
// down. The game itself only cuts its web transfers short at quit (StopWebTransfers): it never
// waits on a name lookup.

namespace kelvo {

/// Cuts web transfers short, then waits at most `seconds` in all for every background job to
/// return. A job that stays blocked (a name lookup that hangs) is left behind with a warning.
/// True when nothing was left running.
bool QuitBackgroundWork(double seconds);

}  // namespace kelvo

#pragma once
// The last step of a run: background work is brought to rest before the program's exit
// clean-up starts, so no worker is inside a library (TLS, the resolver) while it shuts down.

namespace kelvo {

/// Cuts web transfers short, then waits at most `seconds` in all for every background job to
/// return. A job that stays blocked (a name lookup that hangs) is left behind with a warning.
/// True when nothing was left running.
bool QuitBackgroundWork(double seconds);

}  // namespace kelvo

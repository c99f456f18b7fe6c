/*
 * Spends one time budget on two steps: transfers are stopped first and the worker pool gets the
 * remainder. Of 5 seconds with 2 spent it may wait 3; an overspent budget becomes 0.
 */
#include "platform/QuitBackgroundWork.h"

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "platform/WebRequest.h"
#include "platform/WorkerPool.h"

namespace kelvo {

bool QuitBackgroundWork(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    StopWebTransfers(seconds);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WorkerPool::Get().WaitIdle(std::max(0.0, seconds - spent))) return true;
    Log::Warn("quitting with ", WorkerPool::Get().Busy(), " background job(s) still running");
    return false;
}

}  // namespace kelvo

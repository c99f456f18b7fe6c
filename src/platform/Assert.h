#pragma once
// Programming-error checks. The handler can be replaced (tests turn failures into expectations).
#include <functional>
#include <string>

namespace kelvo {

using AssertHandler = std::function<void(const char* expr, const char* file, int line, const std::string& msg)>;
/// Replaces the handler; the default logs the failure and aborts.
void SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expr, const char* file, int line, const std::string& msg);

}  // namespace kelvo

#define KELVO_ASSERT(cond, msg) \
    do { if (!(cond)) ::kelvo::AssertFailed(#cond, __FILE__, __LINE__, (msg)); } while (0)

#pragma once
// Opening a web address in the desktop's browser. A headless run (tests, benchmarks, the
// built-in player) never starts a browser: the address is only logged.
#include <string>

namespace kelvo {

/// Whether OpenUrl may start the browser; false until a window is open.
void AllowOpeningUrls(bool allowed);
/// Opens the address in the browser (when allowed) and logs it. Returns true when it was handed
/// to the browser.
bool OpenUrl(const std::string& url);

}  // namespace kelvo

#include "platform/OpenUrl.h"

#include <SDL.h>

#include "platform/Log.h"

namespace kelvo {

namespace {
bool g_allowed = false;
}

void AllowOpeningUrls(bool allowed) {
    g_allowed = allowed;
}

bool OpenUrl(const std::string& url) {
    // Only our own fixed addresses come here; anything else is refused rather than handed to
    // the desktop, which would also open files and other programs.
    if (url.rfind("https://", 0) != 0) {
        Log::Warn("not opening \"", url, "\": only https addresses are opened");
        return false;
    }
    if (!g_allowed) {
        Log::Info("open ", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("could not open ", url, ": ", SDL_GetError());
        return false;
    }
    Log::Info("opened ", url);
    return true;
}

}  // namespace kelvo

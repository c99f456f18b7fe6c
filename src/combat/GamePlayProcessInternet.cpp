// The one-shot internet probe of GamePlayProcess.
#include "combat/GamePlayProcess.h"
#include "platform/WebRequest.h"
#include "services/HostList.h"

namespace kelvo {

void GamePlayProcess::CheckInternetConnection(std::function<void(bool)> action) {
    const auto& hosts = HostList::Get();
    if (hosts.empty()) {
        if (action) action(false);
        return;
    }
    // The front page over plain HTTP: any complete answer, a redirect included, means the way
    // out is open.
    std::string where = hosts.front();
    if (const size_t scheme = where.find("://"); scheme != std::string::npos)
        where = where.substr(scheme + 3);
    const std::string url = "http://" + where.substr(0, where.find('/')) + "/";
    WebRequestOptions options;
    options.headOnly = true;
    WebGet(url, options, [action = std::move(action)](const WebResponse& r) {
        if (action) action(r.ok);
    });
}

}  // namespace kelvo

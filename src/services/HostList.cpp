/*
 * Supplies the host addresses of the run and cuts an address down to its bare host name. Get()
 * prefers a list set through SetForTests(), then the one Load() built from the environment or the
 * content file. Entries stay full addresses, but Load() keeps only those in which HostName() finds
 * a host.
 */
#include "services/HostList.h"

#include <cstdlib>
#include <optional>

#include "platform/Log.h"
#include "platform/content/Content.h"

namespace kelvo {

namespace {

constexpr const char* kHostsFile = "settings/hosts.json";

// No value means no override. The function-local static exists from the first call, whatever the
// order of static initialization.
std::optional<std::vector<std::string>>& Override() {
    static std::optional<std::vector<std::string>> hosts;
    return hosts;
}

std::vector<std::string> Load() {
    std::vector<std::string> hosts;
    // KELVO_HOSTS replaces the list: addresses split by commas, "none" for none (the tests use
    // it so that no game scene they build reaches beyond the machine).
    if (const char* env = std::getenv("KELVO_HOSTS")) {
        std::string list = env;
        if (list == "none") return hosts;
        // The end position counts as a start too, so an empty last piece is visited and dropped.
        // "a,,b" gives "a" and "b"; spaces are not trimmed.
        for (size_t start = 0; start <= list.size();) {
            size_t end = list.find(',', start);
            if (end == std::string::npos) end = list.size();
            std::string h = list.substr(start, end - start);
            if (!HostList::HostName(h).empty()) hosts.push_back(h);
            start = end + 1;
        }
        return hosts;
    }
    const ContentJson file = Content::ReadJson(kHostsFile);
    if (!file) {
        Log::Error("the host list cannot be read (", file.error, "); the game plays offline");
        return hosts;
    }
    const auto it = file.doc->find("hosts");
    if (it == file.doc->end() || !it->is_array()) {
        Log::Error(Content::DisplayName(kHostsFile),
                   ": \"hosts\" is not a list; the game plays offline");
        return hosts;
    }
    for (const auto& h : *it) {
        if (h.is_string() && !HostList::HostName(h.get<std::string>()).empty())
            hosts.push_back(h.get<std::string>());
        else
            Log::Error(Content::DisplayName(kHostsFile), ": skipping host entry ", h.dump());
    }
    return hosts;
}

}  // namespace

const std::vector<std::string>& HostList::Get() {
    if (Override()) return *Override();
    // Loaded once, at the first call without an override. Clearing an override returns to this
    // same list, and later changes to the file or the variable are not seen.
    static const std::vector<std::string> hosts = Load();
    return hosts;
}

void HostList::SetForTests(std::vector<std::string> hosts) {
    if (hosts.empty())
        Override().reset();
    else
        Override() = std::move(hosts);
}

std::string HostList::HostName(std::string_view address) {
    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    address = address.substr(0, address.find_first_of("/?#"));
    if (const size_t user = address.rfind('@'); user != std::string_view::npos)
        address.remove_prefix(user + 1);
    // A bracketed address has colons of its own, so the cut at the first colon would break it. A
    // missing closing bracket gives an empty name.
    if (!address.empty() && address.front() == '[') {  // [::1]:8080
        const size_t close = address.find(']');
        return close == std::string_view::npos ? std::string()
                                               : std::string(address.substr(1, close - 1));
    }
    return std::string(address.substr(0, address.find(':')));
}

}  // namespace kelvo

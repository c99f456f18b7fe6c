#pragma once
// The public web hosts the game reaches for the trusted time and the online check: one list,
// kept in content (settings/hosts.json), full addresses such as "https://www.example.org".
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class HostList {
public:
    /// The list of this run (read from content once; an unreadable file logs one line and
    /// leaves the list empty, which reads as offline).
    static const std::vector<std::string>& Get();
    /// Replaces the list (tests point it at loopback servers); an empty list reloads content.
    static void SetForTests(std::vector<std::string> hosts);

    /// The host name of an address: no scheme, user, port or path ("https://a.b:8443/x" gives
    /// "a.b"), the form a name lookup takes.
    static std::string HostName(std::string_view address);
};

}  // namespace kelvo

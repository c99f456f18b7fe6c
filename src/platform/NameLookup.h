#pragma once
// Host-name resolution off the main thread. A lookup can hang for as long as the system's
// resolver likes, so it always runs on a worker and its answer reaches the main thread between
// frames; callers that need a bound keep their own deadline and ignore a late answer.
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

struct NameLookupResult {
    bool ok = false;
    /// Numeric addresses, IPv4 and IPv6, in the resolver's order.
    std::vector<std::string> addresses;
    /// Why it failed, for a log line.
    std::string error;
};

using Resolver = std::function<NameLookupResult(const std::string& host)>;

/// Resolves on the calling thread with getaddrinfo (or the scripted resolver).
NameLookupResult LookupHostBlocking(const std::string& host);
/// Resolves on a worker; `done` runs once on the main thread between frames.
void LookupHost(const std::string& host, std::function<void(const NameLookupResult&)> done);
/// Tests script the resolver (it runs on the worker, so it may block); empty restores getaddrinfo.
void SetResolverForTests(Resolver resolver);

}  // namespace kelvo

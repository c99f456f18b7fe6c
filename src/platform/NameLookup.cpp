/*
 * Turns a host name into numeric addresses, either through getaddrinfo or through a resolver set
 * by tests. LookupHost runs the blocking lookup on a worker and hands over the result through a
 * shared object; LookupHostBlocking picks the resolver. The mutex guards only that choice, not the
 * lookup.
 */
#include "platform/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>

#include "platform/WorkerPool.h"

namespace kelvo {
namespace {

std::mutex gResolverMutex;
Resolver gResolver;

NameLookupResult SystemLookup(const std::string& host) {
    NameLookupResult result;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type getaddrinfo may list an address once per type; this hint avoids such
    // repeats.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        result.error = gai_strerror(rc);
        return result;
    }
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* where = nullptr;
        if (a->ai_family == AF_INET) where = &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
        else if (a->ai_family == AF_INET6) where = &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr;
        if (where && inet_ntop(a->ai_family, where, text, sizeof text)) result.addresses.emplace_back(text);
    }
    freeaddrinfo(list);
    result.ok = !result.addresses.empty();
    if (!result.ok) result.error = "no address";
    return result;
}

}  // namespace

NameLookupResult LookupHostBlocking(const std::string& host) {
    // The resolver is copied under the lock and called after its release, so a script that blocks
    // does not hold up SetResolverForTests.
    Resolver scripted;
    {
        std::lock_guard lock(gResolverMutex);
        scripted = gResolver;
    }
    return scripted ? scripted(host) : SystemLookup(host);
}

void LookupHost(const std::string& host, std::function<void(const NameLookupResult&)> done) {
    // Both lambdas hold this result, so it outlives LookupHost's return.
    auto result = std::make_shared<NameLookupResult>();
    WorkerPool::Get().Run([host, result] { *result = LookupHostBlocking(host); },
                          [done = std::move(done), result] {
                              if (done) done(*result);
                          });
}

void SetResolverForTests(Resolver resolver) {
    std::lock_guard lock(gResolverMutex);
    gResolver = std::move(resolver);
}

}  // namespace kelvo

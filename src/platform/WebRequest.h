#pragma once
// Web requests: a GET with response headers over http or https (certificates verified), with a
// deadline for the whole exchange and a cap on the body. The asynchronous form runs on a worker
// and hands the response to the main thread between frames; no frame waits on the network.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelvo {

struct WebRequestOptions {
    /// Seconds for the whole exchange, connection included; a slower server is a failure.
    double timeoutSeconds = 5.0;
    /// Largest body accepted; a longer one is a failure (nothing of it is kept).
    size_t maxBodyBytes = 256 * 1024;
    /// Ask for the headers only (HEAD).
    bool headOnly = false;
    /// Extra request headers, "Name: value".
    std::vector<std::string> headers;
};

struct WebResponse {
    /// A complete answer came back (any HTTP status). False on a network failure or timeout.
    bool ok = false;
    /// HTTP status; 0 when nothing came back.
    long status = 0;
    /// Why it failed, for a log line ("timed out", "could not connect", "body over 262144 bytes").
    std::string error;
    /// Response headers by lower-case name; a repeated header keeps its last value.
    std::map<std::string, std::string> headers;
    std::string body;

    /// A complete answer with a 2xx status.
    bool Succeeded() const { return ok && status >= 200 && status < 300; }
    /// A header by case-insensitive name, or empty.
    std::string Header(const std::string& name) const;
};

/// Performs the request on the calling thread (for code already on a worker, and tests).
WebResponse WebGetBlocking(const std::string& url, const WebRequestOptions& options = {});
/// Performs the request on a worker; `done` runs once on the main thread between frames.
void WebGet(const std::string& url, WebRequestOptions options,
            std::function<void(const WebResponse&)> done);
/// Quitting: transfers in flight are cut short (they fail with "the game is quitting"), later ones
/// fail at once; waits at most `seconds` for the running ones to return. True when none is left.
bool StopWebTransfers(double seconds);
/// Undoes StopWebTransfers, for tests of the quit.
void AllowWebTransfersForTests();

}  // namespace kelvo

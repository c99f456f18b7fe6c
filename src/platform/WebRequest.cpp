#include "platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/WorkerPool.h"

namespace kelvo {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Transfers still running when the program ends are cut short and waited for (briefly), so a
// worker is never inside the TLS library while the library's own exit clean-up runs.
std::atomic<bool> gStopping{false};
std::atomic<int> gInFlight{0};

void StopTransfersAtExit() { StopWebTransfers(2.0); }

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Registered after the TLS library's own handler, so it runs first.
        std::atexit(StopTransfersAtExit);
    });
}

// The web layer starts on the main thread while the program starts, before any worker exists:
// the TLS library's start-up must never race another thread or the program's exit.
[[maybe_unused]] const bool gWebLayerStarted = (InitCurlOnce(), true);

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return gStopping.load() ? 1 : 0; }

struct InFlight {
    InFlight() { ++gInFlight; }
    ~InFlight() { --gInFlight; }
};

struct Transfer {
    WebResponse* response;
    size_t cap;
    bool overCap = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->response->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // aborts the transfer
    }
    t->response->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    // A new status line (after a redirect or a 100 Continue) starts a fresh set of headers.
    if (line.rfind("HTTP/", 0) == 0) {
        t->response->headers.clear();
        return n;
    }
    size_t colon = line.find(':');
    if (colon != std::string::npos)
        t->response->headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    return n;
}

}  // namespace

bool StopWebTransfers(double seconds) {
    gStopping = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (gInFlight.load() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return gInFlight.load() == 0;
}

void AllowWebTransfersForTests() { gStopping = false; }

std::string WebResponse::Header(const std::string& name) const {
    auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

WebResponse WebGetBlocking(const std::string& url, const WebRequestOptions& options) {
    InitCurlOnce();
    WebResponse response;
    InFlight inFlight;
    if (gStopping) {
        response.error = "the game is quitting";
        return response;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "the web layer could not start";
        return response;
    }
    Transfer transfer{&response, options.maxBodyBytes};
    long timeoutMs = std::max(1L, long(options.timeoutSeconds * 1000.0));
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Only the web: no file://, ftp:// or other schemes behind an address that came from outside.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A transfer cut short while its name lookup hangs returns at once instead of waiting for
    // the resolver's thread, so quitting offline is never held by a slow name server.
    curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Kelvo");
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    if (options.headOnly) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_slist* headers = nullptr;
    for (const auto& h : options.headers) headers = curl_slist_append(headers, h.c_str());
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    CURLcode rc = curl_easy_perform(c);
    if (headers) curl_slist_free_all(headers);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    if (transfer.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body over " + std::to_string(options.maxBodyBytes) + " bytes";
        response.body.clear();
        return response;
    }
    if (rc != CURLE_OK) {
        response.error = rc == CURLE_OPERATION_TIMEDOUT    ? "timed out"
                         : rc == CURLE_ABORTED_BY_CALLBACK ? "the game is quitting"
                                                           : curl_easy_strerror(rc);
        response.body.clear();
        return response;
    }
    response.ok = true;
    return response;
}

void WebGet(const std::string& url, WebRequestOptions options,
            std::function<void(const WebResponse&)> done) {
    auto result = std::make_shared<WebResponse>();
    WorkerPool::Get().Run(
        [url, options = std::move(options), result] { *result = WebGetBlocking(url, options); },
        [done = std::move(done), result] {
            if (done) done(*result);
        });
}

}  // namespace kelvo

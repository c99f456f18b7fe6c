// Background work: jobs run off the main thread and their results arrive only between frames;
// web requests against a loopback server; name lookups with a scripted resolver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/NameLookup.h"
#include "platform/WebRequest.h"
#include "platform/WorkerPool.h"
#include "platform/HttpFixture.h"

using namespace kelvo;
using kelvo::test::HttpFixture;

namespace {

// Runs frames until `done` or about `seconds` of wall time have passed; returns frames run.
template <class Pred> int FramesUntil(Pred done, double seconds = 10) {
    // The steady clock is unaffected by changes to the system time. The limit is only tested
    // between frames, so one slow frame can run past it.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int frames = 0;
    // `done` is tested first, so a condition that already holds runs no frame and gives 0. Running
    // out of time ends the loop just as quietly, which is why callers check their own flag
    // afterwards.
    while (!done() && std::chrono::steady_clock::now() < until) {
        Engine::Get().Frame(1.0f / 60.0f, false);
        ++frames;
        // The pause leaves time for the workers and the loopback server. Each frame is told 1/60 s
        // but may take little more than 2 ms, so game time runs ahead of wall time here.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
}

class BackgroundWork : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // Jobs are waited for first because they may still be using the resolver or the transfer state
    // reset below. Transfers are allowed again because a test that stopped them would make later
    // ones fail, and the empty resolver replaces a lambda holding references to locals of the
    // finished test.
    void TearDown() override {
        WorkerPool::Get().WaitIdle(10);
        AllowWebTransfersForTests();
        SetResolverForTests({});
        Engine::Reset();
    }
};

}  // namespace

TEST_F(BackgroundWork, ResultsReachTheMainThreadOnlyAtAFrame) {
    const auto mainThread = std::this_thread::get_id();
    // Atomic because the job writes it on a worker; `done` can be a plain bool because its
    // completion runs on this thread, inside Frame.
    std::atomic<bool> worked{false};
    std::thread::id workThread, doneThread;
    bool done = false;
    WorkerPool::Get().Run(
        [&] {
            workThread = std::this_thread::get_id();
            worked = true;
        },
        [&] {
            doneThread = std::this_thread::get_id();
            done = true;
        });
    // Idle means the job itself has ended. Its completion is still queued, so `done` stays false
    // until the Frame call below.
    ASSERT_TRUE(WorkerPool::Get().WaitIdle(5));
    EXPECT_TRUE(worked);
    EXPECT_FALSE(done) << "a completion ran before any frame";
    Engine::Get().Frame(1.0f / 60.0f, false);
    EXPECT_TRUE(done);
    // A default thread id would differ from the main thread's too, so this check relies on
    // `worked` having shown that the job ran.
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(doneThread, mainThread);
}

TEST_F(BackgroundWork, ABlockedJobHoldsNeitherFramesNorOtherJobs) {
    std::atomic<bool> release{false};
    // This job keeps one worker busy until `release` is set, so the second job can finish only on
    // another worker.
    WorkerPool::Get().Run([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    bool second = false;
    WorkerPool::Get().Run([] {}, [&] { second = true; });
    FramesUntil([&] { return second; }, 5);
    EXPECT_TRUE(second);
    EXPECT_FALSE(WorkerPool::Get().WaitIdle(0.05)) << "the quit wait is bounded";
    // The job reads `release` by reference, so it has to be let go and waited for before this
    // local goes out of scope.
    release = true;
    EXPECT_TRUE(WorkerPool::Get().WaitIdle(5));
}

TEST_F(BackgroundWork, AWebGetBringsStatusHeadersAndBody) {
    // The raw string keeps the backslashes for the JSON parser, which turns the body into the
    // seven characters {"a":1} that the last check expects.
    HttpFixture server(R"({"/hello": {"status": 200, "headers": {"Date": "Tue, 05 Mar 2024 10:04:09 GMT"},
                                     "body": "{\"a\":1}"}})");
    // Empty means no answer yet, which keeps a request still waiting apart from one that was
    // answered with a failure.
    std::optional<WebResponse> got;
    WebGet(server.Url("/hello"), {}, [&](const WebResponse& r) { got = r; });
    FramesUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->Succeeded());
    EXPECT_EQ(got->status, 200);
    // The server sends "Date"; asking for "date" and "DATE" shows that header names match in any
    // case.
    EXPECT_EQ(got->Header("date"), "Tue, 05 Mar 2024 10:04:09 GMT");
    EXPECT_EQ(got->Header("DATE"), "Tue, 05 Mar 2024 10:04:09 GMT");
    EXPECT_EQ(got->body, "{\"a\":1}");
}

TEST_F(BackgroundWork, WebFailuresAreReportedNotHidden) {
    HttpFixture server(R"({"/silent": {"silent": true}, "/big": {"body": "0123456789", "body_repeat": 200}})");
    WebRequestOptions quick;
    // Half a second keeps the silent case short. The 10 characters repeated 200 times make 2000
    // bytes, twice the body limit set next.
    quick.timeoutSeconds = 0.5;
    quick.maxBodyBytes = 1000;

    WebResponse missing = WebGetBlocking(server.Url("/nothing-here"), quick);
    // `ok` says that an HTTP reply arrived, whatever its status. A 404 therefore has `ok` set
    // while Succeeded() is false.
    EXPECT_TRUE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.Succeeded());

    WebResponse silent = WebGetBlocking(server.Url("/silent"), quick);
    EXPECT_FALSE(silent.ok);
    EXPECT_EQ(silent.error, "timed out");

    WebResponse big = WebGetBlocking(server.Url("/big"), quick);
    EXPECT_FALSE(big.ok);
    // A body over the limit is dropped whole, not cut to 1000 bytes, and the error names the
    // limit.
    EXPECT_TRUE(big.body.empty());
    EXPECT_NE(big.error.find("1000"), std::string::npos) << big.error;

    WebResponse refused = WebGetBlocking("http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort()) + "/", quick);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());

    // The server speaks plain HTTP, so the TLS handshake cannot complete even though the port is
    // open and the path exists.
    WebResponse tlsOnPlain = WebGetBlocking("https://127.0.0.1:" + std::to_string(server.Port()) + "/big", quick);
    EXPECT_FALSE(tlsOnPlain.ok);

    WebResponse otherScheme = WebGetBlocking("file:///etc/hostname", quick);
    EXPECT_FALSE(otherScheme.ok) << "only http and https are fetched";
}

TEST_F(BackgroundWork, ASilentServerNeverHoldsAFrame) {
    HttpFixture server(R"({"/silent": {"silent": true}})");
    WebRequestOptions o;
    // One second lies well inside the 5 s wait and the 4 s bound below, so the request's own
    // timeout has to end it.
    o.timeoutSeconds = 1.0;
    bool done = false;
    WebGet(server.Url("/silent"), o, [&](const WebResponse& r) {
        done = true;
        EXPECT_FALSE(r.ok);
    });
    auto start = std::chrono::steady_clock::now();
    int frames = FramesUntil([&] { return done; }, 5);
    EXPECT_TRUE(done);
    // With 2 ms pauses, one second has room for hundreds of frames; 10 or fewer would mean that
    // frames were being held up.
    EXPECT_GT(frames, 10) << "frames kept running while the request waited";
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0);
}

TEST_F(BackgroundWork, QuittingCutsATransferShortAndRefusesNewOnes) {
    HttpFixture server(R"({"/silent": {"silent": true}})");
    WebRequestOptions patient;
    patient.timeoutSeconds = 60.0;  // only the quit can end it
    WebResponse cut;
    bool done = false;
    WebGet(server.Url("/silent"), patient, [&](const WebResponse& r) {
        cut = r;
        done = true;
    });
    // Without this pause the stop could come before the transfer began, and the test would not
    // show a running one being cut short.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the request is out
    EXPECT_TRUE(StopWebTransfers(10.0)) << "a transfer was still running after the quit";
    // Stopping ends the transfer, but its callback still needs a frame to run on the main thread.
    FramesUntil([&] { return done; }, 2);
    ASSERT_TRUE(done);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error, "the game is quitting");
    // The stop stays in force: a request made afterwards gets the same error, until TearDown
    // allows transfers again.
    EXPECT_EQ(WebGetBlocking(server.Url("/silent"), patient).error, "the game is quitting");
}

TEST_F(BackgroundWork, LookupsUseTheScriptedResolverOffTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    // Atomic because the resolver writes it on a worker while the test reads it here.
    std::atomic<bool> onMain{false};
    SetResolverForTests([&](const std::string& host) {
        onMain = std::this_thread::get_id() == mainThread;
        NameLookupResult r;
        if (host == "good.test") {
            r.ok = true;
            r.addresses = {"10.0.0.7"};
        } else {
            r.error = "unknown host";
        }
        return r;
    });
    std::optional<NameLookupResult> good, bad;
    LookupHost("good.test", [&](const NameLookupResult& r) { good = r; });
    LookupHost("bad.test", [&](const NameLookupResult& r) { bad = r; });
    // The two answers may come in either order, so the wait needs both.
    FramesUntil([&] { return good && bad; });
    ASSERT_TRUE(good && bad);
    EXPECT_TRUE(good->ok);
    EXPECT_EQ(good->addresses, std::vector<std::string>{"10.0.0.7"});
    EXPECT_FALSE(bad->ok);
    EXPECT_FALSE(onMain);
}

TEST_F(BackgroundWork, TheSystemResolverKnowsTheLoopbackAddress) {
    // A numeric address needs no name server, so this works without a network. The blocking form
    // returns its result directly and needs no frames.
    NameLookupResult r = LookupHostBlocking("127.0.0.1");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.addresses.front(), "127.0.0.1");
}

// The online state: each change calls its callback once, offline checks come back every 15 s, a
// hanging resolver counts as offline at 5 s without holding a frame, and only Wi-Fi being
// switched off blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "combat/GamePlayProcess.h"
#include "platform/Harness.h"
#include "platform/HttpFixture.h"
#include "platform/NameLookup.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "services/BridgeController.h"
#include "services/ConnectInternetManager.h"
#include "services/HostList.h"

namespace kelvo::test {
namespace {

// Drives the online state frame by frame against a fake resolver, whose replies the test picks
// through a shared atomic value. Lookups run away from the frame loop, so a hanging one parks on a
// condition variable until the test or the teardown releases it. The tests start a check, step
// frames until it settles, then compare the state with the number of callbacks. Two tests at the
// end leave the fake resolver out: one probes a small local HTTP server and a closed port, the
// other checks how host names are taken from addresses.
enum class Answer { Resolve, Fail, Hang };

class ConnectInternetManagerTest : public ::testing::Test {
protected:
    Harness harness{3};
    std::atomic<Answer> answer{Answer::Fail};
    std::atomic<int> lookups{0};
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by the mutex. Once true it stays true, so a test can hang lookups only until its
    // first release.
    bool release = false;
    ConnectInternetManager* manager = nullptr;
    int connects = 0, disconnects = 0;

    void SetUp() override {
        HostList::SetForTests({"http://127.0.0.1:8080", "https://host.test/path"});
        // A successful lookup echoes the host back as its own address. The chosen answer is read
        // again after the wait, so a released lookup reports what the test has picked by then, not
        // what it was when the lookup began.
        SetResolverForTests([this](const std::string& host) {
            ++lookups;
            NameLookupResult r;
            if (answer == Answer::Hang) {
                std::unique_lock lock(mutex);
                released.wait(lock, [this] { return release; });
            }
            r.ok = answer == Answer::Resolve;
            if (r.ok)
                r.addresses = {host};
            else
                r.error = "no such host";
            return r;
        });
        manager = Node::Create("Connect Internet Manager")->AddComponent<ConnectInternetManager>();
        manager->onConnectInternet = [this] { ++connects; };
        manager->onDisconnectInternet = [this] { ++disconnects; };
    }
    // A lookup still waiting is released before the fixture's mutex and condition variable go
    // away. The flag changes under the lock, so a waiter cannot test it, miss the notification and
    // sleep on. The resolver captures this fixture and is therefore taken out as well.
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        SetResolverForTests({});
        HostList::SetForTests({});
    }
    // Frames until the running check settles (bounded), giving the worker real time.
    void Settle(float maxSeconds = 8) {
        const double end = Time::time + maxSeconds;
        // One step comes before the loop so that a check due in this frame has begun by the time
        // it is asked about. With no check running the method returns after that step. The limit
        // is in game time, and the default of 8 s leaves room for the 5 s timeout; reaching it
        // fails nothing here, the caller's expectations do.
        harness.Step();
        while (manager->IsChecking() && Time::time < end) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
};

TEST_F(ConnectInternetManagerTest, EachChangeCallsItsCallbackOnceAndOfflineChecksAgain) {
    // The first check runs by itself 0.18 s after creation.
    harness.StepSeconds(0.1f);
    EXPECT_FALSE(manager->isFirst);
    // Two steps of 0.1 s straddle the 0.18 s mark: not yet at 0.1 s, done at 0.2 s.
    harness.StepSeconds(0.1f);
    EXPECT_TRUE(manager->isFirst);
    Settle();
    EXPECT_FALSE(manager->isOnline);
    EXPECT_EQ(lookups, 10);  // each host twice
    // A first result of offline is no change, so neither callback runs.
    EXPECT_EQ(connects + disconnects, 0);

    // Offline, the next check comes 15 s later by itself.
    answer = Answer::Resolve;
    // 14.5 s stays short of the 15 s wait, and the next 0.6 s carries it to 15.1 s.
    harness.StepSeconds(14.5f);
    EXPECT_FALSE(manager->isOnline);
    harness.StepSeconds(0.6f);
    Settle();
    EXPECT_TRUE(manager->isOnline);
    EXPECT_EQ(connects, 1);
    // A check that confirms the online state must not report it again.
    manager->Check();
    Settle();
    EXPECT_EQ(connects, 1);

    // Lost while online: found at the next focus gain, once; then every 15 s until it is back.
    answer = Answer::Fail;
    manager->OnApplicationFocus(true);
    Settle();
    EXPECT_FALSE(manager->isOnline);
    EXPECT_EQ(disconnects, 1);
    // Ten more lookups after 15.2 s mean exactly one further check ran, and the disconnect count
    // shows it was silent.
    const int before = lookups;
    harness.StepSeconds(15.2f);
    Settle();
    EXPECT_EQ(lookups, before + 10);
    EXPECT_EQ(disconnects, 1);
    answer = Answer::Resolve;
    harness.StepSeconds(15.2f);
    Settle();
    EXPECT_TRUE(manager->isOnline);
    EXPECT_EQ(connects, 2);
    // Online, nothing more is checked until the focus comes back.
    const int online = lookups;
    // 20 s is longer than the offline interval, so a repeat timer still running would show up as
    // more lookups.
    harness.StepSeconds(20);
    EXPECT_EQ(lookups, online);
}

TEST_F(ConnectInternetManagerTest,
       AHangingResolverIsOfflineAtFiveSecondsAndItsLateAnswerIsDropped) {
    answer = Answer::Resolve;
    // Getting online first makes the later timeout a real change, which the disconnect callback
    // has to report.
    manager->Check();
    Settle();
    ASSERT_TRUE(manager->isOnline);
    answer = Answer::Hang;
    manager->Check();
    double longest = 0;
    // The frame limit ends the loop even if the check never gives up. Each frame is timed on the
    // real clock, because a blocked frame would not show in game time.
    for (int f = 0; f < 60 * 6 && manager->IsChecking(); ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        harness.Step();
        longest = std::max(
            longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    EXPECT_FALSE(manager->IsChecking());
    EXPECT_FALSE(manager->isOnline);
    EXPECT_EQ(disconnects, 1);
    EXPECT_NEAR(Time::time, 5.0, 0.3);
    EXPECT_LT(longest, 0.5);  // no frame waited on the resolver
    // The lookup answers at last: it changes nothing.
    answer = Answer::Resolve;
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    harness.StepSeconds(1);
    EXPECT_FALSE(manager->isOnline);
    EXPECT_EQ(connects, 1);
}

TEST_F(ConnectInternetManagerTest, OnlyWifiBeingSwitchedOffBlocks) {
    answer = Answer::Resolve;
    WifiStatus wifi = WifiStatus::WIFI_STATE_DISABLED;
    // The local is captured by reference, so assigning to it changes what the manager reads at its
    // next check.
    manager->readWifiState = [&wifi] { return wifi; };
    manager->Check();
    Settle();
    EXPECT_TRUE(manager->isOnline);  // mobile data carries
    // The resolver still succeeds here, so going offline can only come from the Wi-Fi state.
    wifi = WifiStatus::WIFI_STATE_DISABLING;
    manager->Check();
    Settle();
    EXPECT_FALSE(manager->isOnline);
    EXPECT_EQ(disconnects, 1);
}

TEST(ProbeTest, TheFrontPageAnsweringMeansOnline) {
    Harness harness{3};
    HttpFixture server(R"({"/": {"status": 200, "body": "front page"}})");
    struct Case {
        std::string host;
        bool online;
    };
    for (const Case& c :
         {Case{server.Url("/"), true},
          Case{"https://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort()), false}}) {
        HostList::SetForTests({c.host});
        int calls = 0;
        // Starts as the opposite of the expected result, so a callback that never runs cannot pass
        // by luck.
        bool result = !c.online;
        GamePlayProcess::CheckInternetConnection([&](bool ok) {
            ++calls;
            result = ok;
        });
        // At most 600 frames with 2 ms of real time each, about 1.2 s or more for the answer to
        // arrive.
        for (int f = 0; f < 600 && calls == 0; ++f) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(calls, 1) << c.host;
        EXPECT_EQ(result, c.online) << c.host;
    }
    HostList::SetForTests({});
}

TEST(HostListTest, HostNamesLeaveSchemePortAndPathBehind) {
    EXPECT_EQ(HostList::HostName("http://127.0.0.1:8080"), "127.0.0.1");
    EXPECT_EQ(HostList::HostName("https://www.example.org/a?b"), "www.example.org");
    EXPECT_EQ(HostList::HostName("https://user@host.test:443/"), "host.test");
    // The brackets around an IPv6 address are dropped, and the colons inside them are not taken
    // for a port.
    EXPECT_EQ(HostList::HostName("http://[::1]:9000/"), "::1");
    EXPECT_EQ(HostList::HostName("plain.host"), "plain.host");
    HostList::SetForTests({"https://a.test", "http://b.test:81"});
    EXPECT_EQ(BridgeController::GetHostNameOrAddress(0), "a.test");
    // Index 3 lies past the end of the two-host list and still yields a host, the second one.
    EXPECT_EQ(BridgeController::GetHostNameOrAddress(3), "b.test");
    HostList::SetForTests({});
}

}  // namespace
}  // namespace kelvo::test

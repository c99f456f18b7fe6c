/*
 * Runs one ENet host per link on a thread of its own and carries messages between it and the main
 * thread. Host and Join build a Worker and start its thread; Run then loops over sending,
 * servicing ENet and checking the join timeout, and HandleEvent turns ENet events into NetEvents
 * that Post passes to the main thread. Send only fills a queue under a mutex, while the connection
 * flag and round trip are shared atomics. Close must run before the Worker goes away, since it
 * stops and joins the thread; the destructor calls it.
 */
#include "platform/NetLink.h"

#include <enet/enet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/WorkerPool.h"

namespace kelvo {
namespace {

bool InitEnetOnce() {
    static const bool ok = enet_initialize() == 0;
    return ok;
}

std::string AddressText(const ENetAddress& a) {
    char text[64] = {};
    enet_address_get_host_ip(&a, text, sizeof text);
    return std::string(text) + ":" + std::to_string(a.port);
}

}  // namespace

// Once the thread runs, host and peer belong to it alone. The main thread reaches the worker
// through outgoing (under mutex), the atomics and alive.
struct NetLink::Worker {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool hosting = false;
    uint32_t timeoutMs = 5000;
    std::string target;  // host:port being joined, for messages
    std::mutex mutex;
    std::deque<std::vector<uint8_t>> outgoing;
    std::atomic<bool> stop{false};
    std::thread thread;
    // Read and written on the main thread only: events queued before Close() are not delivered.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    OnEvent onEvent;
    std::shared_ptr<std::atomic<bool>> connected;
    std::shared_ptr<std::atomic<uint32_t>> rttMs;

    // The closure copies alive, the callback and the event, so it does not need the Worker when it
    // runs. alive is tested on the main thread, where Close clears it, so an event still queued at
    // that point is dropped.
    void Post(NetEvent e) {
        WorkerPool::Get().PostToMain([alive = alive, on = onEvent, e = std::move(e)] {
            if (*alive && on) on(e);
        });
    }

    void Run() {
        const auto started = std::chrono::steady_clock::now();
        bool everConnected = false;
        bool ended = false;
        while (!stop && !ended) {
            // Outgoing messages first, so a frame's input leaves at once.
            std::deque<std::vector<uint8_t>> sending;
            {
                // Swapping keeps the lock short, so Send does not wait for network work. The queue
                // is emptied even without a peer: messages sent before the connection are dropped,
                // not delivered late.
                std::lock_guard lock(mutex);
                sending.swap(outgoing);
            }
            if (peer && connected->load()) {
                for (auto& bytes : sending) {
                    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
                    // ENet takes over the packet only when the send succeeds; after a failure it
                    // must be freed here.
                    if (p && enet_peer_send(peer, 0, p) != 0) enet_packet_destroy(p);
                }
                if (!sending.empty()) enet_host_flush(host);
            }
            ENetEvent event;
            // Waits up to 2 ms for the first event, which also limits how long a new outgoing
            // message sits while the link is idle; the inner loop then drains the rest without
            // waiting.
            int got = enet_host_service(host, &event, 2);
            while (got > 0) {
                HandleEvent(event, everConnected, ended);
                if (ended) break;
                got = enet_host_service(host, &event, 0);
            }
            if (got < 0) {
                Post({NetEvent::Kind::Failed, {}, "the network failed"});
                ended = true;
            }
            if (peer && connected->load()) rttMs->store(peer->roundTripTime);
            // Only a joiner gives up; a host keeps waiting for its peer. The clock starts in Run,
            // so the name lookup is not counted: with timeoutMs 5000, the attempt fails at the
            // first check past 5 s.
            if (!hosting && !everConnected && !ended &&
                std::chrono::steady_clock::now() - started > std::chrono::milliseconds(timeoutMs)) {
                Post({NetEvent::Kind::Failed, {}, "nobody answered at " + target});
                ended = true;
            }
        }
        if (peer && connected->load()) {
            // What was queued last (a goodbye signal, the last frames' touches) still leaves,
            // ahead of the disconnect.
            std::deque<std::vector<uint8_t>> sending;
            {
                std::lock_guard lock(mutex);
                sending.swap(outgoing);
            }
            for (auto& bytes : sending) {
                ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
                if (p && enet_peer_send(peer, 0, p) != 0) enet_packet_destroy(p);
            }
            // Say goodbye so the other side need not wait for its timeout.
            enet_peer_disconnect_later(peer, 0);
            ENetEvent event;
            // ENet sends and resends only while it is serviced, so the loop goes on until the peer
            // confirms the disconnect, an error occurs or 200 ms pass. Close joins this thread, so
            // the limit also bounds its wait for the goodbye.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            while (std::chrono::steady_clock::now() < until && enet_host_service(host, &event, 10) >= 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
                if (event.type == ENET_EVENT_TYPE_DISCONNECT) break;
            }
        }
        connected->store(false);
        enet_host_destroy(host);
        host = nullptr;
    }

    void HandleEvent(ENetEvent& event, bool& everConnected, bool& ended) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (peer && peer != event.peer) {
                    // One duel at a time: a second caller is turned away.
                    Log::Info("online: turned away a second peer from ", AddressText(event.peer->address));
                    enet_peer_disconnect_now(event.peer, 0);
                    return;
                }
                peer = event.peer;
                // The minimum and maximum are equal, so a reliable packet left unanswered for
                // timeoutMs ends the connection however many resends were tried.
                enet_peer_timeout(peer, 32, timeoutMs, timeoutMs);
                // Pings keep something waiting for an answer when no frame goes out (a stalled
                // duel), so a peer that vanished is noticed close to the timeout.
                enet_peer_ping_interval(peer, 200);
                everConnected = true;
                connected->store(true);
                Post({NetEvent::Kind::Connected, {}, AddressText(peer->address)});
                return;
            case ENET_EVENT_TYPE_RECEIVE: {
                if (event.peer == peer) {
                    // A message of 4096 bytes passes, one of 4097 is dropped. Accepted bytes are
                    // copied because the packet is freed below in either case.
                    if (event.packet->dataLength > maxMessageBytes)
                        Log::Warn("online: dropped a message of ", event.packet->dataLength, " bytes");
                    else
                        Post({NetEvent::Kind::Message,
                              std::vector<uint8_t>(event.packet->data, event.packet->data + event.packet->dataLength),
                              {}});
                }
                enet_packet_destroy(event.packet);
                return;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                // peer is set only on connect, so a joiner whose attempt is refused still has null
                // here and this event is ignored; the timeout in Run then reports the failure.
                if (event.peer != peer) return;
                connected->store(false);
                peer = nullptr;
                Post({everConnected ? NetEvent::Kind::Disconnected : NetEvent::Kind::Failed, {},
                      everConnected ? "the other side left or stopped answering" : "nobody answered at " + target});
                if (!hosting || everConnected) ended = true;
                return;
            case ENET_EVENT_TYPE_NONE:
                return;
        }
    }
};

std::unique_ptr<NetLink> NetLink::Host(uint16_t port, OnEvent onEvent, std::string& error, double timeoutSeconds) {
    if (!InitEnetOnce()) {
        error = "the network layer could not start";
        return nullptr;
    }
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    // Two peer slots although one duel is served: the spare lets a second caller connect so that
    // HandleEvent can turn it away.
    ENetHost* host = enet_host_create(&address, 2, 1, 0, 0);
    if (!host) {
        error = "port " + std::to_string(port) + " is already in use";
        return nullptr;
    }
    auto w = std::make_shared<Worker>();
    w->host = host;
    w->hosting = true;
    w->timeoutMs = uint32_t(timeoutSeconds * 1000);
    w->onEvent = std::move(onEvent);
    std::unique_ptr<NetLink> link(new NetLink());
    link->port_ = host->address.port;
    link->Start(std::move(w));
    return link;
}

std::unique_ptr<NetLink> NetLink::Join(const std::string& hostName, uint16_t port, OnEvent onEvent,
                                       double timeoutSeconds) {
    std::unique_ptr<NetLink> link(new NetLink());
    auto w = std::make_shared<Worker>();
    w->timeoutMs = uint32_t(timeoutSeconds * 1000);
    w->onEvent = std::move(onEvent);
    w->target = hostName + ":" + std::to_string(port);
    link->port_ = port;
    if (!InitEnetOnce()) {
        w->Post({NetEvent::Kind::Failed, {}, "the network layer could not start"});
        // The link is returned even on failure, and it keeps the worker so that Close can still
        // cancel the posted event.
        link->worker_ = w;
        return link;
    }
    w->host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!w->host) {
        w->Post({NetEvent::Kind::Failed, {}, "the network layer could not start"});
        link->worker_ = w;
        return link;
    }
    link->connected_ = std::make_shared<std::atomic<bool>>(false);
    w->connected = link->connected_;
    w->rttMs = link->rttMs_;
    // The name lookup may take a while: it happens on the link's own thread.
    w->thread = std::thread([w, hostName, port] {
        ENetAddress address{};
        address.port = port;
        if (enet_address_set_host(&address, hostName.c_str()) != 0) {
            w->Post({NetEvent::Kind::Failed, {}, "no computer is called " + hostName});
            enet_host_destroy(w->host);
            w->host = nullptr;
            return;
        }
        // This only starts the handshake; success shows up later as a connect event in Run.
        if (!enet_host_connect(w->host, &address, 1, 0)) {
            w->Post({NetEvent::Kind::Failed, {}, "could not reach " + w->target});
            enet_host_destroy(w->host);
            w->host = nullptr;
            return;
        }
        w->Run();
    });
    link->worker_ = w;
    return link;
}

void NetLink::Start(std::shared_ptr<Worker> worker) {
    worker->connected = connected_;
    worker->rttMs = rttMs_;
    worker_ = worker;
    worker_->thread = std::thread([w = worker_] { w->Run(); });
}

void NetLink::Send(std::vector<uint8_t> bytes) {
    if (!worker_ || bytes.empty() || bytes.size() > maxMessageBytes) return;
    std::lock_guard lock(worker_->mutex);
    worker_->outgoing.push_back(std::move(bytes));
}

// alive is cleared before the stop, so events posted while the thread winds down are dropped too.
// A second call finds nothing to join, so the destructor may follow an explicit Close.
void NetLink::Close() {
    if (!worker_) return;
    *worker_->alive = false;
    worker_->stop = true;
    if (worker_->thread.joinable()) worker_->thread.join();
}

NetLink::~NetLink() { Close(); }

std::vector<std::string> LocalAddresses() {
    std::vector<std::string> v4, v6;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (i->ifa_addr->sa_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
            v4.emplace_back(text);
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(i->ifa_addr);
            // A link-local IPv6 address is usable only with an interface scope, which the text
            // would lack.
            if (IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr)) continue;
            inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
            v6.emplace_back(text);
        }
    }
    freeifaddrs(list);
    v4.insert(v4.end(), v6.begin(), v6.end());
    return v4;
}

}  // namespace kelvo

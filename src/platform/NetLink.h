#pragma once
// A link to one other copy of the game over the network: reliable, ordered messages over UDP
// (ENet), run by a thread of its own. The game never waits on it: what arrives (the peer joined,
// a message, the peer left) reaches the main thread between frames through the worker pool.
//
// A link is either hosting (listening on a port for exactly one peer) or joining (connecting to
// a host). A peer that stops answering for `timeoutSeconds`, closes or is killed ends the link
// with a `Disconnected` event.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

struct NetEvent {
    enum class Kind { Connected, Message, Disconnected, Failed };
    Kind kind = Kind::Message;
    std::vector<uint8_t> bytes;
    /// For Disconnected and Failed: what happened, in plain words ("nobody answered").
    std::string reason;
};

class NetLink {
public:
    using OnEvent = std::function<void(const NetEvent&)>;

    /// Largest message sent or accepted; a longer one from the peer is dropped with a log line.
    static constexpr size_t maxMessageBytes = 4096;

    /// Listens on `port` (all interfaces) for one peer. Null with `error` set when the port is
    /// taken or the network layer cannot start.
    static std::unique_ptr<NetLink> Host(uint16_t port, OnEvent onEvent, std::string& error,
                                         double timeoutSeconds = 5.0);
    /// Connects to `host`:`port`. Failures (no such host, nobody listening) come as a Failed event.
    static std::unique_ptr<NetLink> Join(const std::string& host, uint16_t port, OnEvent onEvent,
                                         double timeoutSeconds = 5.0);

    ~NetLink();
    NetLink(const NetLink&) = delete;
    NetLink& operator=(const NetLink&) = delete;

    /// Queues a message for the peer (dropped when not connected or over the size limit).
    void Send(std::vector<uint8_t> bytes);
    /// Tells the peer goodbye and stops; no event arrives after this.
    void Close();
    bool IsConnected() const { return connected_->load(); }
    /// The port actually listened on (hosting).
    uint16_t Port() const { return port_; }
    /// The peer's mean round trip, seconds (0 until measured).
    double RoundTripSeconds() const { return double(rttMs_->load()) / 1000.0; }

private:
    struct Worker;
    NetLink() = default;
    void Start(std::shared_ptr<Worker> worker);

    std::shared_ptr<Worker> worker_;
    std::shared_ptr<std::atomic<bool>> connected_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<uint32_t>> rttMs_ = std::make_shared<std::atomic<uint32_t>>(0);
    uint16_t port_ = 0;
};

/// The addresses of this machine's up, non-loopback interfaces (IPv4 first), to tell a friend.
std::vector<std::string> LocalAddresses();

}  // namespace kelvo

/*
 * Finds redis-server on the search path, runs it as a child process on a free loopback port, and
 * ends it with the object's life. Starting picks the port, forks, and pings until the server
 * answers; only then does it count as running. Commands each open and close their own connection,
 * so no connection outlives a stop.
 */
#pragma once
// A redis-server of the test's own on a free loopback port, stopped by its pid at the end. No
// test uses the machine's Redis service.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace kelvo::test {

/// The redis-server program on PATH, or empty.
inline std::string FindRedisServer() {
    const char* path = std::getenv("PATH");
    // Used only when PATH is not set at all.
    std::string dirs = path ? path : "/usr/bin:/usr/sbin";
    size_t start = 0;
    // A start equal to the length is still searched: after a trailing colon it stands for one
    // last, empty entry, which means the current directory.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/redis-server";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

inline int FreeLoopbackPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname then reads back which one. The
    // socket is closed again so that the server can bind to that port. If either call fails the
    // result is 0.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

class RedisServer {
public:
    /// Starts the server; `Running()` says whether it answers.
    RedisServer() { Start(); }
    ~RedisServer() { Stop(); }
    // A copy would hold the same pid, and both destructors would try to stop the same process.
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    bool Start() {
        std::string program = FindRedisServer();
        if (program.empty()) return false;
        port_ = FreeLoopbackPort();
        std::string port = std::to_string(port_);
        pid_ = fork();
        if (pid_ == 0) {
            // The server stays in the foreground, so the pid from the fork is the server's own and
            // can be signalled. Snapshots and the append-only file are off, so no test data is
            // written to disk.
            execl(program.c_str(), program.c_str(), "--port", port.c_str(), "--bind", "127.0.0.1",
                  "--save", "", "--appendonly", "no", "--daemonize", "no", "--loglevel",
                  "warning", "--logfile", "/dev/null", static_cast<char*>(nullptr));
            // Reached only when the program could not be run. It leaves without the exit handlers
            // and buffer flushing that the child inherited from the test process.
            _exit(127);
        }
        // Up to 100 pings with 20 ms between them, about 2 s of waiting. If none is answered the
        // pid is kept, so stopping still ends the child.
        for (int i = 0; i < 100; ++i) {
            if (Ping()) return running_ = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waits until the process is gone and collects it, so after a stop nothing of this
            // server answers. Clearing the pid makes a second call do nothing, as when a test
            // stops the server before the destructor does.
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        running_ = false;
    }
    bool Running() const { return running_; }
    int Port() const { return port_; }

    /// Runs one admin command (no login); the reply as text ("OK", a value, or the error).
    std::string Admin(const std::vector<std::string>& argv) const {
        redisContext* c = redisConnect("127.0.0.1", port_);
        if (!c || c->err) {
            if (c) redisFree(c);
            return "no connection";
        }
        std::vector<const char*> args;
        std::vector<size_t> lens;
        for (const std::string& a : argv) {
            args.push_back(a.data());
            lens.push_back(a.size());
        }
        auto* r = static_cast<redisReply*>(
            redisCommandArgv(c, int(args.size()), args.data(), lens.data()));
        // The order matters: a nil reply has no text and would otherwise be printed as the integer
        // 0.
        std::string out = !r ? "no reply"
                          : r->type == REDIS_REPLY_NIL ? "(nil)"
                          : r->str ? std::string(r->str, r->len)
                                   : std::to_string(r->integer);
        if (r) freeReplyObject(r);
        redisFree(c);
        return out;
    }

private:
    // While the server is still starting this compares "no connection" with "PONG" and gives
    // false.
    bool Ping() const { return Admin({"PING"}) == "PONG"; }
    pid_t pid_ = -1;
    int port_ = 0;
    bool running_ = false;
};

/// Skips the test when this machine has no redis-server.
#define KELVO_NEED_REDIS(server)                                                              \
    do {                                                                                      \
        if (::kelvo::test::FindRedisServer().empty())                                         \
            GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";     \
        ASSERT_TRUE((server).Running()) << "redis-server did not start";                      \
    } while (0)

}  // namespace kelvo::test

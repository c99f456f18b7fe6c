#pragma once
// A loopback HTTP server for tests, run as its own process (tests/tools/http_fixture.py): it
// takes a table of canned replies by path, binds a free port on 127.0.0.1 and is stopped by its
// pid when the fixture goes. No test reaches beyond this machine.
#include "TestPaths.h"
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

extern char** environ;

namespace kelvo::test {

class HttpFixture {
public:
    /// `routesJson`: {"/path": {"status": 200, "headers": {...}, "body": "...", "delay": s,
    /// "silent": true}}; other paths answer 404.
    explicit HttpFixture(const std::string& routesJson) : HttpFixture(nlohmann::json::parse(routesJson), 0) {}
    HttpFixture(const nlohmann::json& routes, int /*tag*/) {
        routesFile_ = std::filesystem::temp_directory_path() /
                      ("kelvo-http-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".json");
        std::ofstream(routesFile_) << routes.dump();
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = std::string(KELVO_TEST_SOURCE_DIR) + "/tools/http_fixture.py";
        std::string file = routesFile_.string();
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(file.c_str()), nullptr};
        int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            throw std::runtime_error("python3 could not be started for the test server");
        }
        // The first line is the port it bound.
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        port_ = std::atoi(line.c_str());
        if (port_ <= 0) throw std::runtime_error("the test server did not start");
    }
    ~HttpFixture() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove(routesFile_, ec);
    }
    HttpFixture(const HttpFixture&) = delete;
    HttpFixture& operator=(const HttpFixture&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    /// A loopback port nobody listens on (bound, then closed at once).
    static int ClosedPort();

private:
    static inline int counter_ = 0;
    std::filesystem::path routesFile_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace kelvo::test

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

inline int kelvo::test::HttpFixture::ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// A cpp-httplib server on 127.0.0.1 and a free port, for tests of the HTTP facility and of the
// components that use it. Routes are added before start(); the server stops with the object.
// SilentServer accepts connections and never answers (time-out tests, transfers cut short).
#pragma once

#include <httplib.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace nj::test {

class LocalHttpServer {
public:
    httplib::Server server;

    LocalHttpServer() = default;
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Binds and starts serving; returns false when no port could be bound.
    bool start() {
        // The socket listens from here on, so requests made before the thread runs just wait.
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // cpp-httplib's stop() does nothing until the accept loop runs, and the loop then runs
        // for ever: a test over before the thread got going (likely under the sanitizers) would
        // hang in stop()'s join. Return only once stop() can work.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void stop() {
        if (!thread_.joinable()) return;
        server.stop();
        thread_.join();
    }
    int port() const { return port_; }
    /// "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_ = 0;
    std::thread thread_;
};

class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 8) != 0) return;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() {
        if (accepted_ >= 0) ::close(accepted_);
        if (fd_ >= 0) ::close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    /// Takes the next connection; false when none came within `timeoutMs`.
    bool accept(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1) return false;
        accepted_ = ::accept(fd_, nullptr, nullptr);
        return accepted_ >= 0;
    }
    /// True when the client closed the accepted connection within `timeoutMs` (what it sent
    /// before that is skipped).
    bool peerClosed(int timeoutMs) {
        char buffer[4096];
        pollfd p{accepted_, POLLIN, 0};
        while (::poll(&p, 1, timeoutMs) == 1) {
            const ssize_t n = ::recv(accepted_, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
        }
        return false;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    int accepted_ = -1;
};

} // namespace nj::test

#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it answers one connection per canned response, in
// order, then stops; every wait is bounded, so it also stops by itself when no client comes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ServiceTest {

// A listening socket on 127.0.0.1 with a free port.
inline int Listen(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0)
        throw std::runtime_error("test server: can't listen");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Answers one connection per canned response, in order, then stops. Every wait is bounded, so
// the server also stops by itself when a client never comes.
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<std::string> responses) : responses_(std::move(responses)) {
        fd_ = Listen(port_);
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        Join();
        ::close(fd_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // What the clients sent, once the server has stopped.
    std::vector<std::string> Requests() {
        Join();
        return requests_;
    }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    static bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 5000) == 1;
    }
    void Run() {
        for (const auto& response : responses_) {
            if (!WaitReadable(fd_)) return;
            int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            while (!Complete(request) && WaitReadable(client)) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            requests_.push_back(request);
            ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }
    // Headers read, and as much body as Content-Length says.
    static bool Complete(const std::string& r) {
        auto end = r.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        auto at = r.find("Content-Length: ");
        if (at == std::string::npos || at > end) return true;
        return r.size() >= end + 4 + std::stoul(r.substr(at + 16));
    }

    std::vector<std::string> responses_;
    std::vector<std::string> requests_;
    int fd_ = -1, port_ = 0;
    std::thread thread_;
};

}  // namespace ServiceTest

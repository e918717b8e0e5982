#include "printer/misbehaving_server.hpp"

#include "printer/spooler_environment.hpp"

#include <cups/cups.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

extern char** environ;

namespace zembranox::testing {

namespace {
// Headers that promise an IPP body which never comes.
constexpr std::string_view headersOnly =
    "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 4096\r\n\r\n";
constexpr std::string_view passwordChallenge =
    "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"CUPS\"\r\nContent-Length: 0\r\n\r\n";

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The length of the first whole request in `received`, headers and body;
// 0 while it is not all there.
std::size_t requestLength(const std::string& received) {
    const std::size_t headerEnd = received.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return 0;
    const std::string headers = lowerCase(received.substr(0, headerEnd + 2));
    const std::size_t bodyStart = headerEnd + 4;
    if (headers.find("\r\ntransfer-encoding: chunked\r\n") != std::string::npos) {
        const std::size_t last = received.find("\r\n0\r\n\r\n", headerEnd);
        return last == std::string::npos ? 0 : last + 7;
    }
    const std::size_t field = headers.find("\r\ncontent-length:");
    const std::size_t length = field == std::string::npos ? 0 : std::strtoul(headers.c_str() + field + 17, nullptr, 10);
    return received.size() >= bodyStart + length ? bodyStart + length : 0;
}
}  // namespace

MisbehavingServer::MisbehavingServer(Fault fault) : fault_(fault) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0) {
        const std::string why = std::strerror(errno);
        if (listener_ >= 0) close(listener_);
        throw std::runtime_error("cannot listen on the loopback: " + why);
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

MisbehavingServer::~MisbehavingServer() {
    const char stop = 0;
    while (write(wake_[1], &stop, 1) < 0 && errno == EINTR) {}
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
    close(listener_);
}

std::string MisbehavingServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> MisbehavingServer::environment() const { return environmentWithSpooler(address()); }

void MisbehavingServer::useInThisProcess() const { useSpoolerInThisProcess(address()); }

// One poll over the wake pipe, the listener and every client, until woken.
void MisbehavingServer::serve() {
    std::map<int, std::string> clients;  // what each has sent and is not yet answered
    for (;;) {
        std::vector<pollfd> watched = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto& [fd, received] : clients) watched.push_back({fd, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) break;
        if (watched[0].revents != 0) break;
        if (watched[1].revents & POLLIN) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) clients[client];
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = recv(watched[i].fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                close(watched[i].fd);
                clients.erase(watched[i].fd);
                continue;
            }
            std::string& received = clients[watched[i].fd];
            received.append(buffer, static_cast<std::size_t>(got));
            serveClient(watched[i].fd, received);
        }
    }
    for (const auto& [fd, received] : clients) close(fd);
}

// Answers each whole request received as the fault has it.
void MisbehavingServer::serveClient(int client, std::string& received) {
    for (std::size_t length; (length = requestLength(received)) > 0;) {
        received.erase(0, length);
        ++requests_;
        if (fault_ == Fault::headersThenNothing) sendAll(client, headersOnly);
        if (fault_ == Fault::demandsPassword) sendAll(client, passwordChallenge);
    }
}

}  // namespace zembranox::testing

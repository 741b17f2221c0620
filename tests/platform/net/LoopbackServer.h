#pragma once
// A tiny TCP server on 127.0.0.1 for HTTP client tests. It accepts connections on an ephemeral
// port, records the first bytes each one sends, optionally answers with a fixed reply, and
// stops by itself: it never serves more than a few connections nor runs past its deadline.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

class LoopbackServer {
 public:
  // reply empty: accept and stay silent (a server that hangs) until the client gives up.
  explicit LoopbackServer(std::string reply, int maxConnections = 3,
                          std::chrono::seconds deadline = std::chrono::seconds(20))
      : reply_(std::move(reply)), maxConnections_(maxConnections), deadline_(deadline) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 4);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  int port() const { return port_; }
  int connections() const { return connections_; }
  std::string firstBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return firstBytes_;
  }

 private:
  void Serve() {
    const auto end = std::chrono::steady_clock::now() + deadline_;
    while (!stop_ && connections_ < maxConnections_ && std::chrono::steady_clock::now() < end) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ++connections_;
      pollfd c{client, POLLIN, 0};
      char buffer[512];
      if (poll(&c, 1, 2000) > 0) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n > 0) {
          std::lock_guard<std::mutex> lock(mutex_);
          if (firstBytes_.empty()) firstBytes_.assign(buffer, static_cast<std::size_t>(n));
        }
      }
      if (!reply_.empty()) {
        send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      } else {
        // Hold the connection open and say nothing until the client hangs up or we stop.
        while (!stop_ && std::chrono::steady_clock::now() < end) {
          pollfd h{client, POLLIN, 0};
          if (poll(&h, 1, 50) > 0 && recv(client, buffer, sizeof buffer, 0) <= 0) break;
        }
      }
      close(client);
    }
  }

  std::string reply_;
  int maxConnections_;
  std::chrono::seconds deadline_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::string firstBytes_;
  std::thread thread_;
};

}  // namespace nettest

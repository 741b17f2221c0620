/*
 * The constructor prepares the certificate and the listening socket and then starts one thread,
 * which accepts and answers connections one after another until it is told to stop or reaches a
 * limit. The handler runs on that thread, so anything it shares with the test needs its own
 * synchronisation, and a slow handler holds up the next connection. Tests read the port and the
 * certificate path, which stay fixed once the constructor returns, while the counter is atomic and
 * the request list is guarded by a mutex.
 */
#pragma once
// An HTTPS server on 127.0.0.1 for tests of the real client. At start it makes its own
// certificate (a fresh EC key, self-signed, valid for IP 127.0.0.1) and writes it to a PEM file
// the client is told to trust, so TLS verification stays on exactly as in the game. Each
// connection's request is handed to a handler that returns the raw reply (status line, headers,
// body); the handler may sleep to play a slow server. It serves a few connections and stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class TlsLoopbackServer {
 public:
  using Handler = std::function<std::string(const std::string& request)>;

  explicit TlsLoopbackServer(Handler handler, int maxConnections = 4,
                             std::chrono::seconds deadline = std::chrono::seconds(20))
      : handler_(std::move(handler)), maxConnections_(maxConnections), deadline_(deadline) {
    // A client that hangs up on a long body must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // Must come before the thread starts, because Serve takes its TLS context from here.
    MakeCertificate();
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one; getsockname below reads back which.
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 4);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TlsLoopbackServer() {
    // The thread has to end before the socket and the context it uses are released. Joining may
    // take as long as the handler still running or a socket timeout of 3 seconds.
    stop_ = true;
    thread_.join();
    close(listener_);
    SSL_CTX_free(ctx_);
    // With an error code, remove does not throw, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove(caFile_, ignored);
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  const std::string& caFile() const { return caFile_; }
  int connections() const { return connections_; }
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  // For the body "hi", the reply has status 200 OK and Content-Length 2. Each line in extraHeaders
  // must end with CR LF itself, since the blank line that closes the headers is added right after
  // it.
  static std::string Reply(const std::string& body, const std::string& status = "200 OK",
                           const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
  }

 private:
  void MakeCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago, so small clock differences do no harm, until an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    // The client matches an IP address against the subject alternative name, so the common name
    // alone would not do. CA:TRUE lets the certificate serve as its own trusted issuer.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                              std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
      X509_add_ext(cert, ext, -1);
      // X509_add_ext stores a copy, so the original has to be freed here.
      X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    X509_sign(cert, key, EVP_sha256());

    // The process id separates test processes, the counter separates servers within one process.
    static std::atomic<int> counter{0};
    caFile_ =
        (std::filesystem::temp_directory_path() / ("skyguard-test-ca-" + std::to_string(getpid()) +
                                                   "-" + std::to_string(counter++) + ".pem"))
            .string();
    if (FILE* f = std::fopen(caFile_.c_str(), "w")) {
      PEM_write_X509(f, cert);
      std::fclose(f);
    }
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, cert);
    SSL_CTX_use_PrivateKey(ctx_, key);
    // The context holds its own references to the certificate and the key, so the local ones can
    // go.
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  void Serve() {
    const auto end = std::chrono::steady_clock::now() + deadline_;
    while (!stop_ && connections_ < maxConnections_ && std::chrono::steady_clock::now() < end) {
      pollfd p{listener_, POLLIN, 0};
      // The short wait lets the loop look at stop_ and the deadline about every 50 ms.
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      // Counted before the handshake, so a client that rejects the certificate also uses up one of
      // maxConnections_.
      ++connections_;
      timeval timeout{3, 0};
      setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
      SSL* ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, client);
      if (SSL_accept(ssl) == 1) {
        std::string request;
        char buffer[1024];
        // Reads up to the blank line that ends the headers, or until about 16 KB; a request body
        // is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
          const int n = SSL_read(ssl, buffer, sizeof buffer);
          if (n <= 0) break;
          request.append(buffer, static_cast<std::size_t>(n));
        }
        {
          std::lock_guard<std::mutex> lock(mutex_);
          // Keeps only the request line, such as "GET /app HTTP/1.1". The lock is released before
          // the handler runs, so a slow handler does not block requests().
          requests_.push_back(request.substr(0, request.find("\r\n")));
        }
        const std::string reply = handler_(request);
        // Sending in pieces of at most 16384 bytes lets a long reply stop early once stop_ is set.
        for (std::size_t sent = 0; sent < reply.size() && !stop_;) {
          const int chunk = static_cast<int>(std::min<std::size_t>(reply.size() - sent, 16384));
          const int n = SSL_write(ssl, reply.data() + sent, chunk);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
        SSL_shutdown(ssl);
      }
      // OpenSSL keeps errors in a queue per thread; leftovers could confuse the calls for the next
      // connection.
      ERR_clear_error();
      SSL_free(ssl);
      // SSL_free does not close a descriptor given through SSL_set_fd.
      close(client);
    }
  }

  Handler handler_;
  int maxConnections_;
  std::chrono::seconds deadline_;
  SSL_CTX* ctx_ = nullptr;
  std::string caFile_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace nettest

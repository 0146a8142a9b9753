// A small HTTP server of the tests on 127.0.0.1: each path has its answer
// (a status, a body, a redirect), and an answer may announce a length it
// does not send, or be cut off partway. It serves one connection at a time
// on a thread of its own until it goes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace test {

// Each member has a default, so a test names just what differs; designated initializers must keep
// the order of declaration.
struct Answer {
  int status = 200;
  std::string body = {};
  std::string location = {};                    // a redirect's target
  std::optional<std::uint64_t> announced = {};  // a Content-Length other than the body's
  // Content-Length still gives the whole body's size unless announced is set, so the client sees a
  // download that ends too early.
  std::optional<std::size_t> cut_after = {};    // bytes of the body sent before the connection closes
};

// The constructor listens and starts the thread, serve() answers one request per connection, and
// the destructor stops the thread through a pipe. The test's thread and the server's share
// answers_, guarded by mutex_; the descriptors are set before the thread starts and closed after
// it ends.
class HttpServer {
 public:
  HttpServer() {
    // Close-on-exec keeps the programs a test starts from inheriting the socket.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    // The port was left at 0, so the system picks a free one, and getsockname() writes it back
    // into at.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&at), size) != 0 || ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0 || ::pipe(stop_) != 0)
      throw std::runtime_error("the test server cannot listen");
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~HttpServer() {
    (void)!::write(stop_[1], "x", 1);
    // The thread polls the listener and the pipe, so they may be closed only after it has ended.
    thread_.join();
    ::close(listener_);
    ::close(stop_[0]);
    ::close(stop_[1]);
  }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string address(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void serve() {
    for (;;) {
      pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      // The pipe is looked at before the listener, so waiting connections do not delay the stop.
      if (fds[1].revents) return;
      int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      reply(client, path_of(read_request(client)));
      ::close(client);
    }
  }

  static std::string read_request(int client) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, std::size_t(n));
    }
    return request;
  }

  static std::string path_of(const std::string& request) {
    std::size_t from = request.find(' ');
    // For "GET /latest HTTP/1.1" the spaces are at 3 and 11, which gives the 7 characters from 4.
    // A request without two spaces gives an empty path.
    std::size_t to = from == std::string::npos ? from : request.find(' ', from + 1);
    return to == std::string::npos ? "" : request.substr(from + 1, to - from - 1);
  }

  void reply(int client, const std::string& path) {
    Answer a;
    {
      // The answer is copied under the lock and sent after its release, so a slow client does not
      // hold up answer().
      std::lock_guard lock(mutex_);
      auto it = answers_.find(path);
      a = it != answers_.end() ? it->second : Answer{.status = 404, .body = "not here"};
    }
    std::string head = "HTTP/1.1 " + std::to_string(a.status) + " Test\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(a.announced.value_or(a.body.size())) + "\r\n";
    if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
    std::string body = a.cut_after ? a.body.substr(0, *a.cut_after) : a.body;
    send_all(client, head + "\r\n" + body);
  }

  static void send_all(int client, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
      // send() may take only part of the data. MSG_NOSIGNAL makes writing to a client that has
      // already hung up an error here instead of a SIGPIPE, which would end the test program.
      ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += std::size_t(n);
    }
  }

  int listener_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::thread thread_;
};

}  // namespace test

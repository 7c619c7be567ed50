/*
 * Runs a tiny HTTP server on its own thread, so that a test can point a client at Url() and then
 * look at what arrived. The constructor binds, listens and starts the thread; Serve takes one
 * connection at a time, reads the request, records it, sends the reply and closes. The test thread
 * reads the record through a mutex and an atomic counter.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-thread HTTP server on 127.0.0.1 for the web client's tests: it answers every request with one fixed
// reply, or, when silent, accepts connections and never says a word. It stops by itself when destroyed.
class LocalHttpServer {
 public:
  struct Reply {
    // Status and body go unused when silent is set.
    int status = 200;
    std::string body;
    bool silent = false;
  };

  explicit LocalHttpServer(Reply reply) : m_Reply(std::move(reply)) {
    m_Listener = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one; getsockname then reads it back for
    // Url().
    bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_Listener, 8);
    socklen_t length = sizeof address;
    getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    // Started last, because Serve uses the listener at once.
    m_Thread = std::thread([this] { Serve(); });
  }

  ~LocalHttpServer() {
    // The order matters: the thread uses the listener and m_Clients without a lock, so they are
    // closed only after it has ended.
    m_Stop = true;
    m_Thread.join();
    for (int client : m_Clients)
      close(client);
    close(m_Listener);
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
  }
  // Silent connections are not counted, nor do they change the last request.
  int Requests() const { return m_Requests; }
  // The last request as it arrived, head and body.
  std::string LastRequest() const {
    std::lock_guard lock(m_Mutex);
    return m_Last;
  }

  // A port on which nothing listens.
  static int ClosedPort() {
    // Binding to port 0 yields a free port number; the socket never listens and is closed before
    // the number is returned.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
  }

 private:
  void Serve() {
    while (!m_Stop) {
      pollfd listener{m_Listener, POLLIN, 0};
      // The wait is 20 ms at a time, so an idle server soon notices m_Stop.
      if (poll(&listener, 1, 20) <= 0) continue;
      int client = accept(m_Listener, nullptr, nullptr);
      if (client < 0) continue;
      if (m_Reply.silent) {
        // Kept open so that the client waits for a reply and sees no hang-up; the destructor
        // closes them.
        m_Clients.push_back(client);
        continue;
      }
      std::string request = ReadRequest(client);
      {
        // Recorded and counted before the answer goes out, so a client that has its reply can
        // already check both.
        std::lock_guard lock(m_Mutex);
        m_Last = request;
      }
      ++m_Requests;
      std::string answer = "HTTP/1.1 " + std::to_string(m_Reply.status) +
                           " Status\r\nContent-Length: " + std::to_string(m_Reply.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + m_Reply.body;
      size_t sent = 0;
      while (sent < answer.size()) {
        // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a client that
        // has left into an error, where SIGPIPE would end the test process.
        ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(client);
    }
  }

  // Reads the head and as much body as Content-Length announces, for at most a second.
  static std::string ReadRequest(int client) {
    std::string data;
    char buffer[4096];
    // Rounds that bring data count too, so at most 50 * 4096 = 204800 bytes are read.
    for (int rounds = 0; rounds < 50; ++rounds) {
      pollfd readable{client, POLLIN, 0};
      if (poll(&readable, 1, 20) <= 0) continue;
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      data.append(buffer, static_cast<size_t>(n));
      const size_t headEnd = data.find("\r\n\r\n");
      if (headEnd == std::string::npos) continue;
      size_t length = 0;
      const size_t field = data.find("Content-Length: ");
      // The name is matched in exactly this spelling, 16 characters with its space, and only
      // inside the head; otherwise the length stays 0.
      if (field != std::string::npos && field < headEnd) length = std::stoul(data.substr(field + 16));
      // With the head's end found at 100 and a length of 5, reading stops at 109 bytes.
      if (data.size() >= headEnd + 4 + length) break;
    }
    return data;
  }

  Reply m_Reply;
  int m_Listener = -1;
  int m_Port = 0;
  std::thread m_Thread;
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Requests{0};
  mutable std::mutex m_Mutex;
  std::string m_Last;
  std::vector<int> m_Clients;
};

#include <httplib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sandbox/Sandbox.h"

namespace sandbox {

namespace {

void Send(httplib::Response& response, Answer answer) {
  response.status = answer.Status;
  response.set_content(std::move(answer.Body), answer.ContentType.c_str());
}

// Sends the answer and closes the connection after it. The library closes a connection whose content
// provider gives up; this one gives up only once it has written the whole answer.
void SendAndClose(httplib::Response& response, Answer answer) {
  response.status = answer.Status;
  response.set_header("Connection", "close");
  auto body = std::make_shared<std::string>(std::move(answer.Body));
  response.set_content_provider(body->size(), answer.ContentType.c_str(),
                                [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                  sink.write(body->data() + offset, length);
                                  return false;
                                });
}

constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Torv</title></head>"
    "<body><h1>Torv</h1><p>%s</p></body></html>";

}  // namespace

bool Sandbox::Run(const std::function<void(const std::string& baseUrl)>& ready) {
  httplib::Server& server = *m_Server;
  // Without it every kept-alive request waits for the delayed acknowledgement.
  server.set_tcp_nodelay(true);
  // A body over the limit is refused while it arrives, and the connection closed.
  server.set_payload_max_length(m_Settings.MaxBodyBytes);

  // The gateway reads its body itself: the library's own form handling refuses forms over 8 KB.
  auto gateway = [this](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) {
    // A declared body over the limit is not read at all: the answer says why, and the connection closes,
    // since the unread body still stands on it.
    const uint64_t declared = request.get_header_value<uint64_t>("Content-Length");
    if (declared > m_Settings.MaxBodyBytes)
      return SendAndClose(response, Answer{413, "the post is too large\n"});
    std::string body;
    bool tooLarge = false;
    reader([&](const char* data, size_t length) {
      if (body.size() + length > m_Settings.MaxBodyBytes) {
        tooLarge = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    if (tooLarge) return SendAndClose(response, Answer{413, "the post is too large\n"});
    Send(response, Post(body));
  };
  server.Post("/gateway.php", gateway);

  server.Get(R"(/archives/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
    Send(response, Archive(request.matches[1].str()));
  });
  server.Get("/pages/store.html", [](const httplib::Request&, httplib::Response& response) {
    char page[512];
    std::snprintf(page, sizeof page, kPage, "This build is the newest there is.");
    response.set_content(page, "text/html");
  });
  server.Get("/pages/help.html", [](const httplib::Request&, httplib::Response& response) {
    char page[512];
    std::snprintf(page, sizeof page, kPage, "Build, collect and fight. Help pages come with the game.");
    response.set_content(page, "text/html");
  });

  if (m_Settings.Control) {
    server.Post(R"(/control/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
      auto form = ParseForm(request.body);
      if (!form) return Send(response, Answer{400, "not a form\n"});
      Send(response, Control(request.matches[1].str(), *form));
    });
    server.Get(R"(/control/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
      std::map<std::string, std::string> query(request.params.begin(), request.params.end());
      Send(response, Control(request.matches[1].str(), query));
    });
  }

  int port = m_Settings.Port;
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
    if (port < 0) return false;
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    return false;
  }
  m_BaseUrl = "http://127.0.0.1:" + std::to_string(port);
  ready(m_BaseUrl);
  return server.listen_after_bind();
}

void Sandbox::Stop() {
  m_Server->stop();
}

}  // namespace sandbox

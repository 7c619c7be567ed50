#pragma once

#include <memory>

#include "engine/services/WebRequest.h"

namespace testsupport {

// A web client that counts the posts the game starts (the bug reports, the requests) and answers none.
class PostCounter final : public engine::WebClient {
 public:
  void Update() override {}
  int InFlight() const override { return 0; }
  void Wait(int) override {}
  int posts = 0;

 protected:
  void Start(const std::shared_ptr<engine::WebRequest>& request) override {
    posts += request->Spec().method == engine::WebMethod::ePost;
  }
  void Cancel(engine::WebRequest&) override {}
};

}  // namespace testsupport

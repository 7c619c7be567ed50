#include "shop/ShopFixture.h"

#include <nlohmann/json.hpp>

#include <variant>

#include "app/modes/Bootstrap.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/base/TorvRequest.h"

namespace shoptest {
namespace {

// The reply's integers as decimal texts, the way the server sends its numbers.
void AsTexts(nlohmann::ordered_json& value) {
  if (value.is_number_integer()) value = std::to_string(value.get<int64_t>());
  // Iterating a plain JSON value yields that value itself, so the is_structured test on the
  // container is what stops endless recursion.
  for (auto& inner : value)
    if (value.is_structured()) AsTexts(inner);
}

}  // namespace

// Set hands out addresses of members declared before m_Services, so they are already built here
// and outlive it on destruction.
ShopFixture::ShopFixture() : m_Mode(Bootstrap::sCurrentMode), m_Services(Set()) {
  engine::WallClock::SetSource([this] { return m_Now * 1000; });
  GameTime::SetServerTime(static_cast<int32_t>(m_Now));
}

ShopFixture::~ShopFixture() {
  Bootstrap::sCurrentMode = m_Mode;
  // The source captures this, so it must go before the fixture does.
  engine::WallClock::SetSource(nullptr);
  NetworkEngine::instance().ResetForTests();
}

std::vector<std::shared_ptr<TorvRequest>> ShopFixture::TakeQueued() {
  // The shared pointers are copied first, which keeps the requests alive through the reset.
  std::vector<std::shared_ptr<TorvRequest>> queued(NetworkEngine::instance().TorvRequests().begin(),
                                                   NetworkEngine::instance().TorvRequests().end());
  NetworkEngine::instance().ResetForTests();
  return queued;
}

void ShopFixture::Answer(TorvRequest& request, const std::string& reply) {
  nlohmann::ordered_json data = nlohmann::ordered_json::parse(reply);
  AsTexts(data);
  request.Respond(nlohmann::ordered_json{{"o", request.SerialId}, {"r", 0}, {"d", data}});
}

std::string ShopFixture::Sent(TorvRequest& request) {
  return std::to_string(request.CmdId) + " " + request.MakeRequestParam().dump();
}

std::vector<std::string> ShopFixture::Events() const {
  std::vector<std::string> lines;
  for (const auto& event : analytics.Events()) {
    std::string line = event.name;
    // Doubles go through std::to_string, which prints six decimals: 2.5 becomes 2.500000.
    for (const auto& [key, value] : event.fields) {
      line += " " + key + "=";
      if (const auto* text = std::get_if<std::string>(&value))
        line += *text;
      else if (const auto* number = std::get_if<int64_t>(&value))
        line += std::to_string(*number);
      else
        line += std::to_string(std::get<double>(value));
    }
    lines.push_back(line);
  }
  return lines;
}

engine::ServiceSet ShopFixture::Set() {
  engine::ServiceSet set;
  set.analytics = &analytics;
  set.data = &m_Data;
  set.store = &store;
  set.settings = &m_Settings;
  return set;
}

}  // namespace shoptest

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/WebRequest.h"

namespace drive {

// The game's web client under the scripted player. Every exchange really goes out at once, through the
// desktop's client, but its answer reaches the game only at the start of a frame, once the driver has waited
// for it: so no frame passes while a reply is on its way, and a run does not depend on how fast the machine
// answers. An exchange can be held back for a stretch of virtual time, which is how a late reply is played.
class GatedWebClient final : public engine::WebClient {
 public:
  using NowFunction = std::function<int64_t()>;
  // Runs before each exchange leaves: the driver sets the server's clock to the game's there.
  using StartHook = std::function<void(const engine::WebRequestSpec&)>;

  GatedWebClient(engine::WebClient& inner, NowFunction now, StartHook beforeStart);

  // Moves the real transfers on; hands nothing to the game.
  void Update() override;
  // Exchanges the game has started and not yet been handed.
  int InFlight() const override { return static_cast<int>(m_Exchanges.size()); }
  void Wait(int maxMilliseconds) override;

  // Waits, in real time, until every exchange that is not held back has its answer; false when one has
  // none after `limitMilliseconds`.
  bool Settle(int limitMilliseconds);
  // Hands the game, in the order they were started, every answered exchange whose hold is over.
  void Deliver();
  // Tells which exchanges a hold is for, as each leaves.
  using HoldFilter = std::function<bool(const engine::WebRequestSpec&)>;
  // The next `count` exchanges (of those `which` picks, or any) are handed over `milliseconds` of virtual
  // time after they leave.
  void HoldNext(int count, int64_t milliseconds, HoldFilter which = nullptr);
  void ClearHolds();
  // The address of the oldest exchange still without an answer, for a message.
  std::string Waiting() const;
  // How many exchanges the game has started, by address (a count, not a list: a long run makes thousands).
  const std::map<std::string, int64_t>& Started() const { return m_Started; }
  // A digest of every exchange handed over so far (address, body, status, reply), chained from `seed`:
  // two runs that said and heard the same have the same digest.
  const std::string& Digest() const { return m_Digest; }
  void SetDigest(std::string seed) { m_Digest = std::move(seed); }

 protected:
  void Start(const std::shared_ptr<engine::WebRequest>& request) override;
  void Cancel(engine::WebRequest& request) override;

 private:
  struct Exchange {
    engine::WebRequest* game = nullptr;  // cancelled from its destructor before it goes
    std::shared_ptr<engine::WebRequest> real;
    int64_t heldUntil = 0;
  };

  engine::WebClient& m_Inner;
  NowFunction m_Now;
  StartHook m_BeforeStart;
  std::vector<Exchange> m_Exchanges;
  std::map<std::string, int64_t> m_Started;
  std::string m_Digest;
  int m_HoldCount = 0;
  int64_t m_HoldMilliseconds = 0;
  HoldFilter m_HoldWhich;
};

}  // namespace drive

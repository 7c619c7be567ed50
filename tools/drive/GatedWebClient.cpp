/*
 * Stands between the game's web requests and the real client, so that replies arrive at moments
 * the driver picks. Start sends a real twin of each request and lists the pair; Settle waits for
 * the twins' answers, and Deliver copies those that are due into the game's requests and drops
 * them from the list. Update and Wait only move the twins on. Each handover also goes into a
 * running digest, which therefore depends on the order of delivery.
 */
#include "GatedWebClient.h"

#include <algorithm>
#include <chrono>

#include "base/Crypto.h"
#include "base/Zlib.h"

namespace drive {

namespace {

// The sandbox's port is picked afresh for every run: a digest leaves it out of addresses, also those that
// the server's replies name.
std::string Portless(std::string text) {
  static constexpr std::string_view kHost = "http://127.0.0.1:";
  for (size_t at = text.find(kHost); at != std::string::npos; at = text.find(kHost, at + 1)) {
    size_t end = at + kHost.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
      ++end;
    text.replace(at + kHost.size(), end - at - kHost.size(), "PORT");
  }
  return text;
}

// A gateway's reply is compressed; its text is what names addresses.
std::string Readable(const std::string& bytes) {
  try {
    return base::ZlibInflate(bytes);
  } catch (const base::ZlibError&) {
    // A reply that does not inflate is taken as plain text.
    return bytes;
  }
}

}  // namespace

GatedWebClient::GatedWebClient(engine::WebClient& inner, NowFunction now, StartHook beforeStart)
    : m_Inner(inner), m_Now(std::move(now)), m_BeforeStart(std::move(beforeStart)) {}

void GatedWebClient::Update() {
  m_Inner.Update();
}

void GatedWebClient::Wait(int maxMilliseconds) {
  m_Inner.Wait(maxMilliseconds);
}

bool GatedWebClient::Settle(int limitMilliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds);
  while (true) {
    m_Inner.Update();
    // An answered exchange still under a hold is not waited for, since only virtual time can
    // release it.
    bool waiting = std::any_of(m_Exchanges.begin(), m_Exchanges.end(),
                               [](const Exchange& exchange) { return !exchange.real->IsDone(); });
    if (!waiting) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Short waits bring the loop back to the deadline even when nothing arrives.
    m_Inner.Wait(20);
  }
}

void GatedWebClient::Deliver() {
  int64_t now = m_Now();
  // Handing over runs nothing of the game, so the list does not change underneath.
  std::vector<Exchange> kept;
  for (Exchange& exchange : m_Exchanges) {
    // An exchange needs both its answer and the end of its hold; one that lacks either is kept in
    // its place, so starting order survives.
    if (!exchange.real->IsDone() || now < exchange.heldUntil) {
      kept.push_back(std::move(exchange));
      continue;
    }
    engine::WebRequest& game = *exchange.game;
    const engine::WebRequest& real = *exchange.real;
    // The old digest is hashed in with the new exchange, so one difference changes every digest
    // after it.
    m_Digest = base::Md5Hex(m_Digest + "\n" + Portless(game.Url()) + "\n" + game.Spec().body + "\n" +
                            std::to_string(real.Status()) + "\n" + real.Error() + "\n" +
                            Portless(Readable(real.Bytes())));
    SetStatus(game, real.Status());
    SetExpectedBytes(game, static_cast<int64_t>(real.Bytes().size()));
    Append(game, real.Bytes());
    Finish(game, real.Error());
  }
  m_Exchanges = std::move(kept);
}

void GatedWebClient::HoldNext(int count, int64_t milliseconds, HoldFilter which) {
  // A new hold replaces what was left of the last one; exchanges already started keep their own
  // times.
  m_HoldCount = count;
  m_HoldMilliseconds = milliseconds;
  m_HoldWhich = std::move(which);
}

void GatedWebClient::ClearHolds() {
  m_HoldCount = 0;
  m_HoldWhich = nullptr;
  for (Exchange& exchange : m_Exchanges)
    exchange.heldUntil = 0;
}

std::string GatedWebClient::Waiting() const {
  for (const Exchange& exchange : m_Exchanges)
    if (!exchange.real->IsDone()) return exchange.real->Url();
  return {};
}

void GatedWebClient::Start(const std::shared_ptr<engine::WebRequest>& request) {
  // The hook must run before Send, so that what it sets up is in place when the request leaves.
  if (m_BeforeStart) m_BeforeStart(request->Spec());
  ++m_Started[request->Url()];
  Exchange exchange;
  exchange.game = request.get();
  exchange.real = m_Inner.Send(request->Spec());
  // An exchange the filter passes over does not use up the count. With the clock at 5000 and a
  // hold of 2000, the reply is due from 7000 on.
  if (m_HoldCount > 0 && (!m_HoldWhich || m_HoldWhich(request->Spec()))) {
    --m_HoldCount;
    exchange.heldUntil = m_Now() + m_HoldMilliseconds;
  }
  m_Exchanges.push_back(std::move(exchange));
}

// The list holds the game's request as a bare pointer, so its entry must go before the request
// does, or Deliver would write to a dead object.
void GatedWebClient::Cancel(engine::WebRequest& request) {
  // Dropping the real exchange cancels it too.
  std::erase_if(m_Exchanges, [&](const Exchange& exchange) { return exchange.game == &request; });
}

}  // namespace drive

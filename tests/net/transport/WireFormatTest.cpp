/*
 * Pins down the bytes that client and server have to agree on: the form of a batch before and
 * after login, the choice of commands that travel, the scramble and the serials. It also covers
 * what the log may show and how replies are inflated. The form tests build a connection straight
 * from a hand-made queue and read its fields, so nothing is sent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/Zlib.h"
#include "net/NetTestSupport.h"
#include "net/transport/LogSafe.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/SystemCommands.h"

namespace {

using Json = nlohmann::ordered_json;
using net_test::NetFixture;

// ADD_FAILURE records the failure and goes on, which a function that returns a value needs: the
// fatal ASSERT macros work only where nothing is returned.
std::string Field(const engine::WebForm& form, const std::string& name) {
  for (const auto& [key, value] : form.Fields()) {
    if (key == name) return value;
  }
  ADD_FAILURE() << "no field " << name;
  return {};
}

std::list<std::shared_ptr<TorvRequest>> TwoCommands() {
  // The commands never pass through the engine's queue, so the serials are set by hand. They
  // appear as "o" in the envelope.
  auto time = std::make_shared<TorvProtocol::R_GetServerTime>();
  time->SerialId = 7;
  auto params = std::make_shared<TorvProtocol::R_GetParams>();
  params->SerialId = 8;
  return {time, params};
}

class WireFormat : public NetFixture {};

TEST_F(WireFormat, BeforeLoginTheFormCarriesThePlainEnvelopeSignedAlone) {
  CombinedHttpConnect connect(engine);
  connect.Initial(TwoCommands(), NetworkEngine::kNoSerial);
  ASSERT_TRUE(connect.Form());
  const engine::WebForm& form = *connect.Form();
  ASSERT_EQ(form.Fields().size(), 3u);
  EXPECT_EQ(form.Fields()[0].first, "u");
  EXPECT_EQ(form.Fields()[1].first, "data");
  EXPECT_EQ(form.Fields()[2].first, "k");
  EXPECT_EQ(Field(form, "u"), "0");
  std::string data = Field(form, "data");
  EXPECT_EQ(data, R"({"u":0,"t":2,"s":"","d":[{"o":7,"c":"110001","p":{}},{"o":8,"c":"110002","p":{}}]})");
  // Without a session the signature is the MD5 of the data alone; after login the session id is
  // appended before hashing.
  EXPECT_EQ(Field(form, "k"), base::Md5Hex(data));
}

TEST_F(WireFormat, AfterLoginTheEnvelopeIsCompressedScrambledAndSignedWithTheSession) {
  const std::string session = "0f3a9c";
  engine.SetSessionSource([&] { return GatewaySession::Of(42, session); });
  CombinedHttpConnect connect(engine);
  connect.Initial(TwoCommands(), NetworkEngine::kNoSerial);
  ASSERT_TRUE(connect.Form());
  std::string data = Field(*connect.Form(), "data");
  EXPECT_EQ(Field(*connect.Form(), "u"), "42");
  // The signature covers the text as sent, after compression, scrambling and Base64, so the server
  // can check it before decoding anything.
  EXPECT_EQ(Field(*connect.Form(), "k"), base::Md5Hex(data + session));

  // What the server does: Base64, the same scramble, inflate.
  std::optional<std::string> bytes = base::Base64Decode(data);
  ASSERT_TRUE(bytes);
  Json envelope = Json::parse(base::ZlibInflate(CombinedHttpConnect::X(*bytes, session)));
  EXPECT_EQ(envelope["u"], 42);
  EXPECT_EQ(envelope["s"], session);
  EXPECT_EQ(envelope["t"], 2);
  EXPECT_EQ(envelope["d"][1]["o"], 8);
  EXPECT_EQ(envelope["d"][1]["c"], "110002");
}

TEST_F(WireFormat, OnlyTheCombinableRunBelowTheWaitingSerialTravels) {
  auto queue = TwoCommands();
  auto late = std::make_shared<TorvProtocol::R_GetServerTime>();
  late->SerialId = 9;
  queue.push_back(late);

  CombinedHttpConnect connect(engine);
  // The limit is exclusive: serials 7 and 8 travel, while 9 itself stays behind.
  connect.Initial(queue, 9);  // a per-service request waits with serial 9
  EXPECT_EQ(connect.Requests().size(), 2u);

  // A command that can't be combined at the head of the queue still travels, but alone. The second
  // Initial also replaces the list chosen by the first.
  queue.front()->CanCombined = false;
  connect.Initial(queue, NetworkEngine::kNoSerial);
  ASSERT_EQ(connect.Requests().size(), 1u);
  EXPECT_EQ(connect.Requests()[0]->SerialId, 7);

  // An empty queue yields neither a form nor a connection, so callers have to expect both to be
  // absent.
  CombinedHttpConnect empty(engine);
  empty.Initial({}, NetworkEngine::kNoSerial);
  EXPECT_FALSE(empty.Form());
  EXPECT_FALSE(empty.Connect());
}

TEST(Scramble, IsItsOwnInverseAndKeepsInputWithoutKey) {
  // The length is given because the text begins with a zero byte, at which a plain C string would
  // end. 14 takes in the literal's closing zero as well.
  std::string input("\x00\x01zlib bytes\xff", 14);
  std::string scrambled = CombinedHttpConnect::X(input, "key");
  EXPECT_NE(scrambled, input);
  // The key repeats: with three characters, index 3 is back at 'k'. Since each byte is XORed,
  // applying the same key twice restores the input.
  EXPECT_EQ(scrambled[3], char(input[3] ^ 'k'));
  EXPECT_EQ(CombinedHttpConnect::X(scrambled, "key"), input);
  EXPECT_EQ(CombinedHttpConnect::X(input, ""), input);
  // One byte a character of the session id; a character outside ASCII is '?'.
  EXPECT_EQ(GatewaySession::Of(1,
                               "ab\xC3\xA9"
                               "c")
                .SessionIdBytes,
            "ab?c");
}

TEST(Serials, RunFromOneToTheLargestAndStartAgain) {
  EXPECT_EQ(NetworkEngine::SerialAfter(0), 1);
  EXPECT_EQ(NetworkEngine::SerialAfter(41), 42);
  EXPECT_EQ(NetworkEngine::SerialAfter(2147483645), 2147483646);
  // The wrap goes to 1, not 0, so 0 is never handed out as a serial.
  EXPECT_EQ(NetworkEngine::SerialAfter(2147483646), 1);
}

TEST(NetworkLog, SecretsAreBlankAtAnyDepth) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // Blanking goes by the name of the key and keeps the key in place. It replaces the value
  // whatever its type, so the "Receipt" object becomes an empty string, while "Uid" and "Name"
  // stay readable. Text that does not parse can't be searched by key, so only its length is
  // logged: 17 bytes in the last case.
  const Case cases[] = {
      {R"({"u":5,"s":"abc","d":[{"o":1,"p":{"Device_id":"dev","Device_id_renew":"new","Name":"x"}}]})",
       R"({"u":5,"s":"","d":[{"o":1,"p":{"Device_id":"","Device_id_renew":"","Name":"x"}}]})"},
      {R"([{"o":2,"r":0,"d":{"Info":{"SId":"g1","SessionId":"abc","Uid":"5"}}}])",
       R"([{"o":2,"r":0,"d":{"Info":{"SId":"","SessionId":"","Uid":"5"}}}])"},
      {R"({"p":{"Password":"h","OldPassword":"h","NewPassword":"h","DeviceId":"d","DeviceToken":"t"}})",
       R"({"p":{"Password":"","OldPassword":"","NewPassword":"","DeviceId":"","DeviceToken":""}})"},
      {R"({"p":{"Receipt":{"x":1},"PurchaseData":"p","PurchaseToken":"t","Signature":"g"}})",
       R"({"p":{"Receipt":"","PurchaseData":"","PurchaseToken":"","Signature":""}})"},
      {"not json with abc", "(17 bytes that are not JSON)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(logsafe::Text(c.text), c.logged) << c.text;
}

TEST(Inflation, SkipsLeadingBlanksWithAWarningAndRefusesDamage) {
  engine::LogCapture log;
  std::string stream = base::ZlibCompress("[]");
  // One line break and two spaces are skipped, and the warning gives their number, 3. Damage is
  // thrown to the caller instead of returned as empty text.
  EXPECT_EQ(NetworkEngine::DecompressFile("\n  " + stream), "[]");
  EXPECT_EQ(log.Count(engine::LogLevel::eWarning, "3"), 1);
  EXPECT_THROW(NetworkEngine::DecompressFile("not a stream"), base::ZlibError);
}

}  // namespace

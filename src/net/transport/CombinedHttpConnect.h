#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/WebRequest.h"

class NetworkEngine;
class TorvRequest;

// Carries one batch of game commands to the gateway and back. Initial picks the batch from the game queue
// and builds the form: the envelope {"u", "t", "s", "d"} as plain JSON before login, and after login
// zlib-compressed, scrambled with the session's bytes and Base64-encoded, signed with the MD5 of the data
// followed by the session id. Once the post has completed ParseResponse inflates the reply array and hands
// each element to its command by serial.
class CombinedHttpConnect {
 public:
  explicit CombinedHttpConnect(NetworkEngine& engine) : m_Engine(engine) {}

  // Picks the batch: from the head, every command below maxSerialId up to the first that cannot be
  // combined; commands already done are dropped from the queue.
  void Initial(const std::list<std::shared_ptr<TorvRequest>>& queue, int32_t maxSerialId);
  // Opens the post; false when one is open already or there is nothing to send.
  bool Connect();
  // True from the post's opening until Release.
  bool IsPosted() const { return www != nullptr; }
  // True once the post has ended, with a reply or an error.
  bool IsGotResponse();
  // Applies every element of the reply; true only when each of them succeeded. Sets the engine's error
  // fields for what failed.
  bool ParseResponse();
  void Release();

  // The gateway every batch goes to; set from the configuration on first use.
  static std::string GetGameServerURL();
  static void SetGameServerURL(std::string url) { s_GameServerURL = std::move(url); }

  // The scramble: each byte XOR the key's byte at the same place modulo its length; its own inverse.
  static std::string X(std::string_view input, std::string_view key);

  // The raw reply of the post, as it came; empty while none has arrived.
  std::string GetResultBytes() const { return www ? www->Bytes() : std::string(); }
  std::string GetResultString() const { return GetResultBytes(); }

  const std::vector<std::shared_ptr<TorvRequest>>& Requests() const { return m_listRequests; }
  const std::string& RequestStringData() const { return m_RequestStringData; }
  const std::optional<engine::WebForm>& Form() const { return m_RequestForm; }

 private:
  void ContructRequestData();

  static inline std::string s_GameServerURL;

  NetworkEngine& m_Engine;
  std::shared_ptr<engine::WebRequest> www;
  std::map<int32_t, std::shared_ptr<TorvRequest>> m_dicRequests;
  std::vector<std::shared_ptr<TorvRequest>> m_listRequests;
  std::optional<engine::WebForm> m_RequestForm;
  std::string m_RequestStringData;
  std::string m_RequestLogText;
  // The first command of this reply that could not read its element or whose callback threw.
  std::shared_ptr<TorvRequest> m_BrokenRequest;
};

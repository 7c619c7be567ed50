#pragma once

// What a client posts to the gateway, built as the client builds it: the envelope of a batch, plain before
// login and scrambled with the session id after, its signature, and the form around them.

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/Zlib.h"

namespace sandbox_test {

inline std::string UrlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The form of a batch of command elements ({"o": serial, "c": id, "p": parameters}) that `uid` posts under
// `sessionId`; before login both are 0 and empty.
inline std::string GatewayForm(int32_t uid, const std::string& sessionId,
                               const nlohmann::ordered_json& elements) {
  nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
  envelope["u"] = uid;
  envelope["t"] = elements.size();
  envelope["s"] = sessionId;
  envelope["d"] = elements;
  const std::string json = envelope.dump();
  std::string data;
  if (uid > 0 && !sessionId.empty()) {
    std::string bytes = base::ZlibCompress(json);
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = char(bytes[i] ^ sessionId[i % sessionId.size()]);
    data = base::Base64Encode(bytes);
  } else {
    data = json;
  }
  const std::string signature = base::Md5Hex(data + sessionId);
  return "u=" + std::to_string(uid) + "&data=" + UrlEncode(data) + "&k=" + signature;
}

}  // namespace sandbox_test

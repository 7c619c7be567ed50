/*
 * Builds a replay text by appending tokens to one string, and reads one by splitting it up front
 * and handing out the tokens by a rising index.
 */
#include "simulation/replay/SovoReplayStream.h"

#include "base/Parse.h"
#include "base/Strings.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

namespace {

template <class T>
T ParseToken(const std::string& token) {
  std::optional<T> value = base::ParseNumber<T>(token);
  if (!value) SovoDebug::Fail("replay token is not a number: \"" + token.substr(0, 32) + "\"");
  return *value;
}

}  // namespace

// The flag, unlike a test for an empty buffer, also puts a separator after an empty first token.
void SovoWriteStream::Append(const std::string& token) {
  if (m_NeedAppendSeperator) {
    m_StringBuffer += '#';
    m_NeedAppendSeperator = false;
  }
  m_StringBuffer += token;
  m_NeedAppendSeperator = true;
}

void SovoWriteStream::WriteBool(bool value) {
  if (!value) {
    Append("0");
    return;
  }
  // After the text 1#5 the length is 3 plus 1 for the separator, so true is written as 5; it can
  // never be 0.
  const size_t length = m_StringBuffer.size() + (m_NeedAppendSeperator ? 1 : 0);
  Append(std::to_string(length + 1));
}

SovoReadStream::SovoReadStream(const std::string& text) : m_StringTokens(base::Split(text, '#')) {}

const std::string& SovoReadStream::Next() {
  SovoDebug::Assert(!ReachedEnd(), "replay text ends early");
  return m_StringTokens[static_cast<size_t>(m_Index++)];
}

int32_t SovoReadStream::ReadInt() {
  return ParseToken<int32_t>(Next());
}
uint32_t SovoReadStream::ReadUInt() {
  return ParseToken<uint32_t>(Next());
}
int64_t SovoReadStream::ReadLong() {
  return ParseToken<int64_t>(Next());
}

}  // namespace AILib

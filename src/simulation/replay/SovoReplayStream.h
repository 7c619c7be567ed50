#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

// The token streams of a replay text: tokens joined by "#", numbers in decimal, fixed-point numbers as their
// raw values, so that a replay carries every number exactly.
namespace AILib {

class SovoWriteStream {
 public:
  static constexpr size_t kInitialCapacity = 131072;

  SovoWriteStream() { m_StringBuffer.reserve(kInitialCapacity); }
  SovoWriteStream(const SovoWriteStream& other) = default;
  SovoWriteStream& operator=(const SovoWriteStream& other) = default;

  void WriteInt(int32_t value) { Append(std::to_string(value)); }
  void WriteUInt(uint32_t value) { Append(std::to_string(value)); }
  void WriteLong(int64_t value) { Append(std::to_string(value)); }
  void WriteSovoFloat(SovoFloat value) { WriteLong(value.v); }
  // False is "0"; true is the length of the text with this token's separator, plus one.
  void WriteBool(bool value);
  void WriteString(const std::string& value) { Append(value); }
  void WriteSovoVector2(SovoVector2 value) {
    WriteSovoFloat(value.x);
    WriteSovoFloat(value.z);
  }

  const std::string& Result() const { return m_StringBuffer; }
  void Close() { std::string().swap(m_StringBuffer); }

 private:
  void Append(const std::string& token);

  bool m_NeedAppendSeperator = false;
  std::string m_StringBuffer;
};

// Reads the tokens of a replay text in order. A token that is not the number asked for, or a read past the
// last token, fails an assertion; nothing else can happen, whatever the text holds.
class SovoReadStream {
 public:
  explicit SovoReadStream(const std::string& text);

  int32_t ReadInt();
  uint32_t ReadUInt();
  int64_t ReadLong();
  SovoFloat ReadSovoFloat() { return SovoFloat::FromRaw(ReadLong()); }
  bool ReadBool() { return ReadInt() != 0; }
  std::string ReadString() { return Next(); }
  SovoVector2 ReadSovoVector2() {
    const SovoFloat x = ReadSovoFloat();
    const SovoFloat z = ReadSovoFloat();
    return {x, z};
  }

  bool ReachedEnd() const { return static_cast<size_t>(m_Index) >= m_StringTokens.size(); }
  // How many tokens are still to be read.
  size_t Remaining() const { return ReachedEnd() ? 0 : m_StringTokens.size() - static_cast<size_t>(m_Index); }

 private:
  const std::string& Next();

  std::vector<std::string> m_StringTokens;
  int32_t m_Index = 0;
};

}  // namespace AILib

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

// Decodes a classic LZMA stream (5 property bytes, the decoded size, then the range-coded data) in bounded
// steps, so that a large archive is decoded a slice a frame while the title screen keeps moving:
//
//   LzmaDecoder coder;
//   coder.SetDecoderProperties(header.first(5));
//   coder.CodeInit(data, write, data.size(), declaredSize);
//   while (coder.CodeUpdate(kStepBytes) < 1) { ... next frame ... }
//   coder.CodeEnd();
//
// Each step hands what it decoded to the output at once; the decoded stream is never held whole.
class LzmaDecoder {
 public:
  // Bad properties, bad data, or data that end before the declared size.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Receives each step's decoded bytes; throws to stop the decode.
  using Output = std::function<void(std::span<const uint8_t>)>;

  // The largest dictionary a stream may ask for: the decoder allocates all of it up front.
  static constexpr uint32_t kMaxDictionarySize = 64u << 20;

  LzmaDecoder();
  ~LzmaDecoder();
  LzmaDecoder(const LzmaDecoder&) = delete;
  LzmaDecoder& operator=(const LzmaDecoder&) = delete;

  // Reads the properties byte (lc, lp, pb) and the dictionary size. Throws Error for fewer than 5 bytes, a
  // properties byte of 225 or more, pb above 4, or a dictionary over kMaxDictionarySize.
  void SetDecoderProperties(std::span<const uint8_t> properties);
  int Lc() const { return m_Lc; }
  int Lp() const { return m_Lp; }
  int Pb() const { return m_Pb; }
  uint32_t DictionarySize() const { return m_DictionarySize; }

  // Binds the coded data (which must outlive the decode) and the output, resets the models and decodes the
  // first byte when there is one. `inputSize` and `progress` are accepted for callers that pass them and not
  // used: the data's span knows its size, and progress is CodeUpdate's result.
  void CodeInit(std::span<const uint8_t> input, Output output, uint64_t inputSize, uint64_t declaredSize,
                const std::function<void(float)>& progress = {});
  // Decodes at most `maxBytes` more bytes, hands them to the output and returns the decoded position over
  // the declared size (1 for an empty stream). Throws Error on bad data, and when the data run out, or
  // an end marker comes, before the declared size.
  float CodeUpdate(uint64_t maxBytes);
  // Hands over what is left (nothing: every step writes its bytes) and releases the streams.
  void CodeEnd();

  uint64_t DecodedPosition() const { return m_Position; }
  uint64_t DeclaredSize() const { return m_DeclaredSize; }
  bool Finished() const { return m_Position >= m_DeclaredSize; }

 private:
  struct Stream;

  void Step(uint64_t maxBytes);

  std::unique_ptr<Stream> m_Stream;
  std::vector<uint8_t> m_Window;
  Output m_Output;
  int m_Lc = 0;
  int m_Lp = 0;
  int m_Pb = 0;
  uint32_t m_DictionarySize = 0;
  bool m_HasProperties = false;
  uint64_t m_Position = 0;
  uint64_t m_DeclaredSize = 0;
};

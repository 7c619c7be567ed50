/*
 * Decodes raw LZMA data through liblzma in steps whose size the caller chooses.
 * SetDecoderProperties must come before CodeInit, which opens the decoder with those values;
 * CodeUpdate then repeats Step, and Step makes one lzma_code call into m_Window and passes the
 * bytes to m_Output. m_Position counts the bytes decoded so far and, set against m_DeclaredSize,
 * gives both the progress and the end. After CodeEnd, CodeUpdate throws until the next CodeInit.
 */
#include "app/archives/LzmaDecoder.h"

#include <lzma.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kMaxPropertiesByte = 225;  // (4 * 5 + 4) * 9 + 8 + 1
constexpr int kMaxPb = 4;
// Output is gathered in slices of at most this many bytes before it goes to the output.
constexpr size_t kWindowBytes = 1u << 20;

}  // namespace

// Owns liblzma's state. open is set only once the decoder was created, and the destructor then
// frees it: on CodeEnd, on a repeated CodeInit or with the LzmaDecoder itself.
struct LzmaDecoder::Stream {
  lzma_stream lzma = LZMA_STREAM_INIT;
  bool open = false;
  ~Stream() {
    if (open) lzma_end(&lzma);
  }
};

LzmaDecoder::LzmaDecoder() = default;
LzmaDecoder::~LzmaDecoder() = default;

void LzmaDecoder::SetDecoderProperties(std::span<const uint8_t> properties) {
  if (properties.size() < 5) throw Error("LZMA properties need 5 bytes");
  int d = properties[0];
  if (d >= kMaxPropertiesByte) throw Error("LZMA properties byte " + std::to_string(d) + " is out of range");
  // The byte packs (pb * 5 + lp) * 9 + lc. For 93, pb is 93 / 45 = 2, lc is 93 % 9 = 3 and lp is
  // (93 / 9) % 5 = 0.
  int pb = d / 45;
  if (pb > kMaxPb) throw Error("LZMA pb " + std::to_string(pb) + " is out of range");
  uint32_t dictionary = 0;
  // Little-endian, whatever the machine's own order: the bytes 0, 0, 1, 0 give 1 << 16 = 65536.
  for (int i = 0; i < 4; ++i)
    dictionary |= static_cast<uint32_t>(properties[1 + i]) << (8 * i);
  if (dictionary > kMaxDictionarySize)
    throw Error("LZMA dictionary of " + std::to_string(dictionary) + " bytes is over the limit of " +
                std::to_string(kMaxDictionarySize));
  // Stored only after every check has passed, so a throw leaves the earlier properties as they
  // were.
  m_Lc = d % 9;
  m_Lp = (d / 9) % 5;
  m_Pb = pb;
  m_DictionarySize = dictionary;
  m_HasProperties = true;
}

void LzmaDecoder::CodeInit(std::span<const uint8_t> input, Output output, uint64_t /*inputSize*/,
                           uint64_t declaredSize, const std::function<void(float)>& /*progress*/) {
  if (!m_HasProperties) throw Error("LZMA decoder has no properties");
  m_Stream = std::make_unique<Stream>();
  lzma_options_lzma options{};
  // A stream may state less than liblzma's minimum. Only the option is raised; DictionarySize
  // still returns the stated value.
  options.dict_size = std::max<uint32_t>(m_DictionarySize, LZMA_DICT_SIZE_MIN);
  options.lc = static_cast<uint32_t>(m_Lc);
  options.lp = static_cast<uint32_t>(m_Lp);
  options.pb = static_cast<uint32_t>(m_Pb);
  // The stream states its exact size; an end marker right at that size is accepted as well.
  options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  options.ext_size_low = static_cast<uint32_t>(declaredSize);
  options.ext_size_high = static_cast<uint32_t>(declaredSize >> 32);
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_ret ret = lzma_raw_decoder(&m_Stream->lzma, filters);
  if (ret != LZMA_OK)
    throw Error("LZMA decoder refused lc " + std::to_string(m_Lc) + ", lp " + std::to_string(m_Lp) + ", pb " +
                std::to_string(m_Pb) + " (" + std::to_string(ret) + ")");
  m_Stream->open = true;
  m_Stream->lzma.next_in = input.data();
  m_Stream->lzma.avail_in = input.size();
  m_Output = std::move(output);
  m_Position = 0;
  m_DeclaredSize = declaredSize;
  // The first symbol: a literal, as there is nothing yet for a match to copy.
  if (m_DeclaredSize > 0) Step(1);
}

float LzmaDecoder::CodeUpdate(uint64_t maxBytes) {
  if (!m_Stream) throw Error("LZMA decoder is not initialised");
  // Limited to what remains, so a call after the end decodes nothing and returns 1 again.
  uint64_t left = std::min(maxBytes, m_DeclaredSize - m_Position);
  while (left > 0) {
    uint64_t slice = std::min<uint64_t>(left, kWindowBytes);
    uint64_t before = m_Position;
    Step(slice);
    // A step can yield less than its slice, so the count goes down by what was really decoded.
    left -= m_Position - before;
  }
  if (m_DeclaredSize == 0) return 1;
  return static_cast<float>(static_cast<double>(m_Position) / static_cast<double>(m_DeclaredSize));
}

void LzmaDecoder::Step(uint64_t maxBytes) {
  // Both callers ask for at most kWindowBytes, so the window has room for the maxBytes promised to
  // liblzma below.
  if (m_Window.size() < maxBytes) m_Window.resize(std::min<uint64_t>(kWindowBytes, maxBytes));
  lzma_stream& lzma = m_Stream->lzma;
  lzma.next_out = m_Window.data();
  lzma.avail_out = static_cast<size_t>(maxBytes);
  lzma_ret ret = lzma_code(&lzma, LZMA_RUN);
  size_t produced = static_cast<size_t>(maxBytes) - lzma.avail_out;
  m_Position += produced;
  // Handed over before the result is examined: when Step throws for bad data, the bytes decoded
  // ahead of the fault have already reached the output.
  if (produced > 0 && m_Output) m_Output(std::span<const uint8_t>(m_Window.data(), produced));
  switch (ret) {
    case LZMA_OK:
      if (produced == 0 && lzma.avail_in == 0)
        throw Error("LZMA data end at byte " + std::to_string(m_Position) + " of " +
                    std::to_string(m_DeclaredSize));
      return;
    case LZMA_STREAM_END:
      if (m_Position < m_DeclaredSize)
        throw Error("LZMA stream ends at byte " + std::to_string(m_Position) + " of " +
                    std::to_string(m_DeclaredSize));
      return;
    case LZMA_DATA_ERROR:
      throw Error("LZMA data are corrupt near byte " + std::to_string(m_Position));
    case LZMA_MEM_ERROR:
      throw Error("LZMA decoder is out of memory");
    case LZMA_BUF_ERROR:
      throw Error("LZMA data end at byte " + std::to_string(m_Position) + " of " +
                  std::to_string(m_DeclaredSize));
    default:
      throw Error("LZMA decoder failed (" + std::to_string(ret) + ")");
  }
}

// The position and declared size are kept, so Finished and DecodedPosition still answer
// afterwards.
void LzmaDecoder::CodeEnd() {
  m_Stream.reset();
  m_Output = nullptr;
  m_Window.clear();
  m_Window.shrink_to_fit();
}

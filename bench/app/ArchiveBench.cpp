// Decoding a downloaded archive: in steps of at most 330,000 bytes a frame, as the launcher does while the
// title screen moves, against liblzma decoding the same stream in one call.

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/archives/LzmaDecoder.h"
#include "app/archives/SovoAssetBundleDownload.h"
#include "pack/Archives.h"

namespace {

// About 8 MB of what archives hold: words and numbers of tables and texts, with a quarter of pictures and
// sounds that hardly compress.
const std::string& Decoded() {
  // The lambda runs once, on the first call, so both benchmarks work on the same bytes and no
  // iteration pays for making them.
  static const std::string bytes = [] {
    static constexpr const char* kWords[] = {"Building",  "level",  "gold", "faith",     "monster",
                                             "skill",     "0,",     "12,",  "\"name\":", "<Object>",
                                             "</Object>", "attack", "1500,"};
    std::string out;
    uint32_t seed = 1;
    // The state wraps modulo 2^32 and the fixed seed repeats the same bytes on every run. The low
    // 8 bits are dropped because in such a generator they repeat after short periods.
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return seed >> 8;
    };
    while (out.size() < (6u << 20)) {
      out += kWords[next() % std::size(kWords)];
      out += (next() % 7 == 0) ? '\n' : ' ';
    }
    // The words stop at or just past 6 MiB; single bytes then fill up to exactly 8,388,608, so
    // about 2 of the 8 MiB are noise.
    while (out.size() < (8u << 20))
      out += static_cast<char>(next());
    return out;
  }();
  return bytes;
}

const std::string& Compressed() {
  static const std::string bytes = pack::CompressLzmaAlone(Decoded());
  return bytes;
}

void ArchiveStepwise(benchmark::State& state) {
  const std::string& stream = Compressed();
  std::vector<uint8_t> out(Decoded().size());
  const auto* data = reinterpret_cast<const uint8_t*>(stream.data());
  // An .lzma header is 5 bytes of properties and 8 of decoded size. The properties are handed over
  // separately and the size is taken from out, so the coded data starts at byte 13.
  constexpr size_t kHeader = 13;
  for (auto _ : state) {
    // Must restart at 0 for each iteration, or the second decode would be written past the end of
    // out.
    size_t at = 0;
    LzmaDecoder coder;
    coder.SetDecoderProperties(std::span<const uint8_t>(data, 5));
    coder.CodeInit(
        std::span<const uint8_t>(data + kHeader, stream.size() - kHeader),
        [&](std::span<const uint8_t> bytes) {
          std::memcpy(out.data() + at, bytes.data(), bytes.size());
          at += bytes.size();
        },
        stream.size(), out.size());
    while (!coder.Finished())
      coder.CodeUpdate(SovoAssetBundleDownload::kDecodeStepBytes);
    coder.CodeEnd();
    benchmark::DoNotOptimize(out.data());
    if (at != out.size()) state.SkipWithError("short decode");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void ArchiveOneshot(benchmark::State& state) {
  const std::string& stream = Compressed();
  std::vector<uint8_t> out(Decoded().size());
  for (auto _ : state) {
    lzma_stream lzma = LZMA_STREAM_INIT;
    // UINT64_MAX means no memory limit. Setup and lzma_end stay inside the loop, as the stepwise
    // coder's do, so both timings include them.
    if (lzma_alone_decoder(&lzma, UINT64_MAX) != LZMA_OK) state.SkipWithError("no decoder");
    lzma.next_in = reinterpret_cast<const uint8_t*>(stream.data());
    lzma.avail_in = stream.size();
    lzma.next_out = out.data();
    lzma.avail_out = out.size();
    lzma_ret ret = lzma_code(&lzma, LZMA_FINISH);
    lzma_end(&lzma);
    benchmark::DoNotOptimize(out.data());
    // The output has room for exactly the decoded bytes, so liblzma may fill it and return LZMA_OK
    // before it has read an end marker.
    if (ret != LZMA_STREAM_END && ret != LZMA_OK) state.SkipWithError("decode failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

}  // namespace

BENCHMARK(ArchiveStepwise)->Name("archive/stepwise")->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveOneshot)->Name("archive/oneshot")->Unit(benchmark::kMillisecond);

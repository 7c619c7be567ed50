/*
 * Compresses and inflates whole buffers in memory through zlib's streaming calls. Both functions
 * loop until Z_STREAM_END, feeding input in slices and growing the output string, with total_out
 * marking where the next bytes go. Once the stream is initialised, each throw in the code is
 * preceded by the matching End call, which frees zlib's state.
 */
#include "base/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace base {

namespace {

// zlib counts in unsigned int, so long buffers are fed in slices.
constexpr size_t kSlice = 1u << 30;
// The first output size ZlibInflate tries, 64 KiB; it doubles from there.
constexpr size_t kChunk = 64u << 10;

}  // namespace

std::string ZlibCompress(std::string_view bytes, int level) {
  z_stream stream{};
  if (deflateInit(&stream, level) != Z_OK) throw ZlibError("zlib: bad compression level");
  // deflateBound covers the first slice, so ordinary input fits without growing; longer input
  // relies on the doubling in the loop.
  std::string out(deflateBound(&stream, static_cast<uLong>(std::min(bytes.size(), kSlice))) + 16, '\0');
  size_t consumed = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (stream.avail_in == 0 && consumed < bytes.size()) {
      const size_t input = std::min(bytes.size() - consumed, kSlice);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
      stream.avail_in = static_cast<uInt>(input);
      consumed += input;
    }
    if (stream.total_out == out.size()) out.resize(out.size() * 2);
    // Set anew each round because a resize may have moved the string's buffer.
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(std::min(out.size() - stream.total_out, kSlice));
    // Z_FINISH waits until the last slice is fully taken in. Empty input gets it in the first
    // round and still yields a valid stream.
    const int flush = consumed == bytes.size() && stream.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH;
    status = deflate(&stream, flush);
    if (status == Z_STREAM_ERROR) {
      deflateEnd(&stream);
      throw ZlibError("zlib: compression failed");
    }
  }
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string ZlibInflate(std::string_view data, size_t maxSize) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw ZlibError("zlib: cannot start inflating");
  std::string out;
  // One byte past the bound shows whether the stream goes on beyond it.
  const size_t room = maxSize == std::numeric_limits<size_t>::max() ? maxSize : maxSize + 1;
  size_t consumed = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (stream.avail_in == 0) {
      const size_t input = std::min(data.size() - consumed, kSlice);
      // zlib wants more input and none is left, though the end of the stream was not seen.
      if (input == 0) {
        inflateEnd(&stream);
        throw ZlibError("zlib: the stream is truncated");
      }
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
      stream.avail_in = static_cast<uInt>(input);
      consumed += input;
    }
    if (out.size() == stream.total_out) {
      if (out.size() >= room) {
        inflateEnd(&stream);
        throw ZlibError("zlib: inflated data would exceed " + std::to_string(maxSize) + " bytes");
      }
      // With maxSize 100000 the sizes are 65536, then 100001. The spare byte also lets a stream of
      // exactly maxSize bytes reach its end without a full buffer.
      out.resize(std::min(std::max(out.size() * 2, kChunk), room));
    }
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(std::min(out.size() - stream.total_out, kSlice));
    status = inflate(&stream, Z_NO_FLUSH);
    // Z_BUF_ERROR is left out on purpose of the loop: it only means no progress was possible, and
    // the next round supplies input or room.
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR ||
        status == Z_STREAM_ERROR) {
      const std::string reason = stream.msg ? stream.msg : "damaged stream";
      inflateEnd(&stream);
      throw ZlibError("zlib: " + reason);
    }
    if (stream.total_out > maxSize) {
      inflateEnd(&stream);
      throw ZlibError("zlib: inflated data would exceed " + std::to_string(maxSize) + " bytes");
    }
  }
  // What zlib left of the current slice plus what was never fed to it.
  const size_t trailing = stream.avail_in + (data.size() - consumed);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  if (trailing != 0)
    throw ZlibError("zlib: " + std::to_string(trailing) + " bytes after the end of the stream");
  return out;
}

}  // namespace base

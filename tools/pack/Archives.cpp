/*
 * Builds and checks archive data wholly in memory: a ZIP whose entries are stored uncompressed, an
 * LZMA stream in the old "alone" format, and a 32-bit code over bytes. Put16 and Put32 write the
 * little-endian fields that both formats use. DecodesTo is the counterpart of CompressLzmaAlone,
 * reading the same 13-byte header and decoding the rest to compare it with the expected bytes. The
 * functions share no changing state, and the writers report failure by throwing while DecodesTo
 * answers false.
 */
#include "pack/Archives.h"

#include <lzma.h>
#include <zlib.h>

#include <array>
#include <limits>
#include <stdexcept>

namespace pack {

// The array is static, so the returned span stays valid for the whole run.
std::span<const std::string_view> RootArchiveTypes() {
  static constexpr std::array<std::string_view, 22> kTypes = {"Building",
                                                              "Monster",
                                                              "Ammo",
                                                              "Data",
                                                              "Music",
                                                              "BattleSound",
                                                              "GeneralSound",
                                                              "CitySound",
                                                              "SpriteAvatar",
                                                              "SpriteBuilding",
                                                              "SpriteSkills",
                                                              "SpriteShop",
                                                              "SpriteCity",
                                                              "SpriteNewsFeed",
                                                              "SpriteAlliance",
                                                              "SpriteTrainer",
                                                              "SpriteConsumable",
                                                              "SpriteMonsterSplash",
                                                              "SpriteMonster",
                                                              "SpriteTutorial",
                                                              "SpriteCard",
                                                              "SpritePve"};
  return kTypes;
}

namespace {

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, the "PK" mark of a
// ZIP entry.
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A fixed date instead of the current one means that the same entries in the same order give the
// same bytes.
constexpr uint32_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest a ZIP can say
// Flag bit 11 declares the names to be UTF-8. They are copied as given, so the caller has to
// supply them in that encoding.
constexpr uint32_t kUtf8Names = 0x0800;

}  // namespace

// Each entry is written twice in one pass: header and data go to out, and its directory record
// goes to central, which is appended once the data are complete.
std::string WriteStoredZip(const std::vector<ZipEntry>& entries) {
  // The full 16-bit and 32-bit values are refused too, since ZIP64 reserves them as signs that the
  // real value stands elsewhere.
  constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
  if (entries.size() >= 0xFFFF) throw std::length_error("too many entries for one archive");
  std::string out;
  std::string central;
  for (const ZipEntry& entry : entries) {
    if (entry.bytes.size() >= kMax || entry.name.size() >= 0xFFFF || out.size() >= kMax)
      throw std::length_error("archive entry " + entry.name + " is too large");
    uint32_t crc = static_cast<uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(entry.bytes.data()), entry.bytes.size()));
    // Taken before the header is written, because the directory must point at the start of the
    // entry's local header. The check above makes this cast and the next one lossless.
    uint32_t offset = static_cast<uint32_t>(out.size());
    uint32_t size = static_cast<uint32_t>(entry.bytes.size());
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, kUtf8Names);
    Put16(out, 0);  // stored
    Put16(out, 0);  // time
    Put16(out, kDosDate);
    Put32(out, crc);
    // The compressed and the plain size, equal because the data are stored.
    Put32(out, size);
    Put32(out, size);
    Put16(out, static_cast<uint32_t>(entry.name.size()));
    Put16(out, 0);
    out += entry.name;
    out += entry.bytes;

    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, kUtf8Names);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, kDosDate);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, static_cast<uint32_t>(entry.name.size()));
    Put16(central, 0);  // extra
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, offset);
    central += entry.name;
  }
  // Tested before the directory's offset and size are cast to 32 bits below.
  if (out.size() + central.size() >= kMax) throw std::length_error("archive is too large");
  uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // The entry count on this disk and in total, the same for an archive in one piece.
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

// The raw encoder writes no header, so the 13 bytes are put together by hand: one of properties,
// four of dictionary size, eight of plain size.
std::string CompressLzmaAlone(std::string_view bytes) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("LZMA preset unavailable");
  // Knowing the size, the coder writes no end marker, as the header's real size says where the data end.
  options.ext_flags = 0;
  options.ext_size_low = static_cast<uint32_t>(bytes.size());
  options.ext_size_high = static_cast<uint32_t>(static_cast<uint64_t>(bytes.size()) >> 32);
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
    throw std::runtime_error("LZMA encoder refused its options");

  std::string out;
  // Packs the three coder settings into one byte: with lc 3, lp 0 and pb 2 it is (2 * 5 + 0) * 9 +
  // 3 = 93, or 0x5D.
  out += static_cast<char>((options.pb * 5 + options.lp) * 9 + options.lc);
  Put32(out, options.dict_size);
  uint64_t size = bytes.size();
  for (int i = 0; i < 8; ++i)
    out += static_cast<char>((size >> (8 * i)) & 0xFF);

  stream.next_in = reinterpret_cast<const uint8_t*>(bytes.data());
  stream.avail_in = bytes.size();
  std::array<uint8_t, 1 << 16> buffer;
  lzma_ret ret;
  // All the input is handed over at once, so each call uses LZMA_FINISH and the loop only drains
  // the output. The append comes before ret is tested, as the call that reports the end can still
  // deliver bytes.
  do {
    stream.next_out = buffer.data();
    stream.avail_out = buffer.size();
    ret = lzma_code(&stream, LZMA_FINISH);
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
  } while (ret == LZMA_OK);
  lzma_end(&stream);
  if (ret != LZMA_STREAM_END)
    throw std::runtime_error("LZMA compression failed (" + std::to_string(ret) + ")");
  return out;
}

bool DecodesTo(std::string_view compressed, std::string_view decoded) {
  // Shorter than the header, or a properties byte out of range: the largest settings, pb 4, lp 4
  // and lc 8, give (4 * 5 + 4) * 9 + 8 = 224.
  if (compressed.size() < 13 || static_cast<uint8_t>(compressed[0]) >= 225) return false;
  uint64_t size = 0;
  for (int i = 0; i < 8; ++i)
    size |= static_cast<uint64_t>(static_cast<uint8_t>(compressed[5 + i])) << (8 * i);
  // A wrong size in the header settles the answer without decoding anything.
  if (size != decoded.size()) return false;

  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK) return false;
  stream.next_in = reinterpret_cast<const uint8_t*>(compressed.data());
  stream.avail_in = compressed.size();
  std::array<uint8_t, 1 << 16> buffer;
  size_t matched = 0;
  bool same = true;
  lzma_ret ret;
  do {
    stream.next_out = buffer.data();
    stream.avail_out = buffer.size();
    ret = lzma_code(&stream, LZMA_FINISH);
    size_t produced = buffer.size() - stream.avail_out;
    // The length is tested first, so output longer than expected stops here. matched never passes
    // decoded.size(), so the subtraction cannot wrap.
    if (produced > decoded.size() - matched ||
        decoded.compare(matched, produced, reinterpret_cast<const char*>(buffer.data()), produced) != 0) {
      same = false;
      break;
    }
    matched += produced;
  } while (ret == LZMA_OK);
  // Input left over after the stream's end means extra bytes behind it, which counts as a
  // mismatch.
  bool trailing = stream.avail_in != 0;
  lzma_end(&stream);
  return same && ret == LZMA_STREAM_END && matched == decoded.size() && !trailing;
}

// Runs from the last byte to the first, so byte i is weighted by 31 to the power i, modulo 2^32.
// For "ab" it is 98, then 97 + 31 * 98 = 3135. No bytes give 0. The cast keeps bytes above 127
// from counting as negative.
uint32_t CheckCode(std::string_view bytes) {
  uint32_t code = 0;
  for (size_t i = bytes.size(); i-- > 0;)
    code = static_cast<uint8_t>(bytes[i]) + 31u * code;
  return code;
}

}  // namespace pack

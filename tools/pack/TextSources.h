#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The text sources, read by the packer and by the generator of the `TextIdx` headers. Links only base.
namespace pack::texts {

class TextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The language files, by language index; English first.
inline constexpr std::array<std::string_view, 11> kLanguages = {"EN", "FR", "SP", "PT", "IT", "GM",
                                                                "RU", "CN", "JP", "KR", "TCN"};
inline constexpr std::string_view kKeyFile = "Text_TEXT_HEAD";
// Texts without a fixed id are numbered from here on, in source order.
inline constexpr int32_t kFirstFreeId = 4923;

struct SourceText {
  std::string key;
  int32_t id = -1;  // the fixed id, or -1
  std::string english;
  int line = 0;
};

struct Source {
  std::string name;  // as errors and the header name it: the file's stem
  std::string file;  // the path errors give
  std::vector<SourceText> texts;
};

// Reads one source: a line per text, "key, optional fixed id, English". Blank lines and lines starting with
// '#' are skipped; in the English, "\n" stands for a line break and "\\" for a backslash.
Source ParseSource(std::string_view text, std::string name, std::string file);
// A translation: a line per text, "key, text".
std::map<std::string, std::pair<std::string, int>> ParseTranslation(std::string_view text,
                                                                    const std::string& file);

struct Numbered {
  std::vector<std::string> keys;     // by id; ids without a text have filler keys
  std::vector<std::string> english;  // by id; empty for fillers
  std::map<std::string, int32_t> ids;
};

// Gives every text its id: fixed ids as written, the rest from kFirstFreeId in source order. Fails naming
// file and line on a key or id used twice.
Numbered Number(const std::vector<Source>& sources);

// The sources of a texts folder (its *.txt files, not those of its language folders), sorted by name.
std::vector<Source> ReadSources(const std::filesystem::path& folder,
                                const std::filesystem::path& shownRelativeTo);

// The key and language files' format: a little-endian 32-bit count, then each string as its UTF-16LE byte
// count in 7-bit groups and the bytes.
std::string WriteStringFile(const std::vector<std::string>& strings);

// The `TextIdx` header of one source.
std::string HeaderOf(const Source& source, const Numbered& numbered);

// Writes the header of every source of a texts folder into `out` as <source name>.h, rewriting only those
// whose contents change, and removes the headers of sources that are gone. Returns the names written.
std::vector<std::string> WriteHeaders(const std::filesystem::path& folder, const std::filesystem::path& out);

}  // namespace pack::texts

#include "datatables/texts/TextManager.h"

#include "app/archives/SovoAssetBundleManager.h"
#include "base/Utf.h"
#include "datatables/texts/TextLoc.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"
#include "engine/services/Services.h"

const std::array<std::string, TextManager::LANGUAGE_COUNT> TextManager::FILENAME = {
    "TEXT_EN", "TEXT_FR", "TEXT_SP", "TEXT_PT", "TEXT_IT", "TEXT_GM",
    "TEXT_RU", "TEXT_CN", "TEXT_JP", "TEXT_KR", "TEXT_TCN"};

namespace {

const std::string kEmpty;

// Reads the strings of a key or language file: a little-endian 32-bit count, then each string as its byte
// count in 7-bit groups and that many bytes of UTF-16LE. The counts come from a downloaded file, so one that
// is negative, or that the bytes left cannot hold, fails the read rather than sizing anything.
class StringFileReader {
 public:
  explicit StringFileReader(std::string_view bytes) : m_Bytes(bytes) {}

  std::optional<int32_t> Count() {
    if (m_Bytes.size() < 4) return std::nullopt;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
      n |= static_cast<uint32_t>(static_cast<uint8_t>(m_Bytes[m_At++])) << (8 * i);
    return static_cast<int32_t>(n);
  }
  size_t Remaining() const { return m_Bytes.size() - m_At; }

  std::optional<std::string> Next() {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (m_At >= m_Bytes.size() || shift > 28) return std::nullopt;
      uint8_t b = static_cast<uint8_t>(m_Bytes[m_At++]);
      length |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > Remaining()) return std::nullopt;
    std::u16string units(static_cast<size_t>(length / 2), u'\0');
    for (char16_t& unit : units) {
      unit = static_cast<char16_t>(static_cast<uint8_t>(m_Bytes[m_At]) |
                                   static_cast<uint8_t>(m_Bytes[m_At + 1]) << 8);
      m_At += 2;
    }
    m_At += static_cast<size_t>(length % 2);  // an odd byte has no unit to belong to
    return base::Utf16ToUtf8(units);
  }

 private:
  std::string_view m_Bytes;
  size_t m_At = 0;
};

}  // namespace

TextManager& TextManager::GetInstance() {
  static TextManager instance;
  return instance;
}

TextManager::TextManager() {
  ++m_UpdateCount;
  Clear();
}

std::optional<std::vector<std::string>> TextManager::ReadTextFile(std::string_view name) const {
  // A downloaded data archive (one the list has given a hash) holds the current texts; before the list
  // is read the packaged copy serves, so the title screen has words.
  std::optional<std::string> bytes;
  SovoAssetBundle& data = SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Data);
  if (!data.Hash().empty()) {
    bytes = data.LoadBytes(name);
  } else if (engine::Services::Installed().resources) {
    bytes = engine::Services::GetResources().Read("TEXT/" + std::string(name));
  }
  if (!bytes) {
    engine::LogError("Text file {} is missing", name);
    return std::nullopt;
  }
  StringFileReader reader(*bytes);
  std::optional<int32_t> count = reader.Count();
  if (count && *count == 0) {
    engine::LogError("Error reading tablesize  {}", name);
    return std::nullopt;
  }
  // Every string takes at least its length byte.
  if (!count || *count < 0 || static_cast<size_t>(*count) > reader.Remaining()) {
    engine::LogError("Text file {} is damaged: it announces {} texts", name, count.value_or(0));
    return std::nullopt;
  }
  std::vector<std::string> strings;
  strings.reserve(static_cast<size_t>(*count));
  for (int32_t i = 0; i < *count; ++i) {
    auto text = reader.Next();
    if (!text) {
      engine::LogError("Text file {} is damaged: it ends inside text {}", name, i);
      return std::nullopt;
    }
    strings.push_back(std::move(*text));
  }
  return strings;
}

void TextManager::LoadHeader() {
  if (auto keys = ReadTextFile(HEADERNAME)) {
    headerDictionary.clear();
    for (size_t i = 0; i < keys->size(); ++i)
      headerDictionary.try_emplace((*keys)[i],
                                   static_cast<int32_t>(i));  // of a key listed twice, the first counts
    texts.reset();
    textsCount = 0;
  }
  mHasLoadHeader = true;
}

bool TextManager::LoadLanguage(LANGUAGE lan) {
  if (!mHasLoadHeader) LoadHeader();
  if (lan == NA || lan == mCurrentLoadedLanguage) return true;
  m_CurrentLanguage = lan;
  ++m_UpdateCount;
  if (lan >= EN && lan <= TCN) {
    if (auto read = ReadTextFile(FILENAME[lan])) {
      textsCount = static_cast<int32_t>(read->size());
      texts = std::move(read);
      mCurrentLoadedLanguage = lan;
      return true;
    }
  }
  // A language whose file failed is not loaded, so the next request reads it again.
  mCurrentLoadedLanguage = NA;
  texts.reset();
  textsCount = 0;
  return false;
}

void TextManager::Clear() {
  mHasLoadHeader = false;
  mCurrentLoadedLanguage = NA;
}

void TextManager::SetCurLanguage(LANGUAGE lan) {
  m_CurrentLanguage = lan;
  ++m_UpdateCount;
}

void TextManager::ForceUpdateAllText() {
  TextLoc::RefreshAll();
}

const std::string& TextManager::GetText(std::string_view key) const {
  if (key.empty()) return kEmpty;
  auto it = headerDictionary.find(std::string(key));
  return it == headerDictionary.end() ? kEmpty : GetText(it->second);
}

const std::string& TextManager::GetText(int32_t id) const {
  if (id < 0 || !texts || id >= textsCount) return kEmpty;
  return (*texts)[static_cast<size_t>(id)];
}

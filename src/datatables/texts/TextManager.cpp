/*
 * Loads a key file and one language file into memory and resolves keys to texts through the
 * position the two share. LoadLanguage drives it: it reads the keys once, then the language, and
 * raises the counter that labels compare with their own. A look-up by key finds the id and passes
 * it to the look-up by id, so both give the empty string when nothing is loaded. Returned texts
 * are references into the loaded list and stay valid only until a load replaces or drops it.
 */
#include "datatables/texts/TextManager.h"

#include "app/archives/SovoAssetBundleManager.h"
#include "datatables/format/TextFile.h"
#include "datatables/texts/TextLoc.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"
#include "engine/services/Services.h"

const std::array<std::string, TextManager::LANGUAGE_COUNT> TextManager::FILENAME = {
    "TEXT_EN", "TEXT_FR", "TEXT_SP", "TEXT_PT", "TEXT_IT", "TEXT_GM",
    "TEXT_RU", "TEXT_CN", "TEXT_JP", "TEXT_KR", "TEXT_TCN"};

namespace {

// Look-ups return references, so a miss needs an empty string that outlives the call.
const std::string kEmpty;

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
  ConfigLib::StringFileReader reader(*bytes);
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
  // The check above bounds this by the file's size: with 10 bytes left, at most 10 texts are
  // reserved.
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
    // The loaded texts are in the order of the old keys, so they go together with them.
    texts.reset();
    textsCount = 0;
  }
  // Set after a failed read too, so the key file is not tried again until Clear.
  mHasLoadHeader = true;
}

bool TextManager::LoadLanguage(LANGUAGE lan) {
  // Comes first because a fresh key file drops the loaded texts.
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
  // Only the marks are reset; the keys and texts already read still answer look-ups until the next
  // load.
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
  // A language file with fewer texts than there are keys leaves the later ids empty.
  if (id < 0 || !texts || id >= textsCount) return kEmpty;
  return (*texts)[static_cast<size_t>(id)];
}

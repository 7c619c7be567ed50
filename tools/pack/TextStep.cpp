// Texts: content/texts/*.txt hold "key, optional fixed id, English"; content/texts/<language>/*.txt hold
// "key, text" translations. Makes the key file and all eleven language files (English where a language has
// no translation), in the data archive and as packaged resources under TEXT/.

#include "base/Files.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "pack/TextSources.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

void PackTexts(Pack& pack) {
  fs::path folder = pack.Options().content / "texts";
  if (!fs::is_directory(folder)) return;
  texts::Numbered numbered;
  try {
    numbered = texts::Number(texts::ReadSources(folder, pack.Options().content));
  } catch (const texts::TextError& e) {
    throw PackError(e.what());
  }

  auto add = [&](const std::string& name, const std::vector<std::string>& strings,
                 const std::string& source) {
    std::string bytes = texts::WriteStringFile(strings);
    pack.AddResource("TEXT/" + name, bytes);
    pack.Add(kDataArchive, kBytesKind, name, std::move(bytes), source);
  };
  add(std::string(texts::kKeyFile), numbered.keys, "texts/");

  for (std::string_view language : texts::kLanguages) {
    std::vector<std::string> strings = numbered.english;
    for (const fs::path& file : pack.Sources("texts/" + std::string(language), ".txt")) {
      std::string source = pack.SourceName(file);
      try {
        for (const auto& [key, value] : texts::ParseTranslation(pack.ReadSource(file), source)) {
          auto id = numbered.ids.find(key);
          if (id == numbered.ids.end()) throw PackError(source, value.second, "no text has the key " + key);
          strings[static_cast<size_t>(id->second)] = value.first;
        }
      } catch (const texts::TextError& e) {
        throw PackError(e.what());
      }
    }
    add("TEXT_" + std::string(language), strings, "texts/" + std::string(language));
  }
}

const RegisterPackStep kTexts("texts", 20, PackTexts);

}  // namespace

}  // namespace pack

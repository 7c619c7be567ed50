// Templates and the pictures they name, into the packaged resources. The client finds both by name, so each
// kind goes into one folder: the XML of theme/, layouts/, scenes/, models/ and effects/ (with any subfolders)
// into its top folder, the SVG sprites of sprites/ into "sprites/". Two of one name fail. The pictures of a
// sprite archive's folder (sprites/SpriteNewsFeed/) go into that archive as "sprite/<name>" instead.
//
// Models that the client downloads sit in a folder named for their archive type, models/Building/,
// models/Misc/, models/Monster/ ...: they go into that type's archive as "model/<name>" instead. A name is
// one name across packaged and downloaded templates, since both end up in the scene's one library.

#include <iterator>
#include <optional>

#include "pack/Pack.h"
#include "pack/Steps.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemplateFolders[] = {"theme", "layouts", "scenes", "models", "effects"};

// The archive types that hold models, and the archive each lives in: a type without a file of its own is
// looked up in its root's archive.
struct ModelArchive {
  std::string_view folder;
  std::string_view archive;
};
constexpr ModelArchive kModelArchives[] = {
    {"Building", "Building"}, {"Scene", "Building"}, {"HeightMap", "Building"}, {"Misc", "Building"},
    {"Vehicle", "Building"},  {"Wall", "Building"},  {"Monster", "Monster"},    {"Indicator", "Monster"},
    {"Ammo", "Ammo"},         {"Pedestrian", "Ammo"}};

// The archive a model source goes to, or nothing for a packaged one.
std::optional<std::string_view> ArchiveOf(const Pack& pack, const fs::path& file) {
  fs::path relative = file.lexically_relative(pack.Options().content / "models");
  if (relative.begin() == relative.end()) return std::nullopt;
  std::string top = relative.begin()->string();
  if (std::next(relative.begin()) == relative.end()) return std::nullopt;  // a file straight in models/
  for (const ModelArchive& entry : kModelArchives)
    if (entry.folder == top) return entry.archive;
  return std::nullopt;
}

// Pictures that the client downloads: sprites/<archive type>/ for the types listed here go into that
// archive as "sprite/<name>" and are not packaged. The other sprite folders keep their pictures packaged.
constexpr std::string_view kSpriteArchives[] = {"SpriteNewsFeed", "SpriteAlliance"};

std::optional<std::string_view> SpriteArchiveOf(const Pack& pack, const fs::path& file) {
  fs::path relative = file.lexically_relative(pack.Options().content / "sprites");
  if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end())
    return std::nullopt;
  const std::string top = relative.begin()->string();
  for (std::string_view archive : kSpriteArchives)
    if (archive == top) return archive;
  return std::nullopt;
}

// Files every source of a folder as <into>/<file name>, refusing a name that another source took.
void Claim(const Pack& pack, const fs::path& file, std::map<std::string, std::string>& named) {
  std::string name = file.stem().string();
  std::string source = pack.SourceName(file);
  auto [it, added] = named.emplace(name, source);
  if (!added) throw PackError(source, 0, "another file is called " + name + ": " + it->second);
}

void AddByName(Pack& pack, const fs::path& file, const std::string& into,
               std::map<std::string, std::string>& named) {
  Claim(pack, file, named);
  pack.AddResource(into + "/" + file.filename().string(), pack.ReadSource(file));
}

void PackTemplates(Pack& pack) {
  std::map<std::string, std::string> templates;  // name -> its source, over every folder
  for (const char* folder : kTemplateFolders) {
    for (const fs::path& file : pack.Sources(folder, ".xml")) {
      std::optional<std::string_view> archive =
          std::string_view(folder) == "models" ? ArchiveOf(pack, file) : std::nullopt;
      if (!archive) {
        AddByName(pack, file, folder, templates);
        continue;
      }
      Claim(pack, file, templates);
      pack.Add(*archive, kModelKind, file.stem().string(), pack.ReadSource(file), pack.SourceName(file));
    }
  }
  std::map<std::string, std::string> sprites;
  for (const fs::path& file : pack.Sources("sprites", ".svg")) {
    std::optional<std::string_view> archive = SpriteArchiveOf(pack, file);
    if (!archive) {
      AddByName(pack, file, "sprites", sprites);
      continue;
    }
    Claim(pack, file, sprites);
    pack.Add(*archive, kSpriteKind, file.stem().string(), pack.ReadSource(file), pack.SourceName(file));
  }
}

const RegisterPackStep kTemplates("templates", 30, PackTemplates);

}  // namespace

}  // namespace pack

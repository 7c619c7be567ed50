// Templates and the pictures they name, into the packaged resources. The client finds both by name, so each
// kind goes into one folder: the XML of theme/, layouts/, scenes/, models/ and effects/ (with any subfolders)
// into its top folder, the SVG sprites of sprites/ into "sprites/". Two of one name fail.

#include "pack/Pack.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemplateFolders[] = {"theme", "layouts", "scenes", "models", "effects"};

// Files every source of a folder as <into>/<file name>, refusing a name that another source took.
void AddByName(Pack& pack, const fs::path& file, const std::string& into,
               std::map<std::string, std::string>& named) {
  std::string name = file.stem().string();
  std::string source = pack.SourceName(file);
  auto [it, added] = named.emplace(name, source);
  if (!added) throw PackError(source, 0, "another file is called " + name + ": " + it->second);
  pack.AddResource(into + "/" + file.filename().string(), pack.ReadSource(file));
}

void PackTemplates(Pack& pack) {
  std::map<std::string, std::string> templates;  // name -> its source, over every folder
  for (const char* folder : kTemplateFolders) {
    for (const fs::path& file : pack.Sources(folder, ".xml"))
      AddByName(pack, file, folder, templates);
  }
  std::map<std::string, std::string> sprites;
  for (const fs::path& file : pack.Sources("sprites", ".svg"))
    AddByName(pack, file, "sprites", sprites);
}

const RegisterPackStep kTemplates("templates", 30, PackTemplates);

}  // namespace

}  // namespace pack

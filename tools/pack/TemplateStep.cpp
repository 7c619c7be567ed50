// Templates and the pictures they name: the XML of theme/, layouts/, scenes/, models/ and effects/ goes into
// the packaged resources at its own path; the SVG sprites of sprites/ go into "sprites/", one folder, by
// name.

#include "pack/Pack.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemplateFolders[] = {"theme", "layouts", "scenes", "models", "effects"};

void PackTemplates(Pack& pack) {
  for (const char* folder : kTemplateFolders) {
    for (const fs::path& file : pack.Sources(folder, ".xml"))
      pack.AddResource(pack.SourceName(file), pack.ReadSource(file));
  }
  std::map<std::string, std::string> named;  // sprite name -> its source
  for (const fs::path& file : pack.Sources("sprites", ".svg")) {
    std::string name = file.stem().string();
    std::string source = pack.SourceName(file);
    auto [it, added] = named.emplace(name, source);
    if (!added) throw PackError(source, 0, "a sprite called " + name + " is also in " + it->second);
    pack.AddResource("sprites/" + name + ".svg", pack.ReadSource(file));
  }
}

const RegisterPackStep kTemplates("templates", 30, PackTemplates);

}  // namespace

}  // namespace pack

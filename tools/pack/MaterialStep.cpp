// Materials that ship inside the client: content/materials/<name>.json becomes the packaged resource
// "Materials/<name>.json", where the client's material cache looks for it. A file must be a JSON object that
// names its shader.

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "pack/Pack.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

void PackMaterials(Pack& pack) {
  for (const fs::path& file : pack.Sources("materials", ".json")) {
    std::string source = pack.SourceName(file);
    std::string text = pack.ReadSource(file);
    std::optional<base::Json> material = base::TryParseJson(text);
    if (!material || !material->is_object()) throw PackError(source, 0, "not a JSON object");
    auto shader = material->find("shader");
    if (shader == material->end() || !shader->is_string() || shader->get<std::string>().empty())
      throw PackError(source, 0, "names no shader");
    std::string path = file.lexically_relative(pack.Options().content / "materials").generic_string();
    pack.AddResource("Materials/" + path, std::move(text));
  }
}

const RegisterPackStep kMaterials("materials", 35, PackMaterials);

}  // namespace

}  // namespace pack

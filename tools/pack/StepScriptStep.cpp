// Step scripts: content/steps/<file>.txt, one file a kind of unit (monsters, projectiles, walls, triggers),
// each packed into the configuration archive under the file's name, as the units' rows name them.

#include "pack/Pack.h"
#include "pack/StepScripts.h"
#include "pack/Steps.h"

namespace pack {

namespace {

void PackStepScripts(Pack& pack) {
  for (const std::filesystem::path& file : pack.Sources("steps", ".txt")) {
    std::string source = pack.SourceName(file);
    pack.Add(kConfigArchive, kBytesKind, file.stem().string(),
             TranslateStepScript(pack.ReadSource(file), source), source);
  }
}

const RegisterPackStep kStepScripts("steps", 30, PackStepScripts);

}  // namespace

}  // namespace pack

// Level files: content/levels/<file>.txt, packed into the campaign level archive as "<file>_json", the name
// the level reader asks for when a level's or sub-level's File cell says <file>.

#include "pack/LevelFiles.h"
#include "pack/Pack.h"
#include "pack/Steps.h"

namespace pack {

namespace {

void PackLevels(Pack& pack) {
  for (const std::filesystem::path& file : pack.Sources("levels", ".txt")) {
    std::string source = pack.SourceName(file);
    pack.Add(kPveLevelArchive, kBytesKind, file.stem().string() + "_json",
             ReadLevelFile(pack.ReadSource(file), source).packed, source);
  }
}

const RegisterPackStep kLevels("levels", 40, PackLevels);

}  // namespace

}  // namespace pack

// The sounds, made from their recipes: content/sounds/<archive>/<name>.txt becomes the wave file
// "sound/<name>" of that sound archive. The menu music also ships inside the client, so that the title screen
// has music before any archive is downloaded.

#include "pack/Pack.h"
#include "pack/Synth.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundArchives[] = {"GeneralSound", "CitySound", "BattleSound", "Music"};
constexpr const char* kPackagedMusic = "menu_bgm_1";

void PackSounds(Pack& pack) {
  for (const char* archive : kSoundArchives) {
    for (const fs::path& file : pack.Sources(std::string("sounds/") + archive, ".txt")) {
      std::string source = pack.SourceName(file);
      std::string wave;
      try {
        wave = SynthesiseRecipe(pack.ReadSource(file));
      } catch (const SynthError& error) {
        throw PackError(source, error.line, error.what);
      }
      std::string name = file.stem().string();
      if (name == kPackagedMusic) {
        pack.AddResource("Sound/Music/" + name + ".wav", wave);
        continue;
      }
      pack.Add(archive, "sound", name, std::move(wave), source);
    }
  }
}

const RegisterPackStep kSounds("sounds", 15, PackSounds);

}  // namespace

}  // namespace pack
